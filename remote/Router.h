// One request in, one answer out: the pages, the state, pairing and the
// commands, with every check a write passes (Origin, session or device
// token, the PIN's cap). No GET changes anything. Answers that need the
// board come back later through `reply`, once the board's thread ran them.
// Used on the network thread; the fuzz target drives it directly.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "remote/Access.h"
#include "remote/Board.h"
#include "remote/Http.h"
#include "remote/StaticFiles.h"

namespace remote {

class Router {
public:
    using Task = std::function<void()>;
    using Post = std::function<void(Task)>;
    using Reply = std::function<void(Response)>;

    struct Context {
        Access& access;
        Board& board;
        const StaticFiles& files;
        // Runs a task on the board's thread, and on the network thread.
        Post toBoard;
        Post toNet;
        // The port the server listens on, for the exact Origin check.
        std::uint16_t port = 0;
        // The latest state as JSON (empty before the board's first).
        std::function<std::shared_ptr<const std::string>()> state;
    };

    explicit Router(Context context) : m(std::move(context)) {}

    // `peer` is the client's address as text (an IPv4 address for IPv4
    // clients, also when they reach a dual-stack socket).
    void handle(const Request& request, const std::string& peer, Reply reply);

    // The commands a device may send.
    static bool isCommand(std::string_view name);

    // A JSON answer.
    static Response json(http::status status, const std::string& body, unsigned version,
                         bool keepAlive);

private:
    void command(const Request& request, Reply reply);
    void pair(const Request& request, const std::string& peer, Reply reply);
    // The Origin says this very server (scheme, host and port), as the
    // Host header names it.
    bool originIsOurs(const Request& request) const;
    Context m;
};

}  // namespace remote

// The network part: one thread runs the io_context with HTTP/1.1 and the
// WebSocket push channel on one port. It never touches a widget or the
// store: commands go to the board's thread through `toBoard`, and the board
// hands it each new state with publish(). The board never waits on it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "remote/Access.h"
#include "remote/Board.h"

namespace remote {

struct Limits {
    std::size_t headerBytes = 8 * 1024;
    std::size_t bodyBytes = 4 * 1024;
    // A request must arrive whole within this time, and a connection that
    // says nothing for this long is closed; the push channel pings within it.
    std::chrono::milliseconds idle{30'000};
    int perAddress = 32;
    int total = 256;
};

// Why listening failed: the system's reason, and whether another program
// has the port.
struct StartError {
    bool portInUse = false;
    QString reason;
};

class Server {
public:
    struct Net;

    using Task = std::function<void()>;
    // `toBoard` runs a task on the board's thread, later, never at once.
    Server(Board& board, std::function<void(Task)> toBoard, Limits limits = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens on every address at `port` (0: any free port) and starts the
    // network thread. The system's reason when the port cannot be had.
    std::optional<StartError> start(std::uint16_t port, const std::string& address = {});
    std::uint16_t port() const { return m_port; }

    // The board's new state, for the pages and the push channel. Any thread.
    void publish(const BoardState& state);

    Access& access() { return m_access; }

    // Open connections (for the tests and the bench); any thread.
    int connections() const;

private:
    Board& m_board;
    std::function<void(Task)> m_toBoard;
    Limits m_limits;
    Access m_access;
    std::uint16_t m_port = 0;
    std::shared_ptr<Net> m_net;
    // Dropped first at destruction: board tasks still queued then find it
    // gone and do nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace remote

// The board as the network part knows it: it runs a command by name, based
// on the version the device saw, and answers with the result and the state
// after it. Every call comes on the board's own thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "remote/BoardState.h"

namespace remote {

struct CommandResult {
    enum class Outcome { Done, Stale, Blocked, Refused, SaveFailed, Unknown };
    Outcome outcome = Outcome::Done;
    // Blocked: "box", "settings" or "countdown"; Refused and SaveFailed:
    // the text for the device (for a failed save, the system's reason).
    QString reason;
    BoardState state;
};

class Board {
public:
    virtual ~Board() = default;
    // Calls `answer` once, on the board's thread: when the command is done,
    // or sooner, when its save failed, before the board's error box holds
    // it for as long as the operator takes to read it.
    using Answer = std::function<void(CommandResult)>;
    virtual void run(const std::string& command, std::uint64_t version, Answer answer) = 0;
    // A phone paired: keep its token's hash and name. The save's error, in
    // the system's words, when the settings could not be written.
    virtual std::optional<QString> pair(const QString& name, const QString& tokenHash) = 0;
};

}  // namespace remote

// Keeps the display awake while the board is shown: no screen saver and no
// display power saving while it lives, everything released when it ends.
// Each platform's file does what its system offers.
#pragma once

#include <memory>

class KeepAwake {
public:
    KeepAwake();
    ~KeepAwake();
    KeepAwake(const KeepAwake&) = delete;
    KeepAwake& operator=(const KeepAwake&) = delete;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

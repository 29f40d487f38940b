// The countdown window: time-outs and the rest between games.
#pragma once

#include <QWidget>

class Tfrmmain;

class Tfrm_timer : public QWidget {
    Q_OBJECT
public:
    // A top-level window owned by the board; created on first use.
    explicit Tfrm_timer(Tfrmmain* board);
};

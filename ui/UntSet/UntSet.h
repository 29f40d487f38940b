// The settings dialog.
#pragma once

#include <QWidget>

class Tfrmmain;

class Tfrm_set : public QWidget {
    Q_OBJECT
public:
    // A top-level window owned by the board; created on first use.
    explicit Tfrm_set(Tfrmmain* board);
};

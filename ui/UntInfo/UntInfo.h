// The about window.
#pragma once

#include <QWidget>

class Tfrm_info : public QWidget {
    Q_OBJECT
public:
    // A top-level window owned by the board; created on first use.
    explicit Tfrm_info(QWidget* owner);
};

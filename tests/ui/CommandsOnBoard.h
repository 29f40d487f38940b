// What the tests of the board's commands share: a command by name, and
// where the context menu opens and a control shows.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

#include "support/BoardParts.h"
#include "ui/UntMain/UntMain.h"

inline QAction* command(Tfrmmain& board, const char* name) {
    return board.findChild<QAction*>(QLatin1String(name));
}

// Centre of `control` in the board's coordinates.
inline QPoint centreOnBoard(Tfrmmain& board, const QWidget* control) {
    return control->mapTo(&board, control->rect().center());
}

// Right click at `pos` of the board; true when the context menu opened.
inline bool rightClickOpensMenu(Tfrmmain& board, QPoint pos) {
    QTest::mouseClick(&board, Qt::RightButton, {}, pos);
    QCoreApplication::processEvents();
    const bool open = parts::PopupMenu1(board)->isVisible();
    parts::PopupMenu1(board)->hide();
    return open;
}

inline bool shownOnRight(Tfrmmain& board, const QWidget* control) {
    return centreOnBoard(board, control).x() > board.width() / 2;
}

// How the drawn controls turn mouse events into clicked(): the left press is
// taken so the release comes back to the same control, and a release inside
// the control is a click.
#pragma once

#include <QMouseEvent>
#include <QWidget>

// True (and the event accepted) for a left-button press.
inline bool takeLeftPress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    event->accept();
    return true;
}

// True (and the event accepted) for a left-button release inside `control`.
inline bool isLeftClick(const QWidget* control, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !control->rect().contains(event->position().toPoint()))
        return false;
    event->accept();
    return true;
}

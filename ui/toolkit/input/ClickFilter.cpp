/*
 * Installs itself on one control, consumes its left presses, and runs the stored callback when the
 * left button is released inside the control's rectangle.
 */
#include "ui/toolkit/input/ClickFilter.h"

#include <QMouseEvent>
#include <QWidget>

namespace toolkit {

ClickFilter::ClickFilter(QWidget* control, std::function<void()> onClick)
    : QObject(control), m_control(control), m_onClick(std::move(onClick)) {
    control->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_control) {
        return false;
    }
    switch (event->type()) {
        // A second press of a double click is a press like the first.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                return false;
            }
            // Returning true also skips the control's own handler; QWidget's default one would
            // ignore the press and let it go on to the parent.
            mouse->accept();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The pressed control gets the release wherever the pointer is by then, so dragging
            // off it before letting go gives no click.
            if (mouse->button() != Qt::LeftButton ||
                !m_control->rect().contains(mouse->position().toPoint())) {
                return false;
            }
            mouse->accept();
            m_onClick();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace toolkit

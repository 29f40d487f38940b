#include "ui/toolkit/services/MessageBoxes.h"

#include <QMessageBox>
#include <QPointer>

namespace toolkit {

namespace {

// Runs a box and then hands the keyboard back to the window it was opened
// from. With a window manager that happens anyway; on a bare X server (a
// kiosk) the keyboard would go to the root window, and the board's
// shortcuts would be dead until someone clicks.
int execAndHandBack(QMessageBox& box, QWidget* parent) {
    QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    const int result = box.exec();
    if (owner && owner->isVisible() && !owner->isMinimized()) {
        owner->activateWindow();
    }
    return result;
}

}  // namespace

bool confirmWarning(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    // Closing the box any other way than OK declines.
    return execAndHandBack(box, parent) == QMessageBox::Ok;
}

void showErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, parent);
    execAndHandBack(box, parent);
}

void showInfoBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, parent);
    execAndHandBack(box, parent);
}

}  // namespace toolkit

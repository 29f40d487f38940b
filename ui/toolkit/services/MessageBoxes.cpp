#include "ui/toolkit/services/MessageBoxes.h"

#include <QMessageBox>
#include <QPointer>

#include "ui/toolkit/services/ProductName.h"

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

// Every box carries the program's name: Qt sizes a box for its own title,
// and a box without one gets the program's file name from the system, in a
// title bar only as wide as the text below it.
void setTitle(QMessageBox& box) {
    box.setWindowTitle(productName());
}

}  // namespace

bool confirmWarning(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    setTitle(box);
    // Closing the box any other way than OK declines.
    return execAndHandBack(box, parent) == QMessageBox::Ok;
}

void showErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, parent);
    setTitle(box);
    execAndHandBack(box, parent);
}

void showInfoBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, parent);
    setTitle(box);
    execAndHandBack(box, parent);
}

}  // namespace toolkit

/*
 * Shows modal warning, error and information boxes, each built on the stack and run with exec(),
 * which holds the caller until the user has answered.
 */
#include "Dialogs.h"

#include <QMessageBox>

bool confirmWarning(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    // Enter accepts, while Esc or the window's close button counts as Cancel.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    // Closing the box any other way than OK declines.
    return box.exec() == QMessageBox::Ok;
}

void showErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}

void showInfoBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}

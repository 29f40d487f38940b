// The program's few message boxes, in one place so every window asks the
// same way: the two confirmations, the error box for a failed save and the
// information box of the about window.
#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// Modal warning box with OK and Cancel, OK the default. True only for OK.
bool confirmWarning(QWidget* parent, const QString& text);
// Modal error box with one OK button.
void showErrorBox(QWidget* parent, const QString& text);
// Modal information box with one OK button.
void showInfoBox(QWidget* parent, const QString& text);

}  // namespace toolkit

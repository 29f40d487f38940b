// Qt's own texts (the message boxes' buttons, the edit menus) in the
// program's language, Chinese, whatever the system's language: the
// program's own texts are Chinese on every PC, and an English "Cancel"
// under a Chinese question is a mixed box.
#pragma once

namespace toolkit {

// Installs Qt's Chinese translation, carried in the program's resources.
// False when it cannot be loaded (the buttons then stay English).
bool loadQtTranslations();

}  // namespace toolkit

// Qt's own texts (the message boxes' buttons, the edit menus) in the user's
// language. The program's own texts are Chinese already and are not touched.
#pragma once

#include <QLocale>

namespace toolkit {

// Installs Qt's translations for `locale`: Chinese from the program's own
// resources, other languages from Qt's translations folder. False when there
// are none for that language (English needs none).
bool loadQtTranslations(const QLocale& locale = QLocale());

}  // namespace toolkit

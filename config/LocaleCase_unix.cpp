// ICU, through QLocale, knows each locale's casing.
#include <QLocale>

#include "config/LocaleCase.h"

namespace config::detail {

QString localeUpperCase(const QString& text) {
    return QLocale().toUpper(text);
}

}  // namespace config::detail

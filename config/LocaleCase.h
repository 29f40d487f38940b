// Upper case by the rules of the user's locale, for matching keys and
// section names: both sides of a comparison go through this.
#pragma once

#include <QString>

namespace config::detail {

// `text` upper-cased by the rules of the default QLocale, the user's unless
// a program or test sets another: Turkish "i" becomes "İ", German "ß" "SS".
// LocaleCase_unix.cpp asks ICU through QLocale; LocaleCase_win.cpp asks
// Windows, as Qt for Windows is built without ICU and ignores the locale.
QString localeUpperCase(const QString& text);

}  // namespace config::detail

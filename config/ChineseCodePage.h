// Chinese text in the code page of a Chinese Windows PC (936, GBK), to tell
// the common characters from the rare ones.
#pragma once

#include <QByteArray>
#include <QStringView>

namespace config::detail {

// The text in GBK, each character that GBK lacks as a single '?' or a
// four-byte GB18030 sequence (its second byte a digit). Built on the system's
// own converter: ICU's GB18030 here, code page 936 on Windows, which every
// Windows has whatever its own code page.
QByteArray encodeInChineseCodePage(QStringView text);

}  // namespace config::detail

// ICU, through Qt, holds GB18030: GBK's two-byte codes for what GBK has.
#include <QStringEncoder>

#include "config/ChineseCodePage.h"

namespace config::detail {

QByteArray encodeInChineseCodePage(QStringView text) {
    QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return QByteArray(text.size(), '?');
    return encoder.encode(text);
}

}  // namespace config::detail

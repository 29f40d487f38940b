#include "config/IniEncoding.h"

namespace config::detail {

namespace {

struct Mark {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

// UTF-8's three-byte mark is tested first; FF FE also starts UTF-32LE's mark,
// which is read as UTF-16LE with a leading NUL.
const Mark kMarks[] = {
    {QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
};

QByteArrayView markOf(QStringConverter::Encoding encoding) {
    for (const Mark& mark : kMarks) {
        if (mark.encoding == encoding)
            return mark.bytes;
    }
    return {};
}

QString decode(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    // Stateless: an incomplete sequence at the end (odd-length UTF-16) becomes
    // a replacement character instead of vanishing. The mark is already cut
    // off, so a second one is text.
    QStringDecoder decoder(
        encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray encode(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

}  // namespace

DecodedIni decodeIni(const QByteArray& bytes) {
    for (const Mark& mark : kMarks) {
        if (bytes.startsWith(mark.bytes)) {
            return {decode(QByteArrayView(bytes).sliced(mark.bytes.size()), mark.encoding),
                    mark.encoding, true};
        }
    }
    return {decode(bytes, QStringConverter::System), QStringConverter::System, false};
}

EncodedIni encodeIni(const QString& text, QStringConverter::Encoding encoding, bool withBom) {
    if (!withBom) {
        QByteArray bytes = encode(text, encoding);
        // A code page replaces what it cannot hold without telling: compare the
        // way back. Such text goes to UTF-8 with its mark, which holds anything.
        if (decode(bytes, encoding) == text)
            return {std::move(bytes), encoding, false};
        encoding = QStringConverter::Utf8;
    }
    QByteArray bytes = markOf(encoding).toByteArray();
    bytes += encode(text, encoding);
    return {std::move(bytes), encoding, true};
}

}  // namespace config::detail

// libFuzzer target: the integer reader, checked against Qt's own number
// parsing where the forms overlap, and against its own written form.
#include <QRegularExpression>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "config/IniFile.h"

namespace {

[[noreturn]] void fail(const QString& text, const char* why) {
    std::fprintf(stderr, "%s: \"%s\"\n", why, qPrintable(text));
    std::abort();
}

// The reference parsers are consulted only for text in the two patterns below; for other text, the
// read-back of an accepted value is the whole check.
void check(const QString& text) {
    const std::optional<qint32> value = config::parseIniInteger(text);
    if (value && config::parseIniInteger(QString::number(*value)) != value)
        fail(text, "written form does not read back");

    // Up to eleven digits after the leading zeros reach past qint32, so 2147483648 must be refused
    // just as toInt refuses it. \z, unlike $, does not match before a final newline.
    static const QRegularExpression decimal(QStringLiteral("^ *([+-]?)0*([0-9]{1,11})\\z"));
    static const QRegularExpression hex(
        QStringLiteral("^ *([+-]?)(?:\\$|[xX]|0[xX])0*([0-9a-fA-F]{1,8})\\z"));
    if (const QRegularExpressionMatch m = decimal.match(text); m.hasMatch()) {
        bool ok = false;
        const int expected = (m.captured(1) + m.captured(2)).toInt(&ok);
        if (ok != value.has_value() || (ok && *value != expected))
            fail(text, "decimal differs from QString::toInt");
    } else if (const QRegularExpressionMatch h = hex.match(text); h.hasMatch()) {
        bool ok = false;
        quint32 bits = h.captured(2).toUInt(&ok, 16);
        // Unsigned negation wraps: "-$1" gives 0xFFFFFFFF, read as -1, the same as "$FFFFFFFF".
        if (h.captured(1) == QLatin1String("-"))
            bits = 0u - bits;
        // An empty optional equals no number, so a refusal fails here too.
        if (!ok || value != qint32(bits))
            fail(text, "hexadecimal differs from QString::toUInt");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* chars = reinterpret_cast<const char*>(data);
    // The same bytes are tried twice, because bytes that are invalid UTF-8 decode to replacement
    // characters, while Latin-1 keeps each one distinct.
    check(QString::fromUtf8(chars, qsizetype(size)));
    check(QString::fromLatin1(chars, qsizetype(size)));
    return 0;
}

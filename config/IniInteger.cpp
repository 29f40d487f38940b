// The integer reader shared by integers, Booleans and colours.
#include "config/IniFile.h"

namespace config {

namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isHexIntroducer(QChar c) {
    return c == u'$' || c == u'x' || c == u'X';
}

}  // namespace

std::optional<qint32> parseIniInteger(QStringView text) {
    // "0x1F" is read as "$1F"; a bare "0x" is left alone and is not valid.
    QString buffer;
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        buffer = u'$' + text.mid(2).toString();
        text = buffer;
    }

    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < n && isHexIntroducer(text[i])) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }

    if (i >= n)
        return std::nullopt;  // no digits at all

    if (hex) {
        quint64 bits = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i]);
            if (d < 0)
                return std::nullopt;
            bits = bits * 16 + quint64(d);
            if (bits > 0xFFFFFFFFull)
                return std::nullopt;
        }
        // The 32 bits are the value; a sign negates it modulo 2^32.
        const quint32 value = negative ? 0u - quint32(bits) : quint32(bits);
        return qint32(value);
    }

    const qint64 limit = negative ? 2147483648ll : 2147483647ll;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (u - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return qint32(negative ? -magnitude : magnitude);
}

}  // namespace config

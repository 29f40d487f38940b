#include "config/IniEncoding.h"

#include <QStringConverter>
#include <algorithm>
#include <limits>
#include <optional>

#include "config/EncodingGuess.h"
#include "config/TextPlausibility.h"

namespace config::detail {

namespace {

struct Mark {
    QByteArrayView bytes;
    const char* encoding;
};

// UTF-8's three-byte mark is tested first; FF FE also starts UTF-32LE's mark,
// which is read as UTF-16LE with a leading NUL.
const Mark kMarks[] = {
    {QByteArrayView("\xEF\xBB\xBF", 3), "UTF-8"},
    {QByteArrayView("\xFF\xFE", 2), "UTF-16LE"},
    {QByteArrayView("\xFE\xFF", 2), "UTF-16BE"},
};

QByteArrayView markOf(const QByteArray& encoding) {
    for (const Mark& mark : kMarks) {
        if (encoding == mark.encoding)
            return mark.bytes;
    }
    return {};
}

// Stateless: an incomplete sequence at the end (odd-length UTF-16) becomes a
// replacement character instead of vanishing. The mark is already cut off,
// so a second one is text.
const QStringConverter::Flags kFlags =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QStringDecoder decoderFor(const QByteArray& encoding) {
    // Qt's own encodings by their value; the rest (GB18030) through ICU by name.
    if (const auto known = QStringConverter::encodingForName(encoding.constData()))
        return QStringDecoder(*known, kFlags);
    return QStringDecoder(encoding.constData(), kFlags);
}

QStringEncoder encoderFor(const QByteArray& encoding) {
    if (const auto known = QStringConverter::encodingForName(encoding.constData()))
        return QStringEncoder(*known, QStringConverter::Flag::Stateless);
    return QStringEncoder(encoding.constData(), QStringConverter::Flag::Stateless);
}

// The text, when the bytes decode without error and encode back to themselves.
std::optional<QString> decodeExactly(QByteArrayView bytes, const QByteArray& encoding) {
    QStringDecoder decoder = decoderFor(encoding);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    QStringEncoder encoder = encoderFor(encoding);
    const QByteArray back = encoder.encode(text);
    if (encoder.hasError() || back != bytes)
        return std::nullopt;
    return text;
}

// GB2312 holds the common characters only: text that needs more ("黮",
// "鰈") is more likely another PC's code page read as GB18030.
bool isPlausibleChinese(const QString& text) {
    QStringEncoder gb2312("GB2312", QStringConverter::Flag::Stateless);
    if (!gb2312.isValid())
        return true;
    const QByteArray bytes = gb2312.encode(text);
    return !gb2312.hasError() && QStringDecoder("GB2312").decode(bytes) == text;
}

}  // namespace

DecodedIni decodeIni(const QByteArray& bytes) {
    for (const Mark& mark : kMarks) {
        if (bytes.startsWith(mark.bytes)) {
            QStringDecoder decoder = decoderFor(mark.encoding);
            return {decoder.decode(QByteArrayView(bytes).sliced(mark.bytes.size())), mark.encoding,
                    true};
        }
    }
    // Without a mark: the first encoding that gives the bytes back exactly.
    std::optional<QString> system = decodeExactly(bytes, kSystemEncoding);
    std::optional<QString> chinese;
    bool chineseTried = false;
    const auto gb18030 = [&]() -> const std::optional<QString>& {
        if (!chineseTried)
            chinese = decodeExactly(bytes, "GB18030");
        chineseTried = true;
        return chinese;
    };
    // Notepad saves UTF-8 without a mark, so UTF-8 comes first on every
    // platform. Very short Chinese text in a code page can be valid UTF-8
    // too: then the code page's reading (the system's, or common Chinese)
    // stands unless the UTF-8 reading is the more plausible text.
    // Any other reading of more than ASCII is a guess.
    const bool beyondAscii =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
    if (beyondAscii) {
        if (std::optional<QString> utf8 = decodeExactly(bytes, "UTF-8")) {
            const bool systemIsUtf8 = system && *system == *utf8;
            DecodedIni rival;
            if (system && !systemIsUtf8)
                rival = {std::move(*system), kSystemEncoding, false, beyondAscii};
            else if (gb18030() && isPlausibleChinese(*chinese))
                rival = {*chinese, "GB18030", false, beyondAscii};
            const int utf8Oddity = oddity(*utf8, std::numeric_limits<int>::max());
            if (rival.text.isNull() || utf8Oddity < oddity(rival.text, utf8Oddity + 1))
                return {std::move(*utf8), systemIsUtf8 ? kSystemEncoding : "UTF-8", false};
            return rival;
        }
    }
    // The system's own; on Windows it is the ANSI code page.
    if (system)
        return {std::move(*system), kSystemEncoding, false, beyondAscii};
    // Chinese PCs are this board's users: GB18030, the superset of their
    // code page, wins whenever its text is plausible Chinese.
    if (gb18030() && isPlausibleChinese(*chinese))
        return {std::move(*chinese), "GB18030", false, beyondAscii};
    // Otherwise a Western, Cyrillic, Japanese or Taiwanese PC may have
    // written it: the detector's guess, if it gives the bytes back.
    const QByteArray guess = detectedEncoding(bytes);
    if (!guess.isEmpty()) {
        if (std::optional<QString> text = decodeExactly(bytes, guess))
            return {std::move(*text), guess, false, true};
    }
    if (chinese)
        return {std::move(*chinese), "GB18030", false, true};
    // Latin-1 takes any bytes back unchanged.
    return {QString::fromLatin1(bytes), "ISO-8859-1", false, true};
}

EncodedIni encodeIni(const QString& text, const QByteArray& encoding, bool withBom,
                     bool rereadAlike) {
    if (!withBom) {
        QStringEncoder encoder = encoderFor(encoding);
        QByteArray bytes = encoder.encode(text);
        // A code page replaces what it cannot hold without telling: compare
        // the way back. Such text goes to UTF-8 with its mark, which holds anything.
        QStringDecoder decoder = decoderFor(encoding);
        // The next start must read these bytes as this same text. Lines
        // dropped at loading may have been what ruled out an encoding tried
        // before it; then the bytes would read as other text, so such a file
        // goes to UTF-8 with its mark as well. (Another encoding that reads
        // the same text, such as code page 1252 for Latin-1 text, is fine.)
        if (!encoder.hasError() && decoder.decode(bytes) == text && !decoder.hasError() &&
            (!rereadAlike || decodeIni(bytes).text == text))
            return {std::move(bytes), encoding, false};
    }
    const QByteArray target = withBom ? encoding : QByteArray("UTF-8");
    QStringEncoder encoder = encoderFor(target);
    QByteArray bytes = markOf(target).toByteArray();
    bytes += encoder.encode(text);
    return {std::move(bytes), target, true};
}

}  // namespace config::detail

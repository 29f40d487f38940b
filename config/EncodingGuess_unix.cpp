// The guess from uchardet on systems without an ANSI code page.
#include <uchardet.h>

#include <QStringDecoder>
#include <algorithm>
#include <memory>

#include "config/EncodingGuess.h"

namespace config::detail {

namespace {

struct WindowsCounterpart {
    const char* iso;
    const char* windows;
    // The pair differs in 0xA0-0xFF too: reading the whole file in the
    // Windows page would garble real ISO files, so only bytes in 0x80-0x9F,
    // which no ISO text holds, prove the guess wrong.
    bool onlyWhenC1;
};

// A file without mark comes from a Windows PC, whose ANSI code pages are the
// windows-125x family; uchardet names the ISO page it cannot tell from them.
const WindowsCounterpart kCounterparts[] = {
    {"ISO-8859-1", "windows-1252", false},  {"ISO-8859-3", "windows-1252", false},
    {"ISO-8859-15", "windows-1252", false}, {"ISO-8859-9", "windows-1254", false},
    {"ISO-8859-13", "windows-1257", false}, {"ISO-8859-2", "windows-1250", true},
    {"ISO-8859-5", "windows-1251", true},   {"ISO-8859-7", "windows-1253", true},
    {"ISO-8859-8", "windows-1255", true},
};

bool holdsC1Byte(QByteArrayView bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return uchar(c) >= 0x80 && uchar(c) <= 0x9F; });
}

bool decodesWithoutError(QByteArrayView bytes, const char* encoding) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // decode() is lazy: only the conversion to a string decodes.
    const QString text = decoder.decode(bytes);
    return decoder.isValid() && !decoder.hasError();
}

// The Windows code page for an ISO guess. Its bytes 0x80-0x9F are the
// code page's characters, not C1 controls; those it leaves undefined read as
// U+0080 and up (ICU does as Windows does) and are written back as the same
// byte.
QByteArray windowsPageFor(const QByteArray& guess, QByteArrayView bytes) {
    for (const WindowsCounterpart& pair : kCounterparts) {
        if (guess.compare(pair.iso, Qt::CaseInsensitive) != 0)
            continue;
        if (holdsC1Byte(bytes))
            return pair.windows;
        // Without such bytes a byte the Windows page leaves undefined (1257's
        // 0xA1, 0xA5) proves the guess right after all.
        if (pair.onlyWhenC1 || !decodesWithoutError(bytes, pair.windows))
            return guess;
        return pair.windows;
    }
    return guess;
}

}  // namespace

QByteArray detectedEncoding(QByteArrayView bytes) {
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
        uchardet_new(), uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), size_t(bytes.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    QByteArray name = uchardet_get_charset(detector.get());
    // A Windows PC writes code page 949 where uchardet names UHC, and a
    // windows-125x page where it names an ISO-8859 one.
    if (name == "UHC")
        name = "windows-949";
    name = windowsPageFor(name, bytes);
    // Plain ASCII says nothing about the names a PC would write.
    if (name.isEmpty() || name == "ASCII")
        return {};
    if (!QStringDecoder(name.constData()).isValid())
        return {};
    return name;
}

}  // namespace config::detail

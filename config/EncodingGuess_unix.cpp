// The guess from uchardet on systems without an ANSI code page.
#include <uchardet.h>

#include <QStringDecoder>
#include <memory>

#include "config/EncodingGuess.h"

namespace config::detail {

QByteArray detectedEncoding(QByteArrayView bytes) {
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
        uchardet_new(), uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), size_t(bytes.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    QByteArray name = uchardet_get_charset(detector.get());
    // Windows writes the supersets of what uchardet names: code page 949
    // for Korean, 1252 for Western text.
    if (name == "UHC")
        name = "windows-949";
    else if (name == "ISO-8859-1")
        name = "windows-1252";
    // Plain ASCII says nothing about the names a PC would write.
    if (name.isEmpty() || name == "ASCII")
        return {};
    if (!QStringDecoder(name.constData()).isValid())
        return {};
    return name;
}

}  // namespace config::detail

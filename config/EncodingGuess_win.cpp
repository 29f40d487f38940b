// On Windows the ANSI code page reads files without mark: no guessing.
#include "config/EncodingGuess.h"

namespace config::detail {

QByteArray detectedEncoding(QByteArrayView) {
    return {};
}

}  // namespace config::detail

// Opening and flushing the configuration file.
#include "config/IniFile.h"

#include "config/AtomicSave.h"
#include "config/IniEncoding.h"
#include "config/ReadFile.h"
#include "config/platform/StoreOs.h"

namespace config {

static_assert(std::uintmax_t(MaxFileSize) == storeos::kMaxFileSize,
              "the store's limit is the platform layer's");

IniFile::IniFile(const QString& path) : m_path(path) {
    // Copies a crash left half-way through a save are of no use to anyone.
    detail::removeLeftovers(path);
    const std::optional<QByteArray> bytes = detail::readConfigBytes(path);
    if (!bytes)
        return;  // a first start: an empty store
    detail::DecodedIni decoded = detail::decodeIni(*bytes);
    m_encoding = decoded.encoding;
    m_withBom = decoded.withBom;
    load(decoded.text);
}

std::optional<QString> IniFile::flush() {
    const detail::EncodedIni encoded = detail::encodeIni(serialize(), m_encoding, m_withBom);
    if (std::optional<QString> error = detail::saveAtomically(m_path, encoded.bytes)) {
        return error;  // memory unchanged: the next flush writes everything
    }
    // Keep the encoding the file now has, should it have moved to UTF-8.
    m_encoding = encoded.encoding;
    m_withBom = encoded.withBom;
    return std::nullopt;
}

}  // namespace config

// Opening and flushing the configuration file.
#include "config/IniFile.h"

#include <QDir>
#include <QFileInfo>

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
    m_readByGuess = decoded.guessed;
    load(decoded.text);
}

namespace {

// Another encoding writes the text already in the file anew; the same one
// keeps its bytes, also where it only gains UTF-8's mark.
bool rewritesText(const detail::EncodedIni& encoded, const QByteArray& encoding) {
    return encoded.encoding != encoding;
}

}  // namespace

bool IniFile::flushRewritesGuessedText() const {
    return m_readByGuess &&
           rewritesText(detail::encodeIni(serialize(), m_encoding, m_withBom, false), m_encoding);
}

std::optional<QString> IniFile::flush() {
    // A file read by a guess keeps the bytes of its untouched lines even
    // where the next start may read them otherwise: re-encoding would make
    // its reading of them permanent.
    const detail::EncodedIni encoded =
        detail::encodeIni(serialize(), m_encoding, m_withBom, !m_readByGuess);
    if (m_readByGuess && !m_rewriteAllowed && rewritesText(encoded, m_encoding)) {
        return QStringLiteral(
                   "Cannot save file \"%1\". Its names were read without knowing the file's "
                   "encoding, and this save would write them in another one.")
            .arg(QDir::toNativeSeparators(QFileInfo(m_path).absoluteFilePath()));
    }
    if (std::optional<QString> error = detail::saveAtomically(m_path, encoded.bytes)) {
        return error;  // memory unchanged: the next flush writes everything
    }
    // Keep the encoding the file now has, should it have moved to UTF-8.
    if (rewritesText(encoded, m_encoding))
        m_readByGuess = false;
    m_rewriteAllowed = false;
    m_encoding = encoded.encoding;
    m_withBom = encoded.withBom;
    return std::nullopt;
}

}  // namespace config

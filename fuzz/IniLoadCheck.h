// What every input to the configuration loader must survive, shared by the
// load fuzz target and the regression test that replays its finds.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

#include "config/IniFile.h"
#include "support/Files.h"

namespace inicheck {

// Writes the bytes to path, loads them, reads and writes a few keys the board
// uses and flushes. Then:
// - loading the flushed file gives the same text, and flushing it again the
//   same bytes; a file read by a guess that kept its encoding may read
//   otherwise, since it keeps its bytes instead (checked below);
// - in a file without byte-order mark that kept its encoding, every line
//   nobody wrote is found byte for byte in the input;
// - the file does not grow beyond the lines written and the CR LF and header
//   each kept line may gain.
// Returns what went wrong, if anything.
inline std::optional<QString> loadReadWriteFlush(const QString& path, const QByteArray& bytes) {
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QStringLiteral("cannot write the input to %1").arg(path);
    }
    config::IniFile ini(path);
    const bool markedInput = ini.hasByteOrderMark();
    const QByteArray inputEncoding = ini.encodingName();
    const qsizetype replaced = ini.text().count(QChar(QChar::ReplacementCharacter));

    // Half the inputs get a Chinese default, which sends a file in Latin-1 to
    // UTF-8; the other half keep their encoding, so their bytes are checked.
    const QString name = ini.ReadString(
        "SYS", "name1", bytes.size() % 2 != 0 ? QStringLiteral("选手1") : QStringLiteral("Name"));
    const qint32 mode = ini.ReadInteger("sys", "mode", 2);
    const bool first = ini.ReadBool("SYS", "FQQat1", true);
    const qint32 colour = ini.ReadInteger("SYS", "Color", -1);
    ini.WriteInteger("SYS", "cur_Game", mode);
    ini.WriteBool("SYS", "fqqat1", !first);
    ini.WriteString("SYS", "Term1", name);
    ini.WriteInteger("Sys", "Color", colour);
    if (ini.ReadInteger("SYS", "cur_Game", mode + 1) != mode ||
        ini.ReadBool("SYS", "FQQAT1", first) == first ||
        ini.ReadString("SYS", "term1", QString()) != name)
        return QStringLiteral("a written value does not read back");
    const QString text = ini.text();
    // The operator's leave, as the settings dialog asks it, for a save that
    // writes guessed names in another encoding.
    const bool rewritesGuessedText = ini.flushRewritesGuessedText();
    if (rewritesGuessedText)
        ini.allowRewritingGuessedText();
    const bool keptGuessedBytes = ini.readByGuess() && !rewritesGuessedText;
    if (std::optional<QString> error = ini.flush())
        return *error;

    const QByteArray once = readAll(path);
    config::IniFile again(path);
    if (const QString reloaded = again.text(); reloaded != text && !keptGuessedBytes) {
        qsizetype at = 0;
        while (at < text.size() && at < reloaded.size() && text[at] == reloaded[at])
            ++at;
        return QStringLiteral(
                   "loading the flushed file gives another text from %1: \"%2\" became \"%3\"")
            .arg(at)
            .arg(text.mid(at, 40).toHtmlEscaped(), reloaded.mid(at, 40).toHtmlEscaped());
    }
    if (std::optional<QString> error = again.flush())
        return *error;
    if (readAll(path) != once)
        return QStringLiteral("loading and flushing a flushed file changed it");

    const QStringList written = {QStringLiteral("CUR_GAME"), QStringLiteral("FQQAT1"),
                                 QStringLiteral("TERM1"), QStringLiteral("COLOR")};
    const QLocale locale;
    const auto isWritten = [&](QStringView line) {
        const qsizetype eq = line.indexOf(u'=');
        return eq > 0 && written.contains(locale.toUpper(line.first(eq).toString()));
    };
    if (!markedInput && !ini.hasByteOrderMark() && ini.encodingName() == inputEncoding) {
        // Same encoding, no mark: every byte of CR and LF is a line end. Kept
        // lines keep their order, so each is looked for after the one before.
        qsizetype at = 0;
        for (QByteArray line : once.split('\n')) {
            line.chop(line.endsWith('\r') ? 1 : 0);
            if (line.isEmpty() || isWritten(QString::fromLatin1(line)))
                continue;
            // A header is the name between brackets, blanks inside trimmed
            // away; an entry lost the blanks around its "=".
            QList<QByteArray> parts = {line};
            if (line.startsWith('[') && line.endsWith(']'))
                parts = {line.sliced(1, line.size() - 2)};
            else if (const qsizetype eq = line.indexOf('='); eq >= 0)
                parts = {line.first(eq), line.sliced(eq + 1)};
            if (parts.size() == 1 && parts[0].toUpper() == "SYS")
                continue;  // the section the writes above may have made
            for (const QByteArray& part : parts) {
                at = bytes.indexOf(part, at);
                if (at < 0)
                    return QStringLiteral("a line nobody wrote changed its bytes: %1")
                        .arg(QString::fromLatin1(line.toHex()));
                at += part.size();
            }
        }
    }
    // Each kept line may gain a CR LF, the section its closing empty line, a
    // byte that did not decode in a file with a mark a replacement character
    // of up to three bytes; and the lines written are new. At most four bytes
    // a character in any encoding here. A file that had to move to UTF-8
    // may double (Latin-1's upper half takes two bytes there).
    qsizetype slack = 8;
    for (QStringView line : QStringView(text).split(u"\r\n"))
        slack += 2 + (isWritten(line) ? line.size() : 0);
    const bool moved = ini.encodingName() != inputEncoding;
    const qsizetype allowed = (moved ? 2 : 1) * bytes.size() + 4 * slack + 2 * replaced;
    if (once.size() > allowed)
        return QStringLiteral("the file grew from %1 to %2 bytes")
            .arg(bytes.size())
            .arg(once.size());
    return std::nullopt;
}

}  // namespace inicheck

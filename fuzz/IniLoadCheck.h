// What every input to the configuration loader must survive, shared by the
// load fuzz target and the regression test that replays its finds.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

#include "config/IniFile.h"

namespace inicheck {

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes to path, loads them, reads and writes a few keys the board
// uses and flushes. A flushed file is in its final form: loading and flushing
// it again must give the same bytes. Returns what went wrong, if anything.
inline std::optional<QString> loadReadWriteFlush(const QString& path, const QByteArray& bytes) {
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QStringLiteral("cannot write the input to %1").arg(path);
    }
    config::IniFile ini(path);
    const QString name = ini.ReadString("SYS", "name1", QStringLiteral("选手1"));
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
    if (std::optional<QString> error = ini.flush())
        return *error;

    const QByteArray once = fileBytes(path);
    config::IniFile again(path);
    if (std::optional<QString> error = again.flush())
        return *error;
    if (fileBytes(path) != once)
        return QStringLiteral("loading and flushing a flushed file changed it");
    return std::nullopt;
}

}  // namespace inicheck

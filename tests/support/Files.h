// Whole files in one call, and the configuration files the store's and the
// program's tests start from.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// The file's bytes; empty when it cannot be read.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's bytes, or "<absent>" when there is none to read, so that a file
// a save should not have made never compares equal to an empty one.
inline QByteArray bytesOrAbsent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

// Replaces the file with `bytes`; true when all of them were written.
inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Names in the folder that are not the configuration file itself: what a
// save left beside it.
inline QStringList othersIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("config.ini"));
    return names;
}

// A match in progress as the board writes it, about 770 bytes: game 3 of a
// best of seven, side A 2-0 up.
inline QByteArray typicalFile() {
    QByteArray bytes = "[SYS]\r\ncur_Game=3\r\nScore1=0\r\nScore2=0\r\n";
    for (int g = 1; g <= 7; ++g)
        bytes += "Score_Game" + QByteArray::number(g) + (g < 3 ? "A=11\r\n" : "A=0\r\n") +
                 "Score_Game" + QByteArray::number(g) + (g < 3 ? "B=9\r\n" : "B=0\r\n");
    bytes += "mode=2\r\nfqqat1=1\r\nname1=Alice\r\nname2=Bob\r\nTerm1=Red\r\nTerm2=Blue\r\n";
    while (bytes.size() < 760)
        bytes += "MatchName=A long match name that fills the file\r\n";
    return bytes + "\r\n";
}

// The configuration file as its entries: what a save wrote, key by key, in
// the file's order.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "support/Files.h"

// Key and value of each "key=value" line, in file order; a byte-order mark
// and the lines' CR LF are not part of them. Empty when there is no file.
using ConfigEntries = QList<std::pair<QString, QString>>;

inline ConfigEntries entriesOf(const QString& path) {
    QByteArray bytes = readAll(path);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    ConfigEntries entries;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        const int eq = line.indexOf('=');
        if (eq > 0) {
            entries.append({QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1))});
        }
    }
    return entries;
}

inline QStringList keysOf(const ConfigEntries& entries) {
    QStringList keys;
    for (const auto& entry : entries) {
        keys << entry.first;
    }
    return keys;
}

// The keys of the match's progress, in the order a save writes them.
inline QStringList matchKeys() {
    QStringList keys = {QStringLiteral("cur_Game"), QStringLiteral("Score1"),
                        QStringLiteral("Score2")};
    for (int g = 1; g <= 7; ++g) {
        keys << QStringLiteral("Score_Game%1A").arg(g) << QStringLiteral("Score_Game%1B").arg(g);
    }
    return keys;
}

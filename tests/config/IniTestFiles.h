// What the configuration store's tests share beside support/Files.h.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include "support/Files.h"

namespace initest {

// `text` as this PC writes it in a file without mark: in its ANSI code page
// on Windows (the test run under Wine uses 936, a Chinese PC's), in UTF-8
// here. A code page that cannot hold the text ends the test: its file would
// not be the one the test means.
inline QByteArray systemBytes(const QString& text) {
    QStringEncoder encode(QStringConverter::System);
    const QByteArray bytes = encode(text);
    if (QString(QStringDecoder(QStringConverter::System)(bytes)) != text)
        qFatal("the system code page cannot hold \"%s\"", qUtf8Printable(text));
    return bytes;
}

}  // namespace initest

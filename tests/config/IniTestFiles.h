// Small file helpers shared by the configuration store's tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringConverter>

namespace initest {

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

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

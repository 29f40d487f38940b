// Byte-order marks and text encodings of the configuration file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

namespace config::detail {

struct DecodedIni {
    QString text;
    QStringConverter::Encoding encoding = QStringConverter::System;
    bool withBom = false;
};

// Decides the encoding from the leading mark (UTF-8, UTF-16LE, UTF-16BE);
// without one the system's code page is used. Never fails: bytes that do not
// decode become replacement characters.
DecodedIni decodeIni(const QByteArray& bytes);

struct EncodedIni {
    QByteArray bytes;
    QStringConverter::Encoding encoding = QStringConverter::System;
    bool withBom = false;
};

// Encodes in the given encoding, with its mark when withBom. Text that a file
// without mark cannot hold losslessly is written as UTF-8 with its mark
// instead, and the result says so.
EncodedIni encodeIni(const QString& text, QStringConverter::Encoding encoding, bool withBom);

}  // namespace config::detail

// Byte-order marks and text encodings of the configuration file.
#pragma once

#include <QByteArray>
#include <QString>

namespace config::detail {

// Encodings are kept by name: GB18030 comes from ICU and has no
// QStringConverter::Encoding value. "Locale" is the system's code page.
inline constexpr char kSystemEncoding[] = "Locale";

struct DecodedIni {
    QString text;
    QByteArray encoding = kSystemEncoding;
    bool withBom = false;
};

// Decides the encoding from the leading mark (UTF-8, UTF-16LE, UTF-16BE).
// Without one, only encodings whose decoding encodes back to the very same
// bytes are taken, so a file is never transcoded with loss; in this order:
// the system's code page; GB18030 when its text fits GB2312 (common
// Chinese); the detector's guess (none on Windows); GB18030; Latin-1. Never fails: in a file with a
// mark, bytes that do not decode become replacement characters.
DecodedIni decodeIni(const QByteArray& bytes);

struct EncodedIni {
    QByteArray bytes;
    QByteArray encoding = kSystemEncoding;
    bool withBom = false;
};

// Encodes in the named encoding, with its mark when withBom. Text that a file
// without mark cannot hold losslessly, or whose bytes the next load would
// read in another encoding, is written as UTF-8 with its mark instead, and
// the result says so.
EncodedIni encodeIni(const QString& text, const QByteArray& encoding, bool withBom);

}  // namespace config::detail

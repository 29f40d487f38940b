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
    // More than ASCII read without a mark in a code page: a guess, right or
    // wrong, so its characters may not be the ones the file's writer meant.
    // (Bytes that are valid UTF-8 and read as such are no guess.)
    bool guessed = false;
};

// Decides the encoding from the leading mark (UTF-8, UTF-16LE, UTF-16BE).
// Without one, only encodings whose decoding encodes back to the very same
// bytes are taken, so a file is never transcoded with loss; in this order:
// UTF-8 when the bytes hold more than ASCII, unless the system's code page
// (or GB18030 with common Chinese text) reads them too and as the more
// plausible text; the system's code page; GB18030 when its text fits GB2312
// (common Chinese); the detector's guess (none on Windows); GB18030;
// Latin-1. Never fails: in a file with a mark, bytes that do not decode
// become replacement characters.
DecodedIni decodeIni(const QByteArray& bytes);

struct EncodedIni {
    QByteArray bytes;
    QByteArray encoding = kSystemEncoding;
    bool withBom = false;
};

// Encodes in the named encoding, with its mark when withBom. Text that a file
// without mark cannot hold losslessly, or (when rereadAlike) whose bytes the
// next load would read as other text, is written as UTF-8 with its mark
// instead, and the result says so.
EncodedIni encodeIni(const QString& text, const QByteArray& encoding, bool withBom,
                     bool rereadAlike = true);

}  // namespace config::detail

// A guess at the encoding of a file without mark that came from another PC,
// where the system has no ANSI code page to read it in.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace config::detail {

// The name of the encoding a character-set detector sees in the bytes, as Qt
// knows it and as a Windows PC writes it (a windows-125x page for an ISO-8859
// guess); empty when there is no guess (plain ASCII, a name Qt cannot
// open, or a platform whose ANSI code page is the rule, as on Windows).
// EncodingGuess_unix.cpp asks uchardet, EncodingGuess_win.cpp never guesses.
QByteArray detectedEncoding(QByteArrayView bytes);

}  // namespace config::detail

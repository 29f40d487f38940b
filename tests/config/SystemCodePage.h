// The code page a file without mark is read in where no other reading wins:
// UTF-8 here, the ANSI code page on Windows.
#pragma once

#include <QString>

namespace initest {

// 65001 (UTF-8), 936 (a Chinese PC) or 1252 (a Western one).
int systemCodePage();

// What a test expects to read on each system. An empty cp1252 means the row
// says nothing of a Western PC, and is skipped there.
struct Reading {
    QString utf8;
    QString cp936;
    QString cp1252 = {};
};

// The reading of this system; ends the test when the row has none.
QString readHere(const Reading& reading);

}  // namespace initest

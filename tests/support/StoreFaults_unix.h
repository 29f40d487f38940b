// What Linux can put in a save's or a start's way, for the tests of the
// store and of the program that run only here: a small file system, a full
// one, and things at the file's path that are no regular file.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>

#include "config/IniFile.h"
#include "support/Files.h"

// The system's words for an error number, as the store gives them.
inline QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A tmpfs of `size` mounted over `folder` in a mount namespace of this
// process's own (its children share it), so nothing outside sees it and it
// vanishes with the test. An empty result means mounted; otherwise why not.
inline QString mountTmpfs(const QString& folder, const QByteArray& size) {
    static bool ownNamespace = false;
    if (!ownNamespace) {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("unshare: %1").arg(systemText(errno));
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("making / private: %1").arg(systemText(errno));
        ownNamespace = true;
    }
    const QByteArray options = "size=" + size;
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) !=
        0)
        return QStringLiteral("mount: %1").arg(systemText(errno));
    return {};
}

// Fills the file system holding `folder` to the last byte.
inline bool fillUp(const QString& folder) {
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'f');
    while (filler.write(byte) == 1) {
    }
    return true;
}

// --- what start-up must refuse to read ---
// The rows: "kind", what stands at the file's path, and "reason", a part of
// the words start-up must give.
inline void unreadableFileRows() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder" << qt_error_string(EISDIR);
    QTest::newRow("a file one byte over 4 MiB") << "big"
                                                << "larger than 4 MiB";
    QTest::newRow("a FIFO") << "fifo"
                            << "not a regular file";
    QTest::newRow("a link to a FIFO") << "link to fifo"
                                      << "not a regular file";
    QTest::newRow("a link that loops") << "loop" << qt_error_string(ELOOP);
}

// The file of row "big".
inline QByteArray oversizedFile() {
    return QByteArray(config::MaxFileSize + 1, ';');
}

// Puts `kind` at `path`; a FIFO that a link points to is made at `fifo`.
inline void makeUnreadable(const QString& kind, const QString& path, const QString& fifo) {
    if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(writeAll(path + "/inside", "x"));
    } else if (kind == "big") {
        QVERIFY(writeAll(path, oversizedFile()));
    } else if (kind == "loop") {
        QVERIFY(QFile::link(path, path));
    } else if (kind.contains("fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(kind == "fifo" ? path : fifo).constData(), 0600) == 0);
        if (kind != "fifo")
            QVERIFY(QFile::link(fifo, path));
    } else {
        QFAIL(qPrintable("no such kind: " + kind));
    }
}

// What makeUnreadable put there is still there as it was.
inline void checkUntouched(const QString& kind, const QString& path, const QString& fifo) {
    if (kind == "folder") {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(readAll(path + "/inside"), QByteArray("x"));
    } else if (kind == "big") {
        QCOMPARE(readAll(path), oversizedFile());
    } else if (kind == "loop") {
        QVERIFY(QFileInfo(path).isSymbolicLink());
    } else if (kind.contains("fifo")) {
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(kind == "fifo" ? path : fifo).constData(), &st) == 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QCOMPARE(QFileInfo(path).isSymbolicLink(), kind != "fifo");
    }
}

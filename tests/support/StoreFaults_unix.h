// What Linux can put in a save's or a start's way, for the tests of the
// store and of the program that run only here: a small file system, a full
// one, and things at the file's path that are no regular file.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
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

// A temporary home whose Documents folder is a tmpfs of 128 KiB. The test
// skips when whyNot() is not empty; it unmounts the folder itself. A
// Documents folder that cannot be made fails the test.
class SmallDiskHome {
public:
    SmallDiskHome() {
        QVERIFY(QDir().mkpath(documents()));
        m_whyNot = mountTmpfs(documents(), "128k");
    }

    const QString& whyNot() const { return m_whyNot; }
    QString home() const { return m_dir.path(); }
    QString documents() const { return m_dir.filePath("Documents"); }
    QString path() const { return documents() + "/config.ini"; }
    bool unmount() const { return ::umount(QFile::encodeName(documents()).constData()) == 0; }

private:
    QTemporaryDir m_dir;
    QString m_whyNot;
};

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

// A temporary home whose Documents/config.ini is what a row of
// unreadableFileRows names; a FIFO that a link points to is the home's
// "pipe". Failures to set it up fail the test (check
// QTest::currentTestFailed()).
class UnreadableHome {
public:
    explicit UnreadableHome(const QString& kind) : m_kind(kind) {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(m_dir.filePath("Documents")));
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(path()));
            QVERIFY(writeAll(path() + "/inside", "x"));
        } else if (kind == "big") {
            QVERIFY(writeAll(path(), oversizedFile()));
        } else if (kind == "loop") {
            QVERIFY(QFile::link(path(), path()));
        } else if (kind.contains("fifo")) {
            QVERIFY(::mkfifo(QFile::encodeName(fifoPath()).constData(), 0600) == 0);
            if (kind != "fifo")
                QVERIFY(QFile::link(fifo(), path()));
        } else {
            QFAIL(qPrintable("no such kind: " + kind));
        }
    }

    QString home() const { return m_dir.path(); }
    QString path() const { return m_dir.filePath("Documents/config.ini"); }
    QString fifo() const { return m_dir.filePath("pipe"); }
    // Where the FIFO itself is: the path, or what its link points to.
    QString fifoPath() const { return m_kind == "fifo" ? path() : fifo(); }

    // What stood there is still there as it was.
    void checkUntouched() const {
        if (m_kind == "folder") {
            QVERIFY(QFileInfo(path()).isDir());
            QCOMPARE(readAll(path() + "/inside"), QByteArray("x"));
        } else if (m_kind == "big") {
            QCOMPARE(readAll(path()), oversizedFile());
        } else if (m_kind == "loop") {
            QVERIFY(QFileInfo(path()).isSymbolicLink());
        } else if (m_kind.contains("fifo")) {
            struct stat st {};
            QVERIFY(::lstat(QFile::encodeName(fifoPath()).constData(), &st) == 0);
            QVERIFY(S_ISFIFO(st.st_mode));
            QCOMPARE(QFileInfo(path()).isSymbolicLink(), m_kind != "fifo");
        }
    }

private:
    QTemporaryDir m_dir;
    QString m_kind;
};

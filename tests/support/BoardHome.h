// A private home folder for one board: a fresh temporary HOME whose
// Documents folder receives the configuration file, plus helpers to write a
// hand-made file, read back what the board flushed, and start a board on it
// the way the program does.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "config/IniFile.h"
#include "support/ConfigEntries.h"
#include "support/Files.h"
#include "support/ModalAnswer.h"
#include "support/TestHome.h"
#include "ui/UntMain/UntMain.h"

// A board on the configuration file of the current HOME, opened as the
// program's entry opens it.
inline std::unique_ptr<Tfrmmain> openBoard() {
    return std::make_unique<Tfrmmain>(
        std::make_unique<config::IniFile>(config::defaultConfigPath()));
}

class BoardHome {
public:
    // documentsAsFile: a regular file stands where the Documents folder
    // belongs, so no flush can create the configuration file.
    explicit BoardHome(bool documentsAsFile = false) {
        // A home that could not be set up would make a test pass or fail for
        // the wrong reason: end the run and say why.
        if (!m_dir.isValid()) {
            qFatal("BoardHome: no temporary home: %s", qPrintable(m_dir.errorString()));
        }
        useTestHome(m_dir.path());
        if (documentsAsFile) {
            QFile file(documents());
            if (!file.open(QIODevice::WriteOnly)) {
                qFatal("BoardHome: cannot create the file %s in place of Documents: %s",
                       qPrintable(documents()), qPrintable(file.errorString()));
            }
        } else if (!QDir(m_dir.path()).mkpath(QStringLiteral("Documents"))) {
            qFatal("BoardHome: cannot create %s", qPrintable(documents()));
        }
    }

    QString documents() const { return m_dir.path() + QStringLiteral("/Documents"); }

    // A regular file takes the Documents folder's place, with all it held:
    // no flush can write the configuration file until unblockDocuments().
    void blockDocuments() const {
        QVERIFY(QDir(documents()).removeRecursively());
        QFile blocker(documents());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // Takes the file away again; a flush makes the folder it needs.
    void unblockDocuments() const { QVERIFY(QFile::remove(documents())); }
    QString configPath() const { return documents() + QStringLiteral("/config.ini"); }

    // Writes section SYS with the given "key=value" lines, UTF-8 with a
    // byte-order mark so the Chinese texts survive any code page.
    void writeConfig(const QStringList& lines) const {
        QFile file(configPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray bytes("\xEF\xBB\xBF[SYS]\r\n");
        for (const QString& line : lines) {
            bytes += line.toUtf8() + "\r\n";
        }
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // The entries of the flushed file, in file order.
    ConfigEntries readEntries() const { return entriesOf(configPath()); }

    QString value(const QString& key) const {
        for (const auto& [k, v] : readEntries()) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                return v;
            }
        }
        return {};
    }

    std::unique_ptr<Tfrmmain> makeBoard() const { return openBoard(); }

    // Raw bytes of the configuration file; "<absent>" when there is none.
    QByteArray bytes() const { return bytesOrAbsent(configPath()); }

private:
    QTemporaryDir m_dir;
};

// What the settings dialog's tests share: a private home, the board on it,
// the dialog as the board's command creates it, and the file read back in
// the system's code page. A test class derives from it and calls setUp()
// and tearDown() from its init() and cleanup().
#pragma once

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <memory>

#include "support/BoardHome.h"
#include "support/BoardProbe.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/NamedColorComboBox.h"
#include "ui/toolkit/widgets/NumberBox.h"

class SettingsFixture {
protected:
    void setUp() { m_home = std::make_unique<BoardHome>(); }
    void tearDown() {
        m_board.reset();  // takes the dialog with it
        m_dialog = nullptr;
        m_home.reset();
    }

    // Writes section SYS with the given lines (when any), then starts the
    // board and creates the dialog as the board's command does.
    void open(const QStringList& lines = {}) {
        if (!lines.isEmpty()) {
            QFile file(configPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // In the system's code page, as the board writes it: the Wine
            // run's is 936, which holds these tests' Chinese names.
            const QString text = "[SYS]\r\n" + lines.join("\r\n") + "\r\n";
            QStringEncoder encode(QStringConverter::System);
            const QByteArray bytes = encode(text);
            QVERIFY2(QString(QStringDecoder(QStringConverter::System)(bytes)) == text,
                     "the system code page cannot hold this test's file");
            file.write(bytes);
        }
        m_board = openBoard();
        m_dialog = BoardProbe::settingsDialog(*m_board);
    }

    QString configPath() const { return m_home->configPath(); }

    QString fileText() const {
        QFile file(configPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringDecoder decode(QStringConverter::System);
        return decode(file.readAll());
    }

    // The controls are found through the dialog's own table of settings.
    toolkit::NumberBox* numberBox(const QString& key) const {
        const QByteArray name = key.toLatin1();
        return qobject_cast<toolkit::NumberBox*>(m_dialog->control(QLatin1String(name)));
    }
    toolkit::NamedColorComboBox* colorBox(const QString& key) const {
        const QByteArray name = key.toLatin1();
        return qobject_cast<toolkit::NamedColorComboBox*>(m_dialog->control(QLatin1String(name)));
    }

    std::unique_ptr<BoardHome> m_home;
    std::unique_ptr<Tfrmmain> m_board;
    Tfrm_set* m_dialog = nullptr;
};

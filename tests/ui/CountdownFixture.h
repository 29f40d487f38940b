// What the countdown's tests share: a private home, the board on it, and
// the countdown opened in a mode as the board's commands open it. A test
// class derives from it and calls setUp() and tearDown() from its init()
// and cleanup().
#pragma once

#include <QFile>
#include <QTest>
#include <memory>

#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "ui/UntMain/UntMain.h"
#include "ui/untTimer/untTimer.h"

class CountdownFixture {
protected:
    static inline const QString Sys = QStringLiteral("SYS");

    void setUp() { m_home = std::make_unique<BoardHome>(); }
    void tearDown() {
        m_board.reset();
        m_home.reset();
    }

    QString configPath() const { return m_home->configPath(); }
    // Section SYS with the given lines, in Latin-1.
    void writeConfig(const QStringList& lines) const {
        QFile file(configPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("[SYS]\r\n" + lines.join(QStringLiteral("\r\n")) + "\r\n").toLatin1());
    }
    Tfrmmain& makeBoard() {
        m_board = openBoard();
        return *m_board;
    }
    // Opens the countdown in `mode`, as the board's commands do.
    void open(int mode) { BoardProbe::openCountdown(*m_board, mode); }
    Tfrm_timer& window() const { return *parts::frm_timer(m_board); }

    std::unique_ptr<BoardHome> m_home;
    std::unique_ptr<Tfrmmain> m_board;
};

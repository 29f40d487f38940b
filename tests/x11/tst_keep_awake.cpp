// The display stays awake while the board is shown. The program itself
// (SCOREBOARD_EXE) runs on a bare X server that never resets, with a 3 s
// screen-saver timeout; the saver's state comes from the server itself
// (XScreenSaverQueryInfo). On the private session bus of dbus-run-session
// this test plays the desktop's screen-saver service and records what the
// board asks of it. Both the inhibition and the window icon come after the
// board's first frame, so the icon is checked here too.
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include "support/FakeScreenSaver.h"
#include "tests/x11/ProgramProcess.h"

// Xlib last: its macros (None, Bool, Status) would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

using namespace program;
using namespace real_input;

namespace {

const int kTimeoutS = 3;

// Quits the board as the operator does: 退出 from the context menu (its
// last entry), then OK in the question.
bool quitBoard(QProcess& board, const QString& window) {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("640"),
             QStringLiteral("360"), QStringLiteral("click"), QStringLiteral("3")});
    QTest::qWait(500);
    xdotool({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
    QTest::qWait(500);
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    return board.waitForFinished(10000) && board.exitCode() == 0;
}

}  // namespace

class TestKeepAwake : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QFileInfo(qEnvironmentVariable("SCOREBOARD_EXE")).isExecutable(),
                 "SCOREBOARD_EXE must name the program");
        m_display = XOpenDisplay(nullptr);
        QVERIFY(m_display != nullptr);
        int event = 0;
        int error = 0;
        QVERIFY(XScreenSaverQueryExtension(m_display, &event, &error));
        m_info = XScreenSaverAllocInfo();
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    }

    // A window's property of 32-bit values (Xlib hands them out as longs).
    QList<unsigned long> cardinals(Window window, Atom property) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QList<unsigned long> values;
        if (XGetWindowProperty(m_display, window, property, 0, 1 << 20, False, AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success &&
            data != nullptr && format == 32) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values = QList<unsigned long>(longs, longs + count);
        }
        if (data != nullptr)
            XFree(data);
        return values;
    }

    void cleanupTestCase() {
        if (m_info != nullptr)
            XFree(m_info);
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }

    // From start to quit: one inhibition held, the saver never comes on,
    // idle or during a countdown; after quit both are let go.
    void displayStaysAwakeWhileShown() {
        FakeScreenSaver service;
        QVERIFY(service.serveOn(QDBusConnection::sessionBus()));

        Home home;
        auto board = home.start();
        const QString window = waitForBoardWindow(board->processId());
        QVERIFY(!window.isEmpty());
        QCOMPARE(QProcess::execute(
                     QStringLiteral("xset"),
                     {QStringLiteral("s"), QString::number(kTimeoutS), QString::number(kTimeoutS)}),
                 0);
        QVERIFY(stayedOff(10000));
        QCOMPARE(service.calls, QStringList{QStringLiteral("Inhibit")});

        // A time-out countdown over the board: the saver stays off too.
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+z")}));
        QTRY_VERIFY(windowsOf(board->processId()).size() > 1);
        QVERIFY(stayedOff(10000));
        QCOMPARE(service.calls, QStringList{QStringLiteral("Inhibit")});

        // End the countdown with a click on its number, then quit.
        QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("360"),
                         QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_COMPARE(windowsOf(board->processId()).size(), 1);
        QVERIFY(quitBoard(*board, window));
        QElapsedTimer sinceQuit;
        sinceQuit.start();
        QTRY_COMPARE(service.calls,
                     (QStringList{QStringLiteral("Inhibit"), QStringLiteral("UnInhibit 42")}));
        QTRY_VERIFY_WITH_TIMEOUT(saverState() == ScreenSaverOn, (kTimeoutS + 2) * 1000);
        qInfo("saver on %lld ms after quit", sinceQuit.elapsed());
        resetSaver();
    }

    // The board's window carries the logo as its icon, pixel for pixel.
    void boardCarriesTheLogo() {
        Home home;
        auto board = home.start();
        const QString window = waitForBoardWindow(board->processId());
        QVERIFY(!window.isEmpty());
        // A window icon is kept premultiplied on its way: its translucent
        // edges come back rounded so.
        const QImage logo = QImage(QStringLiteral(LOGO_PNG))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(logo.size(), QSize(64, 64));
        const Atom icon = XInternAtom(m_display, "_NET_WM_ICON", False);
        QList<unsigned long> values;
        QVERIFY(QTest::qWaitFor(
            [&] {
                values = cardinals(Window(window.toULong()), icon);
                return !values.isEmpty();
            },
            5000));
        QCOMPARE(values.size(), 2 + 64 * 64);
        QCOMPARE(values[0], 64ul);
        QCOMPARE(values[1], 64ul);
        for (int i = 0; i < 64 * 64; ++i)
            QCOMPARE(QRgb(values[2 + i]), logo.pixel(i % 64, i / 64));
        board->terminate();
        QVERIFY(board->waitForFinished(10000));
    }

    // Without a screen-saver service the board runs and quits as before:
    // no message, and no wait at quit for an answer that never comes.
    void missingServiceIsSilent() {
        Home home;
        auto board = home.start({}, QProcess::SeparateChannels);
        const QString window = waitForBoardWindow(board->processId());
        QVERIFY(!window.isEmpty());
        QElapsedTimer quitting;
        quitting.start();
        QVERIFY(quitBoard(*board, window));
        QVERIFY2(quitting.elapsed() < 3000, qPrintable(QString::number(quitting.elapsed())));
        const QByteArray said = board->readAllStandardError();
        QVERIFY2(!said.contains("ScreenSaver") && !said.contains("DBus"), said.constData());
    }

private:
    int saverState() {
        XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), m_info);
        return m_info->state;
    }

    // Polls the saver for `ms`: true when it never came on.
    bool stayedOff(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            if (saverState() == ScreenSaverOn) {
                qWarning("the screen saver came on after %lld ms", clock.elapsed());
                return false;
            }
            QTest::qWait(200);
        }
        return true;
    }

    void resetSaver() {
        XResetScreenSaver(m_display);
        XFlush(m_display);
    }

    Display* m_display = nullptr;
    XScreenSaverInfo* m_info = nullptr;
};

QTEST_GUILESS_MAIN(TestKeepAwake)
#include "tst_keep_awake.moc"

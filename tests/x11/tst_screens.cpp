// The board while the screens change under it: a new resolution, monitors
// plugged in, unplugged, moved or made primary. Run by session.sh in a
// resizable session (the resolution rows) or a dual one (the monitor rows);
// the screens are changed with xrandr, as a person's desk changes them.
// With SCREENSHOT_DIR set, each row leaves a picture of the board there.
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/RealInput.h"
#include "support/WindowActivation.h"
#include "ui/UntInfo/UntInfo.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

using real_input::run;

namespace {

bool xrandr(const QStringList& arguments) {
    return real_input::succeeds(QStringLiteral("xrandr"), arguments);
}

// Switches the one output to a mode of `size` (device pixels), adding the
// mode first; adding a mode the server knows already fails harmlessly.
bool setMode(QSize size) {
    const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    const int w = size.width(), h = size.height();
    xrandr({"--newmode", name, "100", QString::number(w), QString::number(w + 48),
            QString::number(w + 80), QString::number(w + 160), QString::number(h),
            QString::number(h + 3), QString::number(h + 8), QString::number(h + 30), "-hsync",
            "+vsync"});
    xrandr({"--addmode", "screen", name});
    return xrandr({"--output", "screen", "--mode", name, "--fb", name});
}

// The monitors a dual session starts with: a 1280x720 monitor at the left
// and the primary 1920x1080 one at its right.
const QRect BaseLeft(0, 0, 1280, 720);
const QRect BasePrimary(1280, 0, 1920, 1080);

void resetMonitors() {
    for (const char* name : {"L", "P", "R"})
        xrandr({"--delmonitor", name});
    xrandr({"--setmonitor", "L", "1280/338x720/190+0+0", "none"});
    xrandr({"--setmonitor", "*P", "1920/508x1080/286+1280+0", "screen"});
}

// A screen's rectangle in Qt's units (device pixels over the scale factor).
QRect logical(const QRect& device) {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return QRect((QPointF(device.topLeft()) / ratio).toPoint(),
                 (QSizeF(device.size()) / ratio).toSize());
}

QString describe(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

void screenshot(const QString& name) {
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    run(QStringLiteral("import"),
        {"-window", "root", folder + "/" + real_input::sessionKind() + "-" + file + ".png"});
}

// What is open over the board when the screens change.
enum class Open { Nothing, Countdown, Settings, About };

QWidget* openWindow(Tfrmmain& board, Open open) {
    switch (open) {
        case Open::Countdown:
            parts::Action_pause1(board)->trigger();
            return parts::frm_timer(board);
        case Open::Settings:
            parts::Action_set(board)->trigger();
            return parts::frm_set(board);
        case Open::About:
            parts::Action_about(board)->trigger();
            return parts::frm_info(board);
        case Open::Nothing:
            break;
    }
    return nullptr;
}

// The sizes a widget takes, in order.
class ResizeCount : public QObject {
public:
    QList<QSize> sizes;
    explicit ResizeCount(QWidget* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            sizes.append(static_cast<QResizeEvent*>(event)->size());
        return false;
    }
};

bool clickAt(QPoint at, int button) {
    return real_input::succeeds(
        "xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                    QString::number(button)});
}

// Opens `command`'s window as the operator does: a right click on side B's
// points, then a click on the menu's entry. False when the window does not
// come up with the keyboard.
bool openFromMenu(Tfrmmain& board, QAction* command, QWidget* (*window)(Tfrmmain&)) {
    QWidget* points = parts::s2(board);
    if (!clickAt(points->mapToGlobal(points->rect().center()), 3))
        return false;
    QMenu* menu = parts::PopupMenu1(board);
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000))
        return false;
    QTest::qWait(200);  // the menu takes the pointer a moment after it shows
    if (!clickAt(menu->mapToGlobal(menu->actionGeometry(command).center()), 1))
        return false;
    return QTest::qWaitFor(
        [&] {
            QWidget* opened = window(board);
            return opened != nullptr && opened->isActiveWindow();
        },
        5000);
}

// Closes an open settings or about window with Esc typed into it.
bool closeWithEsc(QWidget* window) {
    real_input::KeyLog log;
    if (!real_input::keyboardOn(log, window->windowHandle()) ||
        !real_input::typeKeys(QStringLiteral("Escape")))
        return false;
    return QTest::qWaitFor([window] { return !window->isVisible(); }, 3000);
}

QWidget* settingsOf(Tfrmmain& board) {
    return parts::frm_set(board);
}

QWidget* aboutOf(Tfrmmain& board) {
    return parts::frm_info(board);
}

}  // namespace

Q_DECLARE_METATYPE(Open)

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void boardFollowsResolution_data();
    void boardFollowsResolution();
    void boardFollowsMonitors_data();
    void boardFollowsMonitors();
    void windowsOpenOnTheBoardsMonitor_data();
    void windowsOpenOnTheBoardsMonitor();
    void boardFollowsWestonsOutput();

private:
    // Checks the board and what is open after a change: the board covers
    // `screen` within a second, laid out for it, with its serve circles as
    // they were; a countdown covers it too; a settings or about window is
    // whole on `screen` and, when `recentred`, in its middle.
    void checkAfterChange(Tfrmmain& board, QWidget* open, Open kind, const QRect& screen,
                          bool recentred, QSize circle, const QElapsedTimer& since,
                          const ResizeCount& resizes);
};

void TestScreens::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestScreens::init() {
    if (real_input::sessionKind().startsWith(QLatin1String("dual"))) {
        resetMonitors();
        QTRY_COMPARE(QGuiApplication::primaryScreen()->geometry(), BasePrimary);
    }
}

void TestScreens::checkAfterChange(Tfrmmain& board, QWidget* open, Open kind, const QRect& screen,
                                   bool recentred, QSize circle, const QElapsedTimer& since,
                                   const ResizeCount& resizes) {
    QTRY_COMPARE_WITH_TIMEOUT(board.frameGeometry(), screen, 5000);
    qInfo("the board covered %s %lld ms after the change", qPrintable(describe(screen)),
          static_cast<long long>(since.elapsed()));
    // A busy machine may run late; a second is the aim.
    QVERIFY2(since.elapsed() < 2500, "the board took far longer than a second");
    // Laid out for the new size: the grid fills the board, so side B's points
    // and the strip are on the screen.
    QTRY_COMPARE(parts::G_Main(board)->size(), board.size());
    const QRect pointsB(parts::s2(board)->mapToGlobal(QPoint()), parts::s2(board)->size());
    QVERIFY2(screen.contains(pointsB), qPrintable(describe(pointsB)));
    QCOMPARE(parts::Light1(board)->size(), circle);
    QCOMPARE(parts::Light2(board)->size(), circle);

    if (kind == Open::Countdown) {
        QTRY_COMPARE(open->frameGeometry(), screen);
    } else if (open != nullptr) {
        // Whole on the board's screen, where the operator looks for it.
        QTRY_VERIFY2(screen.contains(open->frameGeometry()),
                     qPrintable(describe(open->frameGeometry())));
        if (recentred) {
            const QPoint wanted = QGuiApplication::primaryScreen()->availableGeometry().center();
            QTRY_VERIFY2((open->frameGeometry().center() - wanted).manhattanLength() <= 2,
                         qPrintable(describe(open->frameGeometry())));
        }
    }
    QTest::qWait(300);  // let the picture settle
    screenshot(QString::fromUtf8(QTest::currentDataTag()));
    // Still there a moment later: nothing moved it back.
    QCOMPARE(board.frameGeometry(), screen);
    QString seen;
    for (QSize size : resizes.sizes)
        seen += QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
    qInfo("sizes taken:%s", qPrintable(seen));
    // Once on its screen the board is not resized again (a window manager
    // may have moved it elsewhere first; then the board corrects it once).
    // Known exception: when a new primary monitor is plugged in, or the
    // board's monitor is unplugged, openbox sometimes puts the full-screen
    // board back on the monitor it knew after the board has moved, and the
    // board moves once more: one flicker, seen in about one run of two after
    // a plug and one of four after an unplug. The board must still end on
    // its screen.
    const bool openboxReplug = real_input::sessionKind() == QLatin1String("dual-openbox") &&
                               QByteArray(QTest::currentDataTag()).contains("plugged");
    if (openboxReplug) {
        QVERIFY2(resizes.sizes.isEmpty() || resizes.sizes.last() == screen.size(),
                 qPrintable(seen));
        QVERIFY2(resizes.sizes.size() <= 4, qPrintable(seen));
    } else {
        QVERIFY2(resizes.sizes.indexOf(screen.size()) >= resizes.sizes.size() - 1,
                 qPrintable(seen));
        QVERIFY2(resizes.sizes.size() <= 2, qPrintable(seen));
    }
}

void TestScreens::boardFollowsResolution_data() {
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<Open>("open");
    QTest::addColumn<bool>("recentred");
    QTest::newRow("larger screen")
        << QSize(1280, 720) << QSize(1920, 1080) << Open::Nothing << false;
    QTest::newRow("smaller screen cuts nothing off")
        << QSize(1920, 1080) << QSize(1280, 720) << Open::Nothing << false;
    QTest::newRow("countdown follows a smaller screen")
        << QSize(1920, 1080) << QSize(1280, 720) << Open::Countdown << false;
    QTest::newRow("countdown follows a larger screen")
        << QSize(1280, 720) << QSize(1920, 1080) << Open::Countdown << false;
    QTest::newRow("settings re-centred when the screen shrinks")
        << QSize(1920, 1080) << QSize(1280, 720) << Open::Settings << true;
    QTest::newRow("about stays whole on a larger screen")
        << QSize(1280, 720) << QSize(1920, 1080) << Open::About << false;
    QTest::newRow("portrait") << QSize(1920, 1080) << QSize(1080, 1920) << Open::Nothing << false;
    QTest::newRow("4K") << QSize(1920, 1080) << QSize(3840, 2160) << Open::Nothing << false;
}

void TestScreens::boardFollowsResolution() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(Open, open);
    QFETCH(bool, recentred);
    if (!real_input::sessionKind().startsWith(QLatin1String("resizable")))
        QSKIP("needs a resizable session");
    QVERIFY(setMode(from));
    QTRY_COMPARE(QGuiApplication::primaryScreen()->geometry(), logical(QRect(QPoint(), from)));

    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    QTRY_COMPARE(board->frameGeometry(), logical(QRect(QPoint(), from)));
    QWidget* window = openWindow(*board, open);
    if (window != nullptr)
        QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(300);  // the window manager's frame
    const QSize circle = parts::Light1(board)->size();

    const ResizeCount resizes(board.get());
    QVERIFY(setMode(to));
    QElapsedTimer since;
    since.start();
    checkAfterChange(*board, window, open, logical(QRect(QPoint(), to)), recentred, circle, since,
                     resizes);
    if (open == Open::Countdown)
        parts::frm_timer(board)->timerClick();
}

void TestScreens::boardFollowsMonitors_data() {
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QRect>("screen");  // the board's screen afterwards; null: Qt's primary
    QTest::addColumn<Open>("open");
    QTest::addColumn<bool>("recentred");
    // xrandr replaces no monitor in place, and a second primary is refused:
    // a monitor is removed first and set again.
    QTest::newRow("another monitor made primary")
        << QStringList{"--delmonitor L", "--setmonitor *L 1280/338x720/190+0+0 none"} << BaseLeft
        << Open::Countdown << false;
    QTest::newRow("board's monitor unplugged, settings re-centred")
        << QStringList{"--delmonitor P"} << QRect() << Open::Settings << true;
    QTest::newRow("new primary monitor plugged in")
        << QStringList{"--delmonitor P", "--setmonitor *R 1600/423x900/238+1600+100 none"}
        << QRect(1600, 100, 1600, 900) << Open::Countdown << false;
    QTest::newRow("board's monitor moved")
        << QStringList{"--delmonitor P", "--setmonitor *P 1920/508x1080/286+1000+0 screen"}
        << QRect(1000, 0, 1920, 1080) << Open::About << false;
}

void TestScreens::boardFollowsMonitors() {
    QFETCH(QStringList, commands);
    QFETCH(QRect, screen);
    QFETCH(Open, open);
    QFETCH(bool, recentred);
    if (!real_input::sessionKind().startsWith(QLatin1String("dual")))
        QSKIP("needs a dual session");
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    QTRY_COMPARE(board->frameGeometry(), BasePrimary);
    QWidget* window = openWindow(*board, open);
    if (window != nullptr)
        QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(300);
    const QSize circle = parts::Light1(board)->size();

    const ResizeCount resizes(board.get());
    for (const QString& command : commands)
        QVERIFY2(xrandr(command.split(QLatin1Char(' '))), qPrintable(command));
    QElapsedTimer since;
    since.start();
    if (QTest::currentDataTag() == QLatin1String("board's monitor moved") &&
        real_input::sessionKind() == QLatin1String("dual"))
        QEXPECT_FAIL("",
                     "Qt 6.4 on X11 keeps a monitor's old place when it moves in place "
                     "(its QScreen never changes); a window manager moves the board itself",
                     Abort);
    if (screen.isNull()) {
        // The screen that is primary now, whichever the server names.
        QTRY_VERIFY(QGuiApplication::primaryScreen()->geometry() != BasePrimary);
        screen = QGuiApplication::primaryScreen()->geometry();
    }
    checkAfterChange(*board, window, open, screen, recentred, circle, since, resizes);
    if (open == Open::Countdown)
        parts::frm_timer(board)->timerClick();
}

void TestScreens::windowsOpenOnTheBoardsMonitor_data() {
    QTest::addColumn<Open>("open");
    QTest::newRow("settings") << Open::Settings;
    QTest::newRow("about") << Open::About;
}

// Settings and about are hidden, not closed, so they keep the place of
// their last showing; yet each showing must open them in the middle of the
// board's monitor, also after the primary monitor changed while they were
// hidden, and again after it changed back.
void TestScreens::windowsOpenOnTheBoardsMonitor() {
    QFETCH(Open, open);
    if (!real_input::sessionKind().startsWith(QLatin1String("dual")))
        QSKIP("needs a dual session");
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    QTRY_COMPARE(board->frameGeometry(), BasePrimary);
    QAction* command =
        open == Open::Settings ? parts::Action_set(board) : parts::Action_about(board);
    QWidget* (*window)(Tfrmmain&) = open == Open::Settings ? settingsOf : aboutOf;

    struct Change {
        const char* what;
        QStringList commands;
        QRect screen;
    };
    // xrandr refuses a second primary: the monitor to be made primary is
    // removed and set again, which takes the primary mark off the other.
    const Change changes[] = {
        {"first showing", {}, BasePrimary},
        {"left monitor made primary",
         {"--delmonitor L", "--setmonitor *L 1280/338x720/190+0+0 none"},
         BaseLeft},
        {"right monitor made primary again",
         {"--delmonitor P", "--setmonitor *P 1920/508x1080/286+1280+0 screen"},
         BasePrimary},
    };
    for (const Change& change : changes) {
        for (const QString& command : change.commands)
            QVERIFY2(xrandr(command.split(QLatin1Char(' '))), qPrintable(command));
        QTRY_COMPARE_WITH_TIMEOUT(board->frameGeometry(), change.screen, 5000);
        QTest::qWait(300);  // the window manager settles the board first

        QVERIFY2(openFromMenu(*board, command, window), change.what);
        QWidget* shown = window(*board);
        const QPoint wanted = QGuiApplication::primaryScreen()->availableGeometry().center();
        // After the window manager's frame is known, the frame is centred.
        QTest::qWait(300);
        QTRY_VERIFY2(
            (shown->frameGeometry().center() - wanted).manhattanLength() <= 2,
            qPrintable(QStringLiteral("%1: %2, the board on %3")
                           .arg(QLatin1String(change.what), describe(shown->frameGeometry()),
                                describe(board->frameGeometry()))));
        screenshot(QStringLiteral("%1 %2").arg(QString::fromUtf8(QTest::currentDataTag()),
                                               QLatin1String(change.what)));
        QVERIFY2(closeWithEsc(shown), change.what);
    }
}

void TestScreens::boardFollowsWestonsOutput() {
    if (real_input::sessionKind() != QLatin1String("weston"))
        QSKIP("needs a weston session");
    // Weston's one output is its window on the X server; resizing the window
    // gives the output a new mode.
    QString westonWindow;
    for (const QString& line : run("xwininfo", {"-root", "-children"}).split('\n')) {
        if (line.contains(QLatin1String("1280x720")))
            westonWindow = line.trimmed().section(QLatin1Char(' '), 0, 0);
    }
    QVERIFY(!westonWindow.isEmpty());
    BoardHome home;
    auto board = home.makeBoard();
    board->show();
    QTRY_COMPARE(board->size(), QSize(1280, 720));
    const QSize circle = parts::Light1(board)->size();

    // The compositor sizes a full-screen window. Weston grows the board with
    // its output; when the output shrinks it sometimes keeps the board's
    // larger (or earlier) size, which no Wayland client can correct, so only
    // the growth is checked here.
    const QSize size(1920, 1080);
    QVERIFY(
        real_input::succeeds("xdotool", {"windowsize", westonWindow, QString::number(size.width()),
                                         QString::number(size.height())}));
    QTRY_COMPARE(QGuiApplication::primaryScreen()->size(), size);
    QTRY_COMPARE_WITH_TIMEOUT(board->size(), size, 3000);
    QTRY_COMPARE(parts::G_Main(board)->size(), board->size());
    QCOMPARE(parts::Light1(board)->size(), circle);
    QVERIFY(board->isFullScreen());
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"

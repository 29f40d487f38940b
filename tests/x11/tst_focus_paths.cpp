// The keyboard is never lost: whichever way a window or a box of the board
// closes, the keyboard goes back to the window that opened it, and a
// shortcut typed next reaches the board. One table of closing paths, run in
// every kind of session session.sh offers (a kiosk without a window manager,
// openbox with and without a panel, two monitors, weston), with real X input:
// xdotool types and clicks. Also: no panel is drawn over the board while one
// of its windows is up.
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "support/BoardHome.h"
#include "support/Child.h"
#include "support/RealInput.h"
#include "support/WindowActivation.h"

using namespace real_input;

namespace {

enum class Path {
    SettingsOk,
    SettingsCancel,
    SettingsTitleClose,
    FailedOkBoxThenCancel,
    AboutButton,
    AboutTitleClose,
    CountdownClicked,
    CountdownRunsOut,
    ResetBoxCancel,
    QuitBoxCancel,
    ErrorBoxAtNextGame,
    ErrorBoxAtTimeOut,
};

QAction* command(Tfrmmain* board, const char* name) {
    return child<QAction>(board, name);
}

int pointsA(Tfrmmain* board) {
    return child<QWidget>(board, "s1")->property("text").toInt();
}

// The config.ini the board saves to becomes a folder: every save fails.
void makeSavesFail(const BoardHome& home) {
    QFile::remove(home.configPath());
    QDir().mkpath(home.configPath());
}

// The X window that shows at `point` of the screen, as the server stacks
// them: a top-level window, or the window manager's frame around one.
QString windowShownAt(QPoint point) {
    const QString out =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
             QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("WINDOW=")))
            return line.mid(7);
    }
    return {};
}

// How many pixels of the screen's `area` differ from what the board draws
// there: a panel in front of the board shows as a difference.
int pixelsNotTheBoards(QWidget* board, QRect area) {
    const QImage shown = board->screen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = board->grab(QRect(board->mapFromGlobal(area.topLeft()), area.size()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size())
        return area.width() * area.height();
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            differ += shown.pixel(x, y) != drawn.pixel(x, y);
    }
    return differ;
}

// Whether `window` is what shows at `point`: no other window covers it there.
bool showsAt(const QWidget* window, QPoint point) {
    const QString shown = windowShownAt(point);
    if (shown.isEmpty())
        return false;
    if (shown.toULongLong() == window->winId())
        return true;
    // A frame lists the window it holds among its children.
    const QString children = run(QStringLiteral("xwininfo"),
                                 {QStringLiteral("-id"), shown, QStringLiteral("-children")});
    return children.contains(QStringLiteral("0x%1 ").arg(window->winId(), 0, 16));
}

}  // namespace

class TestFocusPaths : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shortcutReachesTheBoardAfter_data();
    void shortcutReachesTheBoardAfter();
    void noPanelOverTheBoard_data();
    void noPanelOverTheBoard();
    void boardStaysOneNativeWindow();

private:
    // The settings window is up with the keyboard.
    bool openSettings(Tfrmmain* board, KeyLog& log);
    // The settings window's OK fails; its box is answered with Return.
    void failedOk(Tfrmmain* board, const BoardHome& home, KeyLog& log);
    // Ends an open countdown with a click on its number.
    void endCountdownByClick(Tfrmmain* board);
};

void TestFocusPaths::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY2(!qEnvironmentVariable("SESSION_KIND").isEmpty(),
             "run me through tests/x11/session.sh");
}

void TestFocusPaths::shortcutReachesTheBoardAfter_data() {
    QTest::addColumn<Path>("path");
    QTest::addColumn<bool>("needsTitleBar");
    QTest::newRow("settings OK") << Path::SettingsOk << false;
    QTest::newRow("settings Cancel") << Path::SettingsCancel << false;
    QTest::newRow("settings closed by the window manager") << Path::SettingsTitleClose << true;
    QTest::newRow("failed OK, its box, then Cancel") << Path::FailedOkBoxThenCancel << false;
    QTest::newRow("about closed by its button") << Path::AboutButton << false;
    QTest::newRow("about closed by the window manager") << Path::AboutTitleClose << true;
    QTest::newRow("countdown ended by a click") << Path::CountdownClicked << false;
    QTest::newRow("countdown ran out") << Path::CountdownRunsOut << false;
    QTest::newRow("reset box cancelled") << Path::ResetBoxCancel << false;
    QTest::newRow("quit box cancelled") << Path::QuitBoxCancel << false;
    QTest::newRow("error box at next game, no rest after it") << Path::ErrorBoxAtNextGame << false;
    QTest::newRow("error box at a T click, no time-out after it")
        << Path::ErrorBoxAtTimeOut << false;
}

bool TestFocusPaths::openSettings(Tfrmmain* board, KeyLog& log) {
    command(board, "Action_set")->trigger();
    auto* settings = child<QWidget>(board, "frm_set");
    return settings != nullptr && QTest::qWaitForWindowActive(settings) &&
           keyboardOn(log, settings->windowHandle());
}

void TestFocusPaths::failedOk(Tfrmmain* board, const BoardHome& home, KeyLog& log) {
    auto* settings = child<QWidget>(board, "frm_set");
    auto* edit = settings->findChildren<QLineEdit*>().value(0);
    QVERIFY(edit != nullptr);
    edit->setText(QStringLiteral("edited, not saved"));
    makeSavesFail(home);
    bool answered = false;
    answerBoxWithKey(QStringLiteral("Return"), &answered);
    QVERIFY(clickOn(child<QPushButton>(settings, "btn_ok")));
    QTRY_VERIFY2(answered, "the error box never held the keyboard");
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);

    // The window stays up, in front of the board, with the edits and the
    // keyboard, for another try.
    QVERIFY(settings->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("edited, not saved"));
    if (!isWayland()) {
        const QPoint centre = settings->mapToGlobal(settings->rect().center());
        QTRY_VERIFY2(showsAt(settings, centre), "the settings window is hidden");
    }
    QVERIFY2(keyboardOn(log, settings->windowHandle()), "the settings window lost the keyboard");
}

void TestFocusPaths::endCountdownByClick(Tfrmmain* board) {
    auto* countdown = child<QWidget>(board, "frm_timer");
    QVERIFY(countdown != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(countdown));
    QVERIFY(clickOn(child<QWidget>(countdown, "timer")));
    QTRY_VERIFY(!countdown->isVisible());
}

void TestFocusPaths::shortcutReachesTheBoardAfter() {
    QFETCH(Path, path);
    QFETCH(bool, needsTitleBar);
    if (needsTitleBar && !real_input::underOpenbox())
        QSKIP("no window manager closes windows here");
    // A click Qt Test makes on a Wayland window never passes the compositor,
    // which then keeps its keyboard focus where the click did not move it.
    const bool byKeysAlone = path == Path::CountdownRunsOut || path == Path::ResetBoxCancel ||
                             path == Path::QuitBoxCancel;
    if (isWayland() && !byKeysAlone)
        QSKIP("the path needs a real click, which reaches only X windows");

    BoardHome home;
    // Ten points for side A, so one more wins the game. A countdown that
    // should run out runs for two seconds; the others wait for their click.
    const int seconds = path == Path::CountdownRunsOut ? 2 : 60;
    home.writeConfig({QStringLiteral("Score1=10"), QStringLiteral("PauseSeconds=%1").arg(seconds),
                      QStringLiteral("RestSeconds=%1").arg(seconds)});
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    KeyLog log;
    QVERIFY2(keyboardOn(log, board->windowHandle()), "the keyboard never reached the board");

    switch (path) {
        case Path::SettingsOk:
        case Path::SettingsCancel:
        case Path::SettingsTitleClose: {
            QVERIFY(openSettings(board.get(), log));
            auto* settings = child<QWidget>(board.get(), "frm_set");
            if (path == Path::SettingsTitleClose)
                QVERIFY(typeKeys(QStringLiteral("alt+F4")));
            else
                QVERIFY(clickOn(child<QPushButton>(
                    settings, path == Path::SettingsOk ? "btn_ok" : "btn_back")));
            QTRY_VERIFY(!settings->isVisible());
            break;
        }
        case Path::FailedOkBoxThenCancel: {
            QVERIFY(openSettings(board.get(), log));
            failedOk(board.get(), home, log);
            if (QTest::currentTestFailed())
                return;
            auto* settings = child<QWidget>(board.get(), "frm_set");
            QVERIFY(clickOn(child<QPushButton>(settings, "btn_back")));
            QTRY_VERIFY(!settings->isVisible());
            break;
        }
        case Path::AboutButton:
        case Path::AboutTitleClose: {
            command(board.get(), "Action_about")->trigger();
            auto* about = child<QWidget>(board.get(), "frm_info");
            QVERIFY(QTest::qWaitForWindowActive(about));
            QVERIFY(keyboardOn(log, about->windowHandle()));
            if (path == Path::AboutTitleClose)
                QVERIFY(typeKeys(QStringLiteral("alt+F4")));
            else
                QVERIFY(clickOn(child<QWidget>(about, "Button1")));
            QTRY_VERIFY(!about->isVisible());
            break;
        }
        case Path::CountdownClicked:
            QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("ctrl+alt+z")));
            endCountdownByClick(board.get());
            break;
        case Path::CountdownRunsOut: {
            QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("ctrl+alt+z")));
            auto* countdown = child<QWidget>(board.get(), "frm_timer");
            QVERIFY(countdown != nullptr);
            QTRY_VERIFY(countdown->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(!countdown->isVisible(), 6000);
            break;
        }
        case Path::ResetBoxCancel:
        case Path::QuitBoxCancel: {
            bool answered = false;
            whenBoxUp(
                [](QMessageBox* box) {
                    return isWayland() ? typeKeys(QStringLiteral("Escape"))
                                       : clickOn(box->button(QMessageBox::Cancel));
                },
                &answered);
            if (path == Path::ResetBoxCancel)
                QVERIFY(typeKeys(QStringLiteral("ctrl+alt+r")));
            else
                QTimer::singleShot(0, command(board.get(), "Action_quit"), &QAction::trigger);
            QTRY_VERIFY2(answered, "the box never held the keyboard");
            QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
            QCOMPARE(pointsA(board.get()), 10);  // Cancel reset nothing
            break;
        }
        case Path::ErrorBoxAtNextGame:
        case Path::ErrorBoxAtTimeOut: {
            makeSavesFail(home);
            bool answered = false;
            answerBoxWithKey(QStringLiteral("Return"), &answered);
            if (path == Path::ErrorBoxAtNextGame) {
                QVERIFY(typeInto(log, board->windowHandle(), QStringLiteral("ctrl+a")));
                QVERIFY(typeKeys(QStringLiteral("ctrl+j")));
            } else {
                QVERIFY(clickOn(child<QWidget>(board.get(), "T1")));
            }
            QTRY_VERIFY2(answered, "the error box never held the keyboard");
            QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
            // The failed save ended the command: no rest, no time-out after
            // the box, and the keyboard is back on the board at once.
            QTest::qWait(300);
            QVERIFY(board->findChild<QWidget*>(QStringLiteral("frm_timer")) == nullptr);
            break;
        }
    }
    if (QTest::currentTestFailed())
        return;

    QVERIFY2(keyboardOn(log, board->windowHandle()), "the keyboard went nowhere");
    const int before = pointsA(board.get());
    // The point counted is what proves the shortcut reached the board.
    QVERIFY(typeKeys(QStringLiteral("ctrl+a")));
    QTRY_COMPARE(pointsA(board.get()), before + 1);
}

void TestFocusPaths::noPanelOverTheBoard_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("settings window active") << "settings";
    QTest::newRow("about window active") << "about";
    QTest::newRow("reset box up") << "box";
    QTest::newRow("settings window's box up") << "settings box";
}

void TestFocusPaths::noPanelOverTheBoard() {
    QFETCH(QString, window);
    if (isWayland())
        QSKIP("a Wayland client cannot read the screen");
    BoardHome home;
    auto board = home.makeBoard();
    QVERIFY(showAndWaitActive(board.get()));
    const QScreen* screen = board->screen();
    // Where the panel is: the part of the screen outside the work area.
    QRect panel;
    for (QRect part : QRegion(screen->geometry()).subtracted(screen->availableGeometry()))
        panel = panel.united(part);
    if (panel.isEmpty())
        QSKIP("no panel on this desk");
    QCOMPARE(pixelsNotTheBoards(board.get(), panel), 0);

    int covered = -1;
    if (window.endsWith(QLatin1String("box"))) {
        bool looked = false;
        whenBoxUp(
            [&](QMessageBox* box) {
                QTest::qWait(300);  // the window manager restacks a moment later
                covered = pixelsNotTheBoards(board.get(), panel);
                box->reject();
                return true;
            },
            &looked);
        if (window == QLatin1String("box")) {
            QTimer::singleShot(0, command(board.get(), "Action_reset"), &QAction::trigger);
        } else {
            KeyLog log;
            QVERIFY(openSettings(board.get(), log));
            makeSavesFail(home);
            QTimer::singleShot(0, child<QPushButton>(board.get(), "btn_ok"), &QPushButton::click);
        }
        QTRY_VERIFY(looked);
    } else {
        command(board.get(), window == QLatin1String("settings") ? "Action_set" : "Action_about")
            ->trigger();
        auto* shown = child<QWidget>(board.get(),
                                     window == QLatin1String("settings") ? "frm_set" : "frm_info");
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QTest::qWait(300);  // the window manager restacks a moment later
        covered = pixelsNotTheBoards(board.get(), panel);
    }
    QVERIFY2(covered == 0, qPrintable(QStringLiteral("%1 of %2 pixels of the panel's place show "
                                                     "something else than the board")
                                          .arg(covered)
                                          .arg(panel.width() * panel.height())));
}

// The board's controls draw into the board's own window: opening its other
// windows gives none of them a native window of its own.
void TestFocusPaths::boardStaysOneNativeWindow() {
    if (isWayland())
        QSKIP("X11 windows only");
    BoardHome home;
    auto board = home.makeBoard();
    board->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.get()));
    for (const char* name : {"Action_set", "Action_about", "Action_pause1"}) {
        command(board.get(), name)->trigger();
        QCoreApplication::processEvents();
        const QString tree = run(
            QStringLiteral("xwininfo"),
            {QStringLiteral("-id"), QString::number(board->winId()), QStringLiteral("-children")});
        QVERIFY2(tree.contains(QLatin1String(" 0 children")), qPrintable(name + tree));
    }
}

QTEST_MAIN(TestFocusPaths)
#include "tst_focus_paths.moc"

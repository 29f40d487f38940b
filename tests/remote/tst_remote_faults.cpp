// The remote switch against what goes wrong around it: off means no socket
// and nothing in the file; a port in use is said in the window and leaves
// the board as it was; a failed save leaves the switch as it was; a restart
// brings the switch and the paired devices back.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "RemoteBoard.h"
#include "support/BoardParts.h"
#include "support/ModalAnswer.h"
#include "ui/UntRemote/UntRemote.h"

using namespace remote_test;

namespace {

// Counts by the links in /proc/self/fd, so it works on Linux only: a socket's link reads like
// "socket:[123]". Such a target is no real file, so Qt lists the entry only with QDir::System. The
// process may hold sockets of its own, so compare two counts rather than expect 0.
int openSockets() {
    int sockets = 0;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System))
        sockets += fd.symLinkTarget().contains(QLatin1String("socket:")) ? 1 : 0;
    return sockets;
}

// Finds the window among the board's children, so it gives null if the action made none. The
// caller must not delete it.
Tfrm_remote* openRemoteWindow(Tfrmmain& board) {
    parts::Action_remote(board)->trigger();
    return board.findChild<Tfrm_remote*>();
}

// With a plain file in the folder's place, neither a write below that path nor making the folder
// anew can succeed. The old content waits under ".gone" for giveDocumentsBack.
void takeDocumentsAway(const BoardHome& home) {
    QVERIFY(QDir().rename(home.documents(), home.documents() + ".gone"));
    QFile blocker(home.documents());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

// The file has to go first, as the folder can't be renamed onto a name still in use.
void giveDocumentsBack(const BoardHome& home) {
    QVERIFY(QFile::remove(home.documents()));
    QVERIFY(QDir().rename(home.documents() + ".gone", home.documents()));
}

}  // namespace

class TestRemoteFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void offOpensNothingAndWritesNothing();
    void portInUse();
    void failedSaveLeavesTheSwitch();
    void restartBringsItBack();
    void windowShowsWhatIsOpen();
};

void TestRemoteFaults::offOpensNothingAndWritesNothing() {
    BoardHome home;
    home.writeConfig({QStringLiteral("name1=张三"), QStringLiteral("Score1=3")});
    // Taken before the board is made, so a socket opened by the board or by its link would show.
    const int before = openSockets();
    auto board = home.makeBoard();
    auto* link = new RemoteLink(*board);
    QVERIFY(link->server() == nullptr);
    QCOMPARE(openSockets(), before);
    openRemoteWindow(*board);
    // Flushed first, so a missing [Remote] means that nothing was waiting to be written, not that
    // the write was still to come.
    QVERIFY(BoardProbe::flushStore(*board).ok());
    QVERIFY(!home.bytes().contains("[Remote]"));
    QVERIFY(home.bytes().startsWith("\xEF\xBB\xBF[SYS]\r\nname1=张三\r\nScore1=3\r\n"));
}

void TestRemoteFaults::portInUse() {
    RemoteBoard r(0, false);
    net::io_context io;
    // Takes the port before the switch is tried. RemoteBoard started with the switch off, so
    // nothing of its own listens there.
    tcp::acceptor holder(io, {tcp::v4(), r.port});
    const QByteArray file = r.home.bytes();
    Tfrm_remote* window = openRemoteWindow(*r.board);
    QVERIFY(window != nullptr);
    r.link->setSwitch(true);
    QVERIFY(r.link->server() == nullptr);
    auto* problem = window->findChild<QLabel*>(QStringLiteral("lbl_problem"));
    QVERIFY(problem->text().contains(QStringLiteral("已被其他程序占用")));
    QVERIFY(problem->text().contains(QString::number(r.port)));
    QVERIFY(!window->findChild<QCheckBox*>(QStringLiteral("chk_on"))->isChecked());
    QCOMPARE(r.home.bytes(), file);
    // The board is unaffected.
    window->hide();
    // The remote window had the focus, and keys reach the board only while it is active.
    QVERIFY(activateAndWait(r.board.get()));
    QTest::keyClick(r.board.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(r.match().S_A(), 1);
    // The port freed, the switch works.
    holder.close();
    r.link->setSwitch(true);
    QVERIFY(r.link->server() != nullptr);
    QVERIFY(problem->isHidden());
    QCOMPARE(r.home.value("Enabled"), QStringLiteral("1"));
}

void TestRemoteFaults::failedSaveLeavesTheSwitch() {
    BoardHome home;
    home.writeConfig({QStringLiteral("name1=张三")});
    auto board = home.makeBoard();
    auto* link = new RemoteLink(*board);
    Tfrm_remote* window = openRemoteWindow(*board);
    takeDocumentsAway(home);
    {
        // Answers the message box that setSwitch brings up, which would otherwise wait for a
        // click. The count of 1 also shows that the failure was told once, not twice.
        ModalCloser closer(QMessageBox::Ok);
        link->setSwitch(true);
        QCOMPARE(closer.count(), 1);
    }
    QVERIFY(link->server() == nullptr);
    QVERIFY(!window->findChild<QCheckBox*>(QStringLiteral("chk_on"))->isChecked());
    QVERIFY(!board->remoteSettings().enabled);
    // Nothing of it reaches the file with a later save either.
    giveDocumentsBack(home);
    // With the folder back this save succeeds, so a switch value still kept in memory would now
    // land in the file.
    QVERIFY(BoardProbe::flushStore(*board).ok());
    QVERIFY(!home.bytes().contains("[Remote]"));
}

void TestRemoteFaults::restartBringsItBack() {
    RemoteBoard r(0, false);
    r.link->setSwitch(true);
    QVERIFY(r.link->server() != nullptr);
    const Reply paired =
        ask(r.port,
            post(r.port, "/api/pair", R"({"pin":"123456","name":"裁判手机"})", originOf(r.port)));
    QCOMPARE(paired.status, 200);
    // 11 is the length of "sb_session=", so `at` is where the value starts: "sb_session=ab12;
    // Path=/" gives "ab12".
    const std::size_t at = paired.head.find("sb_session=") + 11;
    const std::string cookie = paired.head.substr(at, paired.head.find(';', at) - at);
    const std::string token = r.link->makeToken().toStdString();
    QVERIFY(!token.empty());
    // The file keeps hashes, never the tokens.
    QVERIFY(!r.home.bytes().contains(QByteArray::fromStdString(cookie)));
    QVERIFY(!r.home.bytes().contains(QByteArray::fromStdString(token)));

    // The old board goes first, and its link with it, which frees the port for the new one. The
    // home stays, so start() reads the file the old board left.
    r.board.reset();
    r.start();
    QVERIFY(r.link->server() != nullptr);
    // Both requests use what was handed out before the restart, not r.token, which start() has
    // just replaced. Each reads the version anew, because the first point moves it.
    const Reply byCookie =
        ask(r.port,
            post(r.port, "/api/command", R"({"command":"pointA","version":)" + r.version() + "}",
                 "Cookie: sb_session=" + cookie + "\r\n" + originOf(r.port)));
    QCOMPARE(byCookie.status, 200);
    const Reply byToken = ask(r.port, post(r.port, "/api/command",
                                           R"({"command":"pointB","version":)" + r.version() + "}",
                                           "Authorization: Bearer " + token + "\r\n"));
    QCOMPARE(byToken.status, 200);
    QCOMPARE(r.match().S_A(), 1);
    QCOMPARE(r.match().S_B(), 1);
    const auto devices = r.link->server()->access().devices();
    QVERIFY(std::any_of(devices.begin(), devices.end(), [](const remote::Device& d) {
        return d.name == QStringLiteral("裁判手机");
    }));

    // Off, and after a restart it stays off.
    r.link->setSwitch(false);
    QVERIFY(r.link->server() == nullptr);
    // The same restart with the switch off: the file must now hold the off state, not the earlier
    // on.
    r.board.reset();
    r.start();
    QVERIFY(r.link->server() == nullptr);
}

void TestRemoteFaults::windowShowsWhatIsOpen() {
    RemoteBoard r(0, false);
    Tfrm_remote* window = openRemoteWindow(*r.board);
    QCOMPARE(window->windowTitle(), QStringLiteral("远程控制"));
    auto* open = window->findChild<QLabel*>(QStringLiteral("lbl_open"));
    QVERIFY(open->text().startsWith(QStringLiteral("已关闭")));
    window->findChild<QCheckBox*>(QStringLiteral("chk_on"))->click();
    QVERIFY(r.link->server() != nullptr);
    QVERIFY(open->text().startsWith(QStringLiteral("已开启")));
    auto* pin = window->findChild<QLabel*>(QStringLiteral("lbl_pin"));
    QCOMPARE(pin->text(), QStringLiteral("配对码：123456"));
    window->findChild<QPushButton*>(QStringLiteral("btn_pin"))->click();
    QVERIFY(pin->text() != QStringLiteral("配对码：123456"));
    // Four characters of label, the full-width colon included, and six digits.
    QCOMPARE(pin->text().size(), 4 + 6);
    window->findChild<QPushButton*>(QStringLiteral("btn_token"))->click();
    auto* token = window->findChild<QLineEdit*>(QStringLiteral("edt_token"));
    QCOMPARE(token->text().size(), 64);
    // The file's entry starts with the token's hash, 64 characters long, and the token itself is
    // only in the window.
    QCOMPARE(r.home.value("Device1").left(64), remote::hashToken(token->text().toStdString()));
    // Shown once: gone when the window hides.
    window->hide();
    QVERIFY(token->text().isEmpty());
}

// The test class is declared in this .cpp, so moc's output for it has to be included below.
QTEST_MAIN(TestRemoteFaults)
#include "tst_remote_faults.moc"

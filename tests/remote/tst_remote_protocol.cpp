// The server, one request at a time: every row checks the answer and that
// nothing changed on the board or in its file; then the commands that do
// change it, the push channel, the caps on guessing the PIN and on
// connections, and clients that are slow or never read.
#include <sys/socket.h>
#include <QMessageBox>
#include <QtTest>
#include <boost/beast/http.hpp>

#include "RemoteBoard.h"
#include "support/ModalAnswer.h"
#include "ui/UntSet/UntSet.h"

using namespace remote_test;
namespace websocket = boost::beast::websocket;

namespace {

// Goes on searching behind the text just put in, so a replacement that contains `what` is not
// replaced again and the loop ends. For "a{x}b{x}" with "7" for "{x}": found at 1, giving
// "a7b{x}", then searched from 2 and found at 3, giving "a7b7". An empty `what` would be found
// without end.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Pairs through the phone page's request; the session cookie's value.
std::string pairSession(RemoteBoard& r) {
    const Reply reply =
        ask(r.port,
            post(r.port, "/api/pair", R"({"pin":"123456","name":"测试手机"})", originOf(r.port)));
    // An empty string stands for a refused pairing; callers that go on to rely on the session
    // check for it.
    if (reply.status != 200)
        return {};
    const std::size_t at = reply.head.find("sb_session=");
    // The second argument is a length, so the start is taken off again. With "sb_session=" at 40
    // and the ";" at 61, the value starts at 51 and has 61 - 40 - 11 = 10 characters.
    return reply.head.substr(at + 11, reply.head.find(';', at) - at - 11);
}

// What a refused request must leave alone. The defaulted comparison covers each field, so one
// added here is checked by the tests without further work.
struct Snapshot {
    int a, b, game;
    std::uint64_t version;
    QByteArray file;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(RemoteBoard& r) {
    // The wait also turns the event loop, so a late effect of a request gets its chance to show
    // before the values are read.
    QTest::qWait(80);  // the link's watch has looked again
    return {r.match().S_A(), r.match().S_B(), r.match().cur_Game(), r.link->state().version,
            r.home.bytes()};
}

// A WebSocket client of the push channel on its own thread: the messages it
// got, as they come.
class LiveClient {
public:
    // Runs blocking calls on a thread of its own, because the test's thread has to keep the
    // board's event loop turning. The calls throw on failure; the catch then ends the thread
    // quietly, and a test notices only that the expected messages don't come.
    explicit LiveClient(std::uint16_t port) {
        m_thread = std::thread([this, port] {
            try {
                net::io_context io;
                websocket::stream<tcp::socket> ws(io);
                ws.next_layer().connect({net::ip::make_address("127.0.0.1"), port});
                // Stored before the handshake, so the destructor can also break off a handshake
                // that gets no answer.
                m_fd = ws.next_layer().native_handle();
                ws.handshake("127.0.0.1:" + std::to_string(port), "/api/live");
                for (;;) {
                    // A new buffer for each message, since read() appends to what the buffer
                    // already holds.
                    boost::beast::flat_buffer buffer;
                    // Read without the lock, which is taken only to store the message. Otherwise
                    // messages() would hang in the test's thread until the next push.
                    ws.read(buffer);
                    std::lock_guard lock(m_mutex);
                    m_messages.push_back(boost::beast::buffers_to_string(buffer.data()));
                    if (m_stop)
                        return;
                }
            } catch (const std::exception&) {
            }
        });
    }
    // The order matters: set the flag, wake the thread, then join it. Without the shutdown, join()
    // would wait for a push that may never come; without the join, destroying a running
    // std::thread would end the program.
    ~LiveClient() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        // Ends a read that waits for the next message.
        if (m_fd >= 0)
            ::shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
    }
    // Returns a copy made under the lock, so the caller can index it while the thread adds more.
    std::vector<std::string> messages() {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_messages;
    bool m_stop = false;
    // Written by the client's thread and read by the destructor without the mutex, hence atomic.
    // It is -1 until the connection stands.
    std::atomic<int> m_fd{-1};
    std::thread m_thread;
};

}  // namespace

// Each test makes its own RemoteBoard, with its own home and port, so the tests share no score,
// device or PIN count and can run alone or in another order.
class TestRemoteProtocol : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void refused_data();
    void refused();
    void commandsRunOnTheBoard();
    void blockedWhileCovered();
    void failedSaveReachesTheDevice();
    void pushChannel();
    void pinGuessingFromOneAddress();
    void pinGuessingFromEverywhere();
    void newPinUnpairs();
    void slowClientIsClosed();
    void connectionCaps();
    void pushClientThatNeverReads();
};

// Qt Test calls this first and then runs refused() once for each row. The words in braces stand
// for values that exist only once a board runs, such as its port and version; refused() fills them
// in.
void TestRemoteProtocol::refused_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");  // the answer holds this

    const QByteArray cookie = "Cookie: sb_session={cookie}\r\n";
    const QByteArray origin = "Origin: http://127.0.0.1:{port}\r\n";
    // Adds neither cookie, token nor Origin by itself, so each row's `headers` shows all that the
    // request has to prove itself with.
    auto postWith = [](const QByteArray& headers, const QByteArray& body) {
        return "POST /api/command HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nConnection: close\r\n" +
               headers + "Content-Length: {length}\r\n\r\n" + body;
    };
    // A known command with the current version, so rows that use it can be refused only for their
    // headers.
    const QByteArray point = R"({"command":"pointA","version":{version}})";
    // Carries a valid session, so the method alone is what gets it refused.
    QTest::newRow("GET to the command path")
        << "127.0.0.1"
        << "GET /api/command?command=pointA HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n" + cookie +
               "Connection: close\r\n\r\n"
        << 405 << QByteArray("method not allowed");
    QTest::newRow("GET to the pairing path")
        << "127.0.0.1"
        << QByteArray(
               "GET /api/pair?pin=123456 HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
               "Connection: close\r\n\r\n")
        << 405 << QByteArray("method not allowed");
    QTest::newRow("no session") << "127.0.0.1" << postWith(origin, point) << 401
                                << QByteArray("unauthenticated");
    QTest::newRow("a session the board never gave")
        << "127.0.0.1" << postWith(origin + "Cookie: sb_session=00ff\r\n", point) << 401
        << QByteArray("unauthenticated");
    QTest::newRow("an unknown device token")
        << "127.0.0.1" << postWith("Authorization: Bearer 1234\r\n", point) << 401
        << QByteArray("unauthenticated");
    // A session cookie counts only together with this server's own Origin. The same cookie with
    // the right Origin passes this check in later rows, such as "stale version".
    QTest::newRow("session without Origin")
        << "127.0.0.1" << postWith(cookie, point) << 403 << QByteArray("bad origin");
    QTest::newRow("Origin of another site")
        << "127.0.0.1" << postWith(cookie + "Origin: http://evil.example\r\n", point) << 403
        << QByteArray("bad origin");
    // Same host, other port: the port has to match as well, not just the address.
    QTest::newRow("Origin of this host on another port")
        << "127.0.0.1" << postWith(cookie + "Origin: http://127.0.0.1:{otherport}\r\n", point)
        << 403 << QByteArray("bad origin");
    QTest::newRow("Origin over https")
        << "127.0.0.1" << postWith(cookie + "Origin: https://127.0.0.1:{port}\r\n", point) << 403
        << QByteArray("bad origin");
    // A device token needs no Origin, as RemoteBoard::command sends none and is accepted. If one
    // is sent, though, it must be right.
    QTest::newRow("token with a wrong Origin")
        << "127.0.0.1" << postWith("Authorization: Bearer {token}\r\nOrigin: http://x\r\n", point)
        << 403 << QByteArray("bad origin");
    // The 409 answer carries the board's state, so the device can catch up without asking again.
    QTest::newRow("stale version")
        << "127.0.0.1"
        << postWith(cookie + origin, R"({"command":"pointA","version":{oldversion}})") << 409
        << QByteArray(R"("ok":false,"state":{"A")");
    // The version must be equal, not merely recent enough: one above the current is as stale as
    // one below.
    QTest::newRow("a version from the future")
        << "127.0.0.1"
        << postWith("Authorization: Bearer {token}\r\n",
                    R"({"command":"pointA","version":{nextversion}})")
        << 409 << QByteArray(R"("error":"stale")");
    QTest::newRow("unknown command")
        << "127.0.0.1" << postWith(cookie + origin, R"({"command":"pointC","version":{version}})")
        << 404 << QByteArray("unknown command");
    // These get the same answer as a made-up name like pointC, even with a valid token.
    for (const char* name : {"reset", "settings", "quit"}) {
        QTest::newRow(qPrintable(QStringLiteral("no %1 from afar").arg(name)))
            << "127.0.0.1"
            << postWith("Authorization: Bearer {token}\r\n",
                        R"({"command":")" + QByteArray(name) + R"(","version":{version}})")
            << 404 << QByteArray("unknown command");
    }
    QTest::newRow("bad JSON") << "127.0.0.1"
                              << postWith(cookie + origin, R"({"command":"pointA","version":)")
                              << 400 << QByteArray("bad request");
    QTest::newRow("version as text")
        << "127.0.0.1" << postWith(cookie + origin, R"({"command":"pointA","version":"1"})") << 400
        << QByteArray("bad request");
    QTest::newRow("JSON that is no object")
        << "127.0.0.1" << postWith("Authorization: Bearer {token}\r\n", "[1,2]") << 400
        << QByteArray("bad request");
    // 8300 filler bytes are over 8 KiB (8192) by themselves, whatever the other headers add.
    // Session, Origin and body are all good, so only the size is wrong.
    QTest::newRow("headers over 8 KiB")
        << "127.0.0.1"
        << postWith(cookie + origin + "X-Fill: " + QByteArray(8300, 'a') + "\r\n", point) << 413
        << QByteArray("too large");
    // 4200 filler bytes pass 4 KiB (4096). The JSON is complete and the command known, so again
    // only the size can be the reason.
    QTest::newRow("body over 4 KiB")
        << "127.0.0.1"
        << postWith(cookie + origin, R"({"command":"pointA","version":{version},"x":")" +
                                         QByteArray(4200, 'b') + "\"}")
        << 413 << QByteArray("too large");
    QTest::newRow("not HTTP") << "127.0.0.1" << QByteArray("HELLO\r\n\r\n") << 400
                              << QByteArray("bad request");
    // %2e is a dot and %2f a slash, so the climb out of the folder is tried both plain and
    // encoded. The raw client sends the path just as written, where a browser would tidy it first.
    for (const char* path :
         {"/../config.ini", "/%2e%2e/config.ini", "/..%2fconfig.ini", "/remote/web/../../x",
          "//etc/passwd", "/index.html/..", "/Documents/config.ini", "/web/live.js"}) {
        QTest::newRow(qPrintable(QStringLiteral("path %1").arg(path)))
            << "127.0.0.1"
            << "GET " + QByteArray(path) +
                   " HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nConnection: close\r\n\r\n"
            << 404 << QByteArray("not found");
    }
    // The PIN is right, so only the missing Origin can be the reason. The body stands in the row
    // itself and has 27 bytes, which refused() puts in for {length}.
    QTest::newRow("pairing without Origin")
        << "127.0.0.1"
        << QByteArray(
               "POST /api/pair HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nConnection: "
               "close\r\nContent-Length: {length}\r\n\r\n{\"pin\":\"123456\",\"name\":\"x\"}")
        << 403 << QByteArray("bad origin");
    QTest::newRow("pairing from another port")
        << "127.0.0.1"
        << QByteArray(
               "POST /api/pair HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nOrigin: "
               "http://127.0.0.1:{otherport}\r\nConnection: close\r\nContent-Length: "
               "{length}\r\n\r\n{\"pin\":\"123456\",\"name\":\"x\"}")
        << 403 << QByteArray("bad origin");
}

// Runs one row on a fresh board that has a paired phone and a device token, so rows can use
// either.
void TestRemoteProtocol::refused() {
    QFETCH(QString, from);
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    RemoteBoard r;
    QVERIFY(r.link->server() != nullptr);
    const std::string cookie = pairSession(r);
    QVERIFY(!cookie.empty());
    // Taken after pairing, which adds a device and so may change the file by itself.
    const Snapshot before = snapshot(r);
    std::string raw = request.toStdString();
    // The order of these replacements is free, since "{port}" with its brace does not occur inside
    // "{otherport}". Only {length} has to wait until the others are done.
    raw = replaced(raw, "{otherport}", std::to_string(r.port + 1));
    raw = replaced(raw, "{port}", std::to_string(r.port));
    raw = replaced(raw, "{cookie}", cookie);
    raw = replaced(raw, "{token}", r.token);
    raw = replaced(raw, "{oldversion}", std::to_string(r.link->state().version - 1));
    raw = replaced(raw, "{nextversion}", std::to_string(r.link->state().version + 1));
    raw = replaced(raw, "{version}", r.version());
    const std::size_t bodyStart = raw.find("\r\n\r\n") + 4;
    // Last, because the values put into the body change its size. With version 7 the pointA body
    // has 32 bytes; counted with "{version}" still in it, it would come to 40. {length} itself
    // stands in the headers, so filling it in leaves the count right.
    raw = replaced(raw, "{length}", std::to_string(raw.size() - bodyStart));
    const Reply reply = ask(r.port, raw, from.toStdString());
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.body.find(body.toStdString()) != std::string::npos, reply.body.c_str());
    QVERIFY(snapshot(r) == before);
}

void TestRemoteProtocol::commandsRunOnTheBoard() {
    RemoteBoard r;
    const QByteArray file = r.home.bytes();
    const std::uint64_t first = r.link->state().version;
    Reply reply = r.command("pointA");
    QCOMPARE(reply.status, 200);
    QCOMPARE(r.match().S_A(), 1);
    // An accepted point moves the version by exactly one.
    QCOMPARE(r.link->state().version, first + 1);
    QVERIFY(reply.body.find(R"("ok":true)") != std::string::npos);
    QVERIFY(reply.body.find(R"("points":1)") != std::string::npos);
    // The board's own input, as the operator types it, moves the version:
    // a device still on the old one is refused, so the point is not doubled.
    const std::string seen = r.version();
    QTest::keyClick(r.board.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(r.match().S_A(), 2);
    // Built by hand, because RemoteBoard::command would put in the current version and this
    // request needs the old one.
    reply = ask(r.port, post(r.port, "/api/command",
                             R"({"command":"pointA","version":)" + seen + "}", r.bearer()));
    QCOMPARE(reply.status, 409);
    QCOMPARE(r.match().S_A(), 2);
    // Points write nothing.
    QCOMPARE(r.home.bytes(), file);

    struct Step {
        const char* command;
        int status;
    };
    // Undo, server, ends, then the rules refusing: B has 0, the game is
    // not decided.
    for (const Step step :
         {Step{"undoA", 200}, Step{"undoB", 422}, Step{"changeServer", 200},
          Step{"changeEnds", 200}, Step{"nextGame", 422}, Step{"endCountdown", 422}}) {
        // command() reads the version anew each time, so a 422 here comes from the rules and not
        // from a version the step before has moved.
        reply = r.command(step.command);
        QVERIFY2(reply.status == step.status, step.command);
    }
    // A had 2 and undoA took one; none of the later steps, accepted or refused, touched the score.
    QCOMPARE(r.match().S_A(), 1);
    QVERIFY(r.link->state().endsChanged);
    // A game from afar, then next game: saved as the keys save it, and the
    // rest countdown opens.
    while (r.match().S_A() < 11)
        QCOMPARE(r.command("pointA").status, 200);
    // At 11 to 0 the game is decided, so a further point is refused until nextGame.
    QCOMPARE(r.command("pointA").status, 422);
    QCOMPARE(r.command("nextGame").status, 200);
    QCOMPARE(r.match().cur_Game(), 2);
    QCOMPARE(r.home.value("Score_Game1A"), QStringLiteral("11"));
    QVERIFY(r.link->state().countdown.has_value());
    QCOMPARE(r.command("endCountdown").status, 200);
    QVERIFY(!r.link->state().countdown.has_value());
    // A time-out from afar is the marker's click: recorded in the file.
    QCOMPARE(r.command("timeoutB").status, 200);
    QCOMPARE(r.home.value("Pause2"), QStringLiteral("1"));
    QCOMPARE(r.link->state().countdown->side, 'B');
    QCOMPARE(r.command("endCountdown").status, 200);
    // Side B has had its time-out, so the second is refused by the rules (422), even though the
    // first one's countdown has ended.
    reply = r.command("timeoutB");
    QCOMPARE(reply.status, 422);
    QVERIFY(reply.body.find(R"("error":"refused")") != std::string::npos);
}

void TestRemoteProtocol::blockedWhileCovered() {
    RemoteBoard r;
    const Snapshot before = snapshot(r);
    // A box: only its answer reaches the board.
    Reply reply;
    {
        // The callback runs while the box is open, inside the warning() call below, and its ask()
        // turns the event loop from there. A status of 0 means no answer yet, so a second call of
        // the callback sends no second command.
        ModalCloser closer(QMessageBox::Ok, [&](QMessageBox&) {
            if (reply.status == 0)
                reply = r.command("pointA");
        });
        QMessageBox::warning(r.board.get(), QStringLiteral("t"), QStringLiteral("box"));
    }
    QCOMPARE(reply.status, 423);
    QVERIFY(reply.body.find(R"("reason":"box")") != std::string::npos);
    QVERIFY(snapshot(r) == before);
    // The settings window.
    Tfrm_set* settings = BoardProbe::settingsDialog(*r.board);
    // show() rather than exec(), so the test goes on while the window is open.
    settings->show();
    reply = r.command("pointB");
    QCOMPARE(reply.status, 423);
    QVERIFY(reply.body.find(R"("reason":"settings")") != std::string::npos);
    // The settings window comes before the rules: with no countdown open this command would
    // otherwise get 422, as in commandsRunOnTheBoard.
    reply = r.command("endCountdown");
    QCOMPARE(reply.status, 423);
    settings->hide();
    // A countdown: refused but for its end.
    BoardProbe::openCountdown(*r.board, 3);
    QTest::qWait(150);  // the link has seen it: the device's version is current
    reply = r.command("pointA");
    QCOMPARE(reply.status, 423);
    QVERIFY(reply.body.find(R"("reason":"countdown")") != std::string::npos);
    QCOMPARE(r.match().S_A(), 0);
    // The one command let through while a countdown is open. It clears the way, so the point
    // refused a moment ago, sent again for the other outcome, is taken.
    QCOMPARE(r.command("endCountdown").status, 200);
    QCOMPARE(r.command("pointA").status, 200);
}

void TestRemoteProtocol::failedSaveReachesTheDevice() {
    RemoteBoard r;
    // Eleven points decide the game, without which nextGame would be refused by the rules before
    // any save was tried.
    while (r.match().S_B() < 11)
        QCOMPARE(r.command("pointB").status, 200);
    // The folder goes and a file stands in its place: no save can be made.
    QVERIFY(QDir().rename(r.home.documents(), r.home.documents() + ".gone"));
    QFile blocker(r.home.documents());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Has to exist before the command, as the box opens while command() is still waiting for its
    // answer.
    ModalCloser closer(QMessageBox::Ok);
    const Reply reply = r.command("nextGame");
    QCOMPARE(reply.status, 500);
    QVERIFY(reply.body.find(R"("error":"save")") != std::string::npos);
    // The board's own box said the same.
    QCOMPARE(closer.count(), 1);
    // The device is told which file could not be saved, not just that something failed.
    QVERIFY(reply.body.find("config.ini") != std::string::npos);
    // The board keeps the game, as after a failed save from the keys.
    QCOMPARE(r.match().cur_Game(), 2);
}

void TestRemoteProtocol::pushChannel() {
    RemoteBoard r;
    LiveClient client(r.port);
    // The first message comes on connecting, without any change on the board, so a new client
    // knows the state at once.
    QVERIFY(QTest::qWaitFor([&] { return client.messages().size() == 1; }));
    QVERIFY(client.messages()[0].find(R"("points":0)") != std::string::npos);
    // A key on the board reaches the client.
    QTest::keyClick(r.board.get(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([&] { return client.messages().size() == 2; }));
    QVERIFY(client.messages()[1].find(R"("version":)" + r.version()) != std::string::npos);
    // The countdown's seconds are sent without a new version.
    BoardProbe::openCountdown(*r.board, 1);
    // Opening the countdown may move the version itself; the wait lets that happen before the
    // version is noted below.
    QTest::qWait(150);
    const std::string version = R"("version":)" + std::to_string(r.link->state().version);
    // Two messages came before the countdown, so five means at least three since it opened.
    QVERIFY(QTest::qWaitFor([&] { return client.messages().size() >= 5; }, 5000));
    const std::vector<std::string> got = client.messages();
    QVERIFY(got[got.size() - 1].find(version) != std::string::npos);
    QVERIFY(got[got.size() - 2].find(version) != std::string::npos);
    // Same version but different text: what changed lies outside the version, so a ticking
    // countdown does not make a device's next command stale.
    QVERIFY(got.back() != got[got.size() - 2]);
}

void TestRemoteProtocol::pinGuessingFromOneAddress() {
    RemoteBoard r;
    const QByteArray file = r.home.bytes();
    // The loopback address chosen in `from` is what the server sees as the client, so one machine
    // can play several.
    auto tryPin = [&](const std::string& pin, const std::string& from) {
        return ask(
            r.port,
            post(r.port, "/api/pair", R"({"pin":")" + pin + R"(","name":"x"})", originOf(r.port)),
            from);
    };
    for (int i = 0; i < 5; ++i)
        QCOMPARE(tryPin("000000", "127.0.0.2").status, 403);
    // Five wrong tries get 403; from the sixth on the answer is 429, with the seconds to wait.
    const Reply sixth = tryPin("000000", "127.0.0.2");
    QCOMPARE(sixth.status, 429);
    QVERIFY(sixth.body.find(R"("retryAfter":60)") != std::string::npos);
    // Capped for that address, the right PIN too; another address may pair.
    QCOMPARE(tryPin(Pin, "127.0.0.2").status, 429);
    // Checked before the last request, since a successful pairing is kept in the file.
    QCOMPARE(r.home.bytes(), file);
    QCOMPARE(tryPin(Pin, "127.0.0.3").status, 200);
}

void TestRemoteProtocol::pinGuessingFromEverywhere() {
    RemoteBoard r;
    const QByteArray file = r.home.bytes();
    auto tryPin = [&](const std::string& pin, const std::string& from) {
        return ask(
            r.port,
            post(r.port, "/api/pair", R"({"pin":")" + pin + R"(","name":"x"})", originOf(r.port)),
            from);
    };
    // Four from each of five addresses stay under each address's cap.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(tryPin("999999", "127.0.0." + std::to_string(10 + i / 4)).status, 403);
    // This address has not guessed before, so the refusal can only come from the count over all
    // addresses, full after twenty wrong tries.
    QCOMPARE(tryPin("999999", "127.0.0.20").status, 429);
    QCOMPARE(tryPin(Pin, "127.0.0.21").status, 429);
    QCOMPARE(r.home.bytes(), file);
    // The one device is the token that RemoteBoard added at its start; no try has paired another.
    QVERIFY(r.link->server()->access().devices().size() == 1);
}

void TestRemoteProtocol::newPinUnpairs() {
    RemoteBoard r;
    const std::string cookie = pairSession(r);
    const std::string withCookie = "Cookie: sb_session=" + cookie + "\r\n" + originOf(r.port);
    // Reads the version at each call, so the 401 after newPin() is about the session and not about
    // a stale version.
    auto point = [&] {
        return ask(r.port,
                   post(r.port, "/api/command",
                        R"({"command":"pointA","version":)" + r.version() + "}", withCookie));
    };
    QCOMPARE(point().status, 200);
    QCOMPARE(ask(r.port, get(r.port, "/api/session", "Cookie: sb_session=" + cookie + "\r\n")).body,
             std::string(R"({"paired":true})"));
    // A new PIN drops the phones paired with the old one and also the device token, which never
    // used a PIN: the last two checks cover both.
    r.link->newPin();
    QVERIFY(r.home.value("Pin") != QString::fromLatin1(Pin));
    QCOMPARE(r.home.value("Devices"), QStringLiteral("0"));
    QCOMPARE(point().status, 401);
    QCOMPARE(r.command("pointA").status, 401);
}

void TestRemoteProtocol::slowClientIsClosed() {
    // An idle time of 2 s, to keep the test short.
    RemoteBoard r(2000);
    const auto started = std::chrono::steady_clock::now();
    auto future = std::async(std::launch::async, [port = r.port] {
        net::io_context io;
        tcp::socket socket = connectFrom(io, "127.0.0.1", port);
        const std::string request = get(port, "/api/state");
        boost::system::error_code ec;
        // One byte a second: the request is never whole before the idle
        // time runs out.
        for (char c : request) {
            // The error code is kept instead of thrown: once the server has closed, a write may
            // fail, and that is the expected end of the loop.
            net::write(socket, net::buffer(&c, 1), ec);
            if (ec)
                break;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            // Stops as soon as there is something to read, or the socket reports an error, rather
            // than sending on.
            if (socket.available(ec) > 0 || ec)
                break;
        }
        char byte;
        const std::size_t n = socket.read_some(net::buffer(&byte, 1), ec);
        // An answer of any kind would give n = 1 here, so zero bytes with an error means that the
        // server just closed.
        return n == 0 && ec;  // closed without an answer
    });
    // Longer than await's usual 10 s, so a late close shows up in the time checks below rather
    // than as a missing answer.
    QVERIFY(await(future, 20000));
    const auto took = std::chrono::steady_clock::now() - started;
    QVERIFY(took >= std::chrono::milliseconds(1900));
    // The request has over 60 bytes and would take more than a minute at this pace. Closing within
    // 6 s shows that single bytes coming in do not start the 2 s again.
    QVERIFY(took < std::chrono::seconds(6));
    QCOMPARE(r.command("pointA").status, 200);
}

void TestRemoteProtocol::connectionCaps() {
    RemoteBoard r(3000);
    net::io_context io;
    // Declared after `io`, so the sockets are destroyed before the context they belong to; the
    // same holds for `one` below.
    std::vector<tcp::socket> idle;
    // 300 idle connections over ten addresses, 30 each (under the 32 of one
    // address): the first 256 are held, the rest closed at once.
    auto connected = std::async(std::launch::async, [&] {
        for (int i = 0; i < 300; ++i)
            idle.push_back(connectFrom(io, "127.0.0." + std::to_string(2 + i / 30), r.port));
        return true;
    });
    QVERIFY(await(connected));
    QVERIFY(QTest::qWaitFor([&] { return r.link->server()->connections() == 256; }));
    // A moment more, to see that the count stays at 256 and did not just pass through it.
    QTest::qWait(200);
    QCOMPARE(r.link->server()->connections(), 256);
    int refused = 0;
    for (tcp::socket& socket : idle) {
        boost::system::error_code ec;
        // A held connection has nothing to read and would block for good; non-blocking, it returns
        // would_block at once and is not counted. A refused one gives end of file or a reset.
        socket.non_blocking(true);
        char byte;
        socket.read_some(net::buffer(&byte, 1), ec);
        if (ec == net::error::eof || ec == net::error::connection_reset)
            ++refused;
    }
    // 300 - 256 = 44. The connect itself succeeds for these too, so being refused shows only as
    // the close that follows.
    QCOMPARE(refused, 44);
    // While they are held, a new phone is refused too ...
    QCOMPARE(ask(r.port, get(r.port, "/api/state"), "127.0.0.40").status, 0);
    // ... and once the idle ones time out it gets its page.
    QVERIFY(QTest::qWaitFor([&] { return r.link->server()->connections() == 0; }, 8000));
    QCOMPARE(ask(r.port, get(r.port, "/api/state"), "127.0.0.40").status, 200);

    // One address holds at most 32.
    std::vector<tcp::socket> one;
    auto more = std::async(std::launch::async, [&] {
        // One more than the 32 allowed, so the last is closed by the server.
        for (int i = 0; i < 33; ++i)
            one.push_back(connectFrom(io, "127.0.0.50", r.port));
        return true;
    });
    QVERIFY(await(more));
    QVERIFY(QTest::qWaitFor([&] { return r.link->server()->connections() == 32; }));
    QCOMPARE(ask(r.port, get(r.port, "/api/state"), "127.0.0.50").status, 0);
    // Another address is still served, so it was the cap of the one address that refused the
    // request before, not the total.
    QCOMPARE(ask(r.port, get(r.port, "/api/state"), "127.0.0.51").status, 200);
}

void TestRemoteProtocol::pushClientThatNeverReads() {
    RemoteBoard r(2000);
    net::io_context io;
    // Declared out here so the connection stays open after the lambda has returned; closed there,
    // it would be dropped for that and not for its silence.
    tcp::socket stuck(io);
    auto opened = std::async(std::launch::async, [&] {
        stuck = connectFrom(io, "127.0.0.1", r.port);
        // A tiny receive window, so the server's writes back up at once.
        stuck.set_option(net::socket_base::receive_buffer_size(1024));
        // The upgrade is written by hand on a plain socket, because a WebSocket stream that reads
        // would also answer the server's pings.
        const std::string upgrade =
            "GET /api/live HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(r.port) +
            "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
            "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        net::write(stuck, net::buffer(upgrade));
        return true;
    });
    QVERIFY(await(opened));
    QVERIFY(QTest::qWaitFor([&] { return r.link->server()->connections() == 1; }));
    // The board scores on as fast as ever while the client reads nothing.
    QElapsedTimer clock;
    clock.start();
    // Each round takes a point off and gives one. In the first there is none to take, so the score
    // goes 0, 0, 1; later rounds go 1, 0, 1. That leaves 1 after 200 rounds, with the state
    // changing all the while for a client that takes none of it.
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(r.board.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(r.board.get(), Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    QCOMPARE(r.match().S_A(), 1);
    // Dropped: it answers no ping.
    QVERIFY(QTest::qWaitFor([&] { return r.link->server()->connections() == 0; }, 8000));
    // The server still takes commands after dropping the silent client.
    QCOMPARE(r.command("pointB").status, 200);
}

QTEST_MAIN(TestRemoteProtocol)
#include "tst_remote_protocol.moc"

// The board with the remote switch on: key to screen with no push clients
// and with 200 of them (spread over 127.0.0.2 to 127.0.0.11, within the
// per-address cap), key to the last client's message, and the memory an
// idle connection costs.
//   bench_remote [points]
// The clients run on a thread of their own and note when each state
// arrives; a key's message counts once every client has it.
#include "remote/Http.h"  // first: <utility> before Boost's headers

#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <array>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdio>
#include <deque>
#include <thread>

#include "BenchClock.h"
#include "BoardBench.h"
#include "KeyToScreen.h"
#include "app/RemoteLink.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"

namespace {

namespace net = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;
using bench::fail;

constexpr int Clients = 200;

// Resident memory now, not the peak, so that two readings can be subtracted. The second field of
// statm counts pages: with 4096-byte pages, 500 pages give 2000 kB. Returns -1 when the file
// cannot be read.
long residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Binding to port 0 makes the system pick an unused port; the acceptor closes on return, which
// releases it for the server.
std::uint16_t freePort() {
    net::io_context io;
    tcp::acceptor acceptor(io, {tcp::v4(), 0});
    return acceptor.local_endpoint().port();
}

// One push client: the newest version it has and when each arrived.
struct LiveClient {
    explicit LiveClient(net::io_context& io) : ws(io) {}
    websocket::stream<tcp::socket> ws;
    boost::beast::flat_buffer buffer;
    // The client thread writes these two and the main thread reads them, hence the atomics.
    // Arrival times sit in a ring indexed by version modulo 4096, so version 4097 reuses slot 1.
    std::atomic<std::uint64_t> latest{0};
    std::array<std::atomic<std::int64_t>, 4096> arrivals{};
};

// Keeps one read pending per client: each handler starts the next read, and an error ends the
// chain. The client must stay at the same address while reads are pending, since the handler holds
// a reference to it.
void readLoop(LiveClient& c) {
    c.ws.async_read(c.buffer, [&c](boost::beast::error_code ec, std::size_t) {
        if (ec)
            return;
        // Stamped before the text is parsed, so parsing does not count as delivery time.
        const std::int64_t now = bench::nowNs();
        const std::string text = boost::beast::buffers_to_string(c.buffer.data());
        c.buffer.consume(c.buffer.size());
        const std::size_t at = text.find("\"version\":");
        // The key with its quotes and colon is 10 characters long, so the number starts at offset
        // 10; stoull stops at the first character that is not a digit.
        if (at != std::string::npos) {
            const std::uint64_t version = std::stoull(text.substr(at + 10));
            // The arrival is stored before the version is released. A reader that sees the version
            // through an acquire load therefore sees its arrival time too.
            c.arrivals[version % c.arrivals.size()].store(now, std::memory_order_relaxed);
            c.latest.store(version, std::memory_order_release);
        }
        readLoop(c);
    });
}

struct Keyed {
    std::int64_t screen;
    std::int64_t lastClient;  // -1 without clients
};

// Ctrl+A through Qt's key path until s1 is repainted, and with clients
// until every client has the new state; decided games are taken back with
// Ctrl+Shift+A, untimed.
bool keys(Tfrmmain& board, RemoteLink& link, std::deque<LiveClient>* clients, int points,
          QList<std::int64_t>& screen, QList<std::int64_t>& last) {
    for (int i = 0; i < points; ++i) {
        // Taken here because keyToRepaint returns only a duration, while the client arrivals are
        // absolute times on the same clock.
        const std::int64_t start = bench::nowNs();
        const std::int64_t ns =
            bench::keyToRepaint(&board, parts::s1(board), Qt::Key_A, Qt::ControlModifier);
        if (ns < 0)
            return fail("Ctrl+A did not repaint s1");
        screen.append(ns);
        const std::uint64_t version = link.state().version;
        if (clients != nullptr) {
            auto allHave = [&] {
                // A client already past this version counts as having it.
                for (const LiveClient& c : *clients)
                    if (c.latest.load(std::memory_order_acquire) < version)
                        return false;
                return true;
            };
            // Polled without sleeping, so the next key comes as soon as in
            // the run without clients.
            const std::int64_t deadline = bench::nowNs() + 2'000'000'000;
            // The Qt loop keeps turning here while the client thread receives the messages.
            while (!allHave()) {
                QCoreApplication::processEvents();
                if (bench::nowNs() > deadline)
                    return fail("a client never got the new state");
            }
            std::int64_t latest = 0;
            // The slowest client decides the figure: arrivals 3, 5 and 9 ms after the start give 9
            // ms.
            for (const LiveClient& c : *clients)
                latest = std::max(latest, c.arrivals[version % c.arrivals.size()].load());
            last.append(latest - start);
        }
        if (board.IsScoringLocked()) {
            while (BoardProbe::match(board).S_A() > 0)
                bench::keyToRepaint(&board, parts::s1(board), Qt::Key_A,
                                    Qt::ControlModifier | Qt::ShiftModifier);
        }
    }
    return true;
}

void printSpread(const char* name, const QList<std::int64_t>& samples) {
    const bench::Spread spread = bench::spreadOf(samples);
    bench::printFigure(QByteArray(name).append("_median").constData(), spread.median, "ms");
    bench::printFigure(QByteArray(name).append("_p99").constData(), spread.p99, "ms");
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bench_remote"));
    const int points = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    const std::uint16_t port = freePort();
    {
        QFile file(config::defaultConfigPath());
        // fail() returns false, so this expression, like those below, makes the exit code 1.
        if (!file.open(QIODevice::Append))
            return fail("no configuration file to add the switch to") ? 0 : 1;
        file.write("[Remote]\r\nEnabled=1\r\nPort=" + QByteArray::number(port) +
                   "\r\nPin=123456\r\n");
    }
    auto board = bench::showBoard();
    if (!board)
        return 1;
    auto* link = new RemoteLink(*board);
    if (link->server() == nullptr)
        return fail("the server did not start") ? 0 : 1;

    QList<std::int64_t> alone, unused;
    if (!keys(*board, *link, nullptr, points, alone, unused))
        return 1;

    // Idle connections: nothing sent, nothing read.
    net::io_context io;
    // Read after the run without clients, so memory that run brought in is not charged to the
    // connections. The client sockets live in this process too, so their side is part of the
    // growth.
    const long beforeIdle = residentKb();
    std::vector<tcp::socket> idle;
    for (int i = 0; i < Clients; ++i) {
        tcp::socket s(io);
        s.open(tcp::v4());
        s.bind({net::ip::make_address("127.0.0." + std::to_string(12 + i / 30)), 0});
        s.connect({net::ip::make_address("127.0.0.1"), port});
        idle.push_back(std::move(s));
    }
    if (!QTest::qWaitFor([&] { return link->server()->connections() == Clients; }, 5000))
        return fail("the idle connections were not all held") ? 0 : 1;
    QTest::qWait(200);
    const long afterIdle = residentKb();
    idle.clear();
    // Waits for the server to drop all the idle connections, so they do not overlap with the push
    // clients.
    if (!QTest::qWaitFor([&] { return link->server()->connections() == 0; }, 5000))
        return fail("the idle connections did not close") ? 0 : 1;

    // 200 push clients over ten addresses.
    std::deque<LiveClient> clients;
    // Built in place in a deque, because a LiveClient holds atomics and cannot be moved, and its
    // address must not change.
    for (int i = 0; i < Clients; ++i)
        clients.emplace_back(io);
    // Read once the clients exist, so their 32 kB arrival rings are left out of the cost per
    // client.
    const long beforeLive = residentKb();
    for (int i = 0; i < Clients; ++i) {
        LiveClient& c = clients[std::size_t(i)];
        c.ws.next_layer().open(tcp::v4());
        // Twenty clients per source address: client 0 and client 10 both use 127.0.0.2.
        c.ws.next_layer().bind({net::ip::make_address("127.0.0." + std::to_string(2 + i % 10)), 0});
        c.ws.next_layer().connect({net::ip::make_address("127.0.0.1"), port});
        c.ws.handshake("127.0.0.1:" + std::to_string(port), "/api/live");
        // Only queues the first read; its handler runs once the client thread is in io.run().
        readLoop(c);
    }
    // Keeps io.run() from returning for lack of work, so the thread lasts until io.stop().
    auto guard = net::make_work_guard(io);
    std::thread clientThread([&io] { io.run(); });
    // Every client must hold the current state before memory is read and the keys are timed.
    const std::uint64_t now = link->state().version;
    if (!QTest::qWaitFor(
            [&] {
                for (const LiveClient& c : clients)
                    if (c.latest.load() < now)
                        return false;
                return true;
            },
            5000))
        return fail("the push clients did not all get the state") ? 0 : 1;
    const long afterLive = residentKb();

    QList<std::int64_t> withClients, lastClient;
    const bool ran = keys(*board, *link, &clients, points, withClients, lastClient);
    // Stop comes before join, since the work guard would otherwise keep the thread running. Both
    // come before the check of ran, because a thread must be joined before it is destroyed.
    io.stop();
    clientThread.join();
    if (!ran)
        return 1;

    printSpread("key_to_screen_no_clients", alone);
    printSpread("key_to_screen_200_clients", withClients);
    printSpread("key_to_last_client", lastClient);
    // Growth shared over the 200 connections: 800 kB more would print as 4.0 kB.
    std::printf("memory_per_idle_connection: %.1f kB\n", double(afterIdle - beforeIdle) / Clients);
    std::printf("memory_per_push_client: %.1f kB\n", double(afterLive - beforeLive) / Clients);
    return 0;
}

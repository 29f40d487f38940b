/*
 * Accepts connections under per-address and total caps, answers HTTP requests through a Router,
 * and pushes the newest board state to WebSocket clients. start() binds the port, builds the
 * Router and starts the thread; accept() then makes an HttpSession for a connection it admits,
 * which loops through read, handle and write, or passes its stream and Slot on to a LiveSession.
 * Sessions live by the shared_ptr in their pending handlers, so one with nothing pending and no
 * place in Net::waiting is destroyed and gives its Slot back. Other threads hand work in through
 * Net::post(), and the destructor joins the thread before Net goes.
 */
#include "remote/Http.h"  // first: <utility> before Boost's headers

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/beast/websocket.hpp>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "remote/Listen.h"
#include "remote/Router.h"
#include "remote/Server.h"
#include "remote/StaticFiles.h"

namespace remote {

namespace net = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;

namespace {

// Net's sets name both classes, while both classes need Net complete, so they are declared ahead
// of it.
class HttpSession;
class LiveSession;

}  // namespace

struct Server::Net {
    Limits limits;
    StaticFiles files;
    std::unique_ptr<Router> router;
    // The network thread's own: connections per address and in all, the
    // latest state, the sessions waiting on the board, the push channels.
    std::map<std::string, int> perAddress;
    int total = 0;
    // Moves in step with total, but atomic, because connections() reads it from other threads.
    std::atomic<int> open{0};
    std::shared_ptr<const std::string> state;
    std::set<std::shared_ptr<HttpSession>> waiting;
    std::set<LiveSession*> live;

    std::mutex postMutex;
    bool running = true;
    // Declared after what the sessions reach, so the sessions it still holds
    // at destruction go first.
    net::io_context ioc{1};
    tcp::acceptor acceptor{ioc};
    std::thread thread;

    // Checks running under the lock the destructor takes to clear it, so nothing is queued once
    // that is done; a later task is dropped.
    void post(Task task) {
        std::lock_guard lock(postMutex);
        if (running)
            net::post(ioc, std::move(task));
    }
};

namespace {

using Net = Server::Net;

// A connection's place under the caps, given back when the connection ends.
class Slot {
public:
    // Counts at once, so the caps already include this connection when the next one is accepted.
    // The counters have no lock: slots are made on the network thread, and end there or after it
    // is joined.
    Slot(Net& net, std::string address) : m_net(&net), m_address(std::move(address)) {
        ++m_net->perAddress[m_address];
        ++m_net->total;
        ++m_net->open;
    }
    // The moved-from slot is left with a null m_net, so its destructor gives nothing back and a
    // connection that becomes a push channel stays counted once.
    Slot(Slot&& other) noexcept
        : m_net(std::exchange(other.m_net, nullptr)), m_address(std::move(other.m_address)) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Slot& operator=(Slot&&) = delete;
    ~Slot() {
        if (m_net == nullptr)
            return;
        // An address whose count falls to zero is erased; otherwise the map would keep an entry
        // for each address ever seen.
        if (--m_net->perAddress[m_address] <= 0)
            m_net->perAddress.erase(m_address);
        --m_net->total;
        --m_net->open;
    }
    const std::string& address() const { return m_address; }

private:
    Net* m_net;
    std::string m_address;
};

// The push channel: the state on connect and at every change. What the
// client sends is read only to see pongs and its close; a client that lets
// a message wait longer than the idle time is dropped, and one that stops
// answering pings is closed by the stream's idle timeout.
class LiveSession : public std::enable_shared_from_this<LiveSession> {
public:
    LiveSession(Net& net, beast::tcp_stream&& stream, Slot&& slot)
        : m_net(net), m_ws(std::move(stream)), m_slot(std::move(slot)) {}
    // Net::live holds raw pointers, so the session must take itself out before it is gone. Erasing
    // is harmless when the handshake failed and it was never inserted.
    ~LiveSession() { m_net.live.erase(this); }

    void start(Request request) {
        // The deadline HttpSession set for reading the request still runs on this stream and would
        // cut the channel when it passed. The WebSocket layer keeps its own times from here: one
        // for the handshake, one for idling, with pings on.
        beast::get_lowest_layer(m_ws).expires_never();
        m_ws.set_option(
            websocket::stream_base::timeout{m_net.limits.idle, m_net.limits.idle, true});
        m_ws.read_message_max(1024);
        m_ws.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            if (ec)
                return;
            // Joins the set only after the handshake, since nothing may be written before it. The
            // current state goes out at once; if none was published yet, the client waits for the
            // first publish().
            self->m_net.live.insert(self.get());
            if (self->m_net.state)
                self->send(self->m_net.state);
            self->read();
        });
    }

    // Beast allows one write at a time, so m_writing marks the one under way and m_queued holds at
    // most one more. If states 2 and 3 arrive while 1 is being written, 3 replaces 2 and the
    // client gets 1, then 3.
    void send(std::shared_ptr<const std::string> message) {
        if (m_writing) {
            // Only the newest state waits; a client still not done with an
            // older one after the idle time does not read, and goes.
            m_queued = std::move(message);
            // Looked at only when a further state comes in, and counted from the start of the
            // write under way. Closing the socket makes the pending read and write fail, and their
            // handlers then let the session go.
            if (std::chrono::steady_clock::now() - m_writeStarted > m_net.limits.idle) {
                beast::error_code ignored;
                beast::get_lowest_layer(m_ws).socket().close(ignored);
            }
            return;
        }
        m_writing = std::move(message);
        m_writeStarted = std::chrono::steady_clock::now();
        m_ws.text(true);
        // The buffer only points into the string, so m_writing must hold it until the handler
        // runs. The handler clears m_writing before it calls send() again, or the queued state
        // would be queued once more instead of written.
        m_ws.async_write(net::buffer(*m_writing),
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             self->m_writing.reset();
                             if (ec)
                                 return;
                             if (self->m_queued)
                                 self->send(std::exchange(self->m_queued, nullptr));
                         });
    }

private:
    // The pending read is also what keeps the session alive between writes: once it fails and no
    // write is left, the session is destroyed.
    void read() {
        m_ws.async_read(m_buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec)
                return;
            self->m_buffer.consume(self->m_buffer.size());
            self->read();
        });
    }

    Net& m_net;
    websocket::stream<beast::tcp_stream> m_ws;
    Slot m_slot;
    beast::flat_buffer m_buffer;
    std::shared_ptr<const std::string> m_writing, m_queued;
    std::chrono::steady_clock::time_point m_writeStarted;
};

// One HTTP/1.1 connection: a request read whole within the idle time and
// within the size limits, answered, then the next.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(Net& net, tcp::socket&& socket, Slot&& slot)
        : m_net(net), m_stream(std::move(socket)), m_slot(std::move(slot)) {}

    void read() {
        // A parser serves one message only, so each request gets a new one. m_buffer stays, as it
        // may already hold the start of the next request.
        m_parser.emplace();
        m_parser->header_limit(std::uint32_t(m_net.limits.headerBytes));
        m_parser->body_limit(m_net.limits.bodyBytes);
        // One deadline for the whole request, not for each piece, so sending a byte now and then
        // does not extend it. It also covers the quiet time between two requests.
        m_stream.expires_after(m_net.limits.idle);
        http::async_read(
            m_stream, m_buffer, *m_parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
    }

private:
    void onRead(beast::error_code ec) {
        if (ec == http::error::header_limit || ec == http::error::body_limit) {
            refuse(http::status::payload_too_large, "too large");
            return;
        }
        // Beast's HTTP errors share one category, which bad_target merely supplies, so this
        // catches a malformed request of any kind. end_of_stream and partial_message mean that the
        // client stopped sending, and fall through to the plain return.
        if (ec && &ec.category() == &beast::error_code(http::error::bad_target).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message) {
            refuse(http::status::bad_request, "bad request");
            return;
        }
        if (ec)  // closed by the client, or the idle time ran out
            return;
        Request& request = m_parser->get();
        // The target must match exactly, so one with a query string goes to the router instead.
        // After the moves this session has no stream or slot left and ends with the current
        // handler.
        if (websocket::is_upgrade(request) && request.target() == "/api/live") {
            std::make_shared<LiveSession>(m_net, std::move(m_stream), std::move(m_slot))
                ->start(m_parser->release());
            return;
        }
        // While the board works no read or write is pending, so this set alone keeps the session
        // alive. It goes in before handle(), so that an answer given within that call finds it to
        // erase. The request stays in m_parser, which is replaced only after the answer is
        // written.
        m_net.waiting.insert(shared_from_this());
        m_net.router->handle(request, m_slot.address(),
                             [weak = weak_from_this(), net = &m_net](Response response) {
                                 if (auto self = weak.lock()) {
                                     net->waiting.erase(self);
                                     self->write(std::move(response));
                                 }
                             });
    }

    // The text goes into the JSON unescaped, so it must hold no quote or backslash: "too large"
    // gives {"ok":false,"error":"too large"}.
    void refuse(http::status status, const char* text) {
        Response response =
            Router::json(status, std::string(R"({"ok":false,"error":")") + text + "\"}", 11, false);
        write(std::move(response));
    }

    void write(Response response) {
        // async_write keeps only a reference to the message, so the handler shares ownership of it
        // until the write is done.
        auto message = std::make_shared<Response>(std::move(response));
        m_stream.expires_after(m_net.limits.idle);
        http::async_write(m_stream, *message,
                          [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
                              if (ec)
                                  return;
                              // This response ends the connection: the sending side is shut so the
                              // client sees the end, and with no new read the session goes.
                              if (message->need_eof()) {
                                  beast::error_code ignored;
                                  self->m_stream.socket().shutdown(tcp::socket::shutdown_send,
                                                                   ignored);
                                  return;
                              }
                              self->read();
                          });
    }

    Net& m_net;
    beast::tcp_stream m_stream;
    Slot m_slot;
    beast::flat_buffer m_buffer{8 * 1024};
    std::optional<http::request_parser<http::string_body>> m_parser;
};

std::string addressOf(const tcp::socket& socket) {
    beast::error_code ec;
    net::ip::address address = socket.remote_endpoint(ec).address();
    if (ec)
        return {};
    // On the dual-stack socket an IPv4 client appears as a mapped IPv6 address. Unwrapping it
    // gives the same text, and so the same count, as on an IPv4 socket. Failure gives an empty
    // string, which accept() refuses.
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
    return address.to_string();
}

// Keeps one accept pending by calling itself after each result, errors included; only an aborted
// operation ends the chain.
void accept(Net& n) {
    n.acceptor.async_accept([&n](beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted)
            return;
        if (!ec) {
            std::string address = addressOf(socket);
            // find() rather than [], so a refused address leaves no entry behind. With a limit of
            // 32, a count of 32 refuses the 33rd connection.
            const auto mine = n.perAddress.find(address);
            const bool full = n.total >= n.limits.total ||
                              (mine != n.perAddress.end() && mine->second >= n.limits.perAddress);
            if (full || address.empty()) {
                // Refused: closed at once, before a byte is read.
                beast::error_code ignored;
                socket.close(ignored);
            } else {
                // Each state is one small message: sent at once, not held
                // back to be joined with the next.
                beast::error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                std::make_shared<HttpSession>(n, std::move(socket), Slot(n, std::move(address)))
                    ->read();
            }
        }
        accept(n);
    });
}

}  // namespace

Server::Server(Board& board, std::function<void(Task)> toBoard, Limits limits)
    : m_board(board), m_toBoard(std::move(toBoard)), m_limits(limits) {}

Server::~Server() {
    m_alive.reset();
    if (!m_net)
        return;
    {
        // Once running is false no new task gets in. stop() then lets a handler already running
        // finish and leaves the rest undone, so the join does not wait for open connections.
        std::lock_guard lock(m_net->postMutex);
        m_net->running = false;
    }
    m_net->ioc.stop();
    if (m_net->thread.joinable())
        m_net->thread.join();
    // The thread is gone: what it held goes now, before the io_context.
    m_net->waiting.clear();
    m_net.reset();
}

// Everything is built in a local Net that becomes m_net only on success, so after a failure
// publish() and connections() still find null and start() may be tried again.
std::optional<StartError> Server::start(std::uint16_t port, const std::string& address) {
    auto n = std::make_shared<Net>();
    n->limits = m_limits;
    beast::error_code ec;
    auto listenOn = [&](const tcp::endpoint& endpoint, bool dualStack) {
        // The second attempt reuses the acceptor, and opening one that is already open fails, so
        // it is closed first and the result of closing is dropped.
        ec = {};
        n->acceptor.close(ec);
        ec = {};
        n->acceptor.open(endpoint.protocol(), ec);
        if (ec)
            return false;
        if (dualStack)
            n->acceptor.set_option(net::ip::v6_only(false), ec);
        allowQuickRebind(n->acceptor);
        if (!ec)
            n->acceptor.bind(endpoint, ec);
        if (!ec)
            n->acceptor.listen(net::socket_base::max_listen_connections, ec);
        return !ec;
    };
    bool listening;
    if (address.empty()) {
        // Every address, IPv6 and IPv4 on one socket; IPv4 alone where the
        // system has no IPv6.
        listening = listenOn({tcp::v6(), port}, true);
        // A port in use does not mean IPv6 is missing, so it is reported instead of being tried
        // again on IPv4.
        if (!listening && ec != net::error::address_in_use)
            listening = listenOn({tcp::v4(), port}, false);
    } else {
        const net::ip::address ip = net::ip::make_address(address, ec);
        listening = !ec && listenOn({ip, port}, false);
    }
    if (!listening)
        return StartError{ec == net::error::address_in_use,
                          QString::fromLocal8Bit(ec.message().c_str())};
    // Asked back from the socket, because port 0 lets the system choose.
    m_port = n->acceptor.local_endpoint(ec).port();

    // Board tasks capture this and a copy of toBoard, not the Server, so one still queued after
    // the destructor can tell and does nothing.
    std::weak_ptr<int> alive = m_alive;
    Net* raw = n.get();
    n->router = std::make_unique<Router>(
        Router::Context{m_access, m_board, n->files,
                        [alive, toBoard = m_toBoard](Router::Task task) {
                            toBoard([alive, task = std::move(task)] {
                                if (!alive.expired())
                                    task();
                            });
                        },
                        [raw](Router::Task task) { raw->post(std::move(task)); }, m_port,
                        [raw] { return raw->state; }});
    accept(*n);
    n->thread = std::thread([raw] {
        // Without the guard run() would return as soon as no work was pending.
        auto guard = net::make_work_guard(raw->ioc);
        raw->ioc.run();
    });
    m_net = std::move(n);
    return std::nullopt;
}

// Serialised once on the caller's thread; the clients then share the one constant string. A state
// published before start() has succeeded is dropped, not kept for later.
void Server::publish(const BoardState& state) {
    if (!m_net)
        return;
    auto json = std::make_shared<const std::string>(toJson(state));
    Net* n = m_net.get();
    n->post([n, json = std::move(json)] {
        n->state = json;
        const std::vector<LiveSession*> clients(n->live.begin(), n->live.end());
        for (LiveSession* client : clients)
            client->send(json);
    });
}

int Server::connections() const {
    return m_net ? m_net->open.load() : 0;
}

}  // namespace remote

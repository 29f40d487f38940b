// A plain client for the board's server: raw requests from a chosen
// loopback address, run on a thread of their own while the test's thread
// keeps the board's event loop turning (the board answers commands there).
#pragma once

#include <utility>

#include <QApplication>
#include <QTest>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <future>
#include <string>

namespace remote_test {

namespace net = boost::asio;
using tcp = net::ip::tcp;

struct Reply {
    int status = 0;  // 0: no answer (closed first)
    std::string head;
    std::string body;
};

inline Reply parseReply(const std::string& raw) {
    Reply reply;
    const std::size_t end = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos)
        return reply;
    reply.status = std::stoi(raw.substr(9, 3));
    reply.head = raw.substr(0, end);
    reply.body = raw.substr(end + 4);
    return reply;
}

// A socket connected to the server from `from` (any 127.0.0.x on Linux).
inline tcp::socket connectFrom(net::io_context& io, const std::string& from, std::uint16_t port) {
    tcp::socket socket(io);
    socket.open(tcp::v4());
    socket.bind({net::ip::make_address(from), 0});
    socket.connect({net::ip::make_address("127.0.0.1"), port});
    return socket;
}

// Sends `raw` and reads until the server closes (the requests ask it to).
inline std::string sendAndReadAll(const std::string& from, std::uint16_t port,
                                  const std::string& raw) {
    net::io_context io;
    boost::system::error_code ec;
    tcp::socket socket = connectFrom(io, from, port);
    net::write(socket, net::buffer(raw), ec);
    std::string got;
    char buffer[4096];
    for (;;) {
        const std::size_t n = socket.read_some(net::buffer(buffer), ec);
        got.append(buffer, n);
        if (ec)
            break;
    }
    return got;
}

// Waits for `future` with the event loop running; the board's thread is
// this one.
template <typename T>
T await(std::future<T>& future, int ms = 10000) {
    const bool ready = QTest::qWaitFor(
        [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, ms);
    if (!ready)
        qFatal("no answer from the server within %d ms", ms);
    return future.get();
}

inline Reply ask(std::uint16_t port, const std::string& raw,
                 const std::string& from = "127.0.0.1") {
    auto future = std::async(std::launch::async, [=] { return sendAndReadAll(from, port, raw); });
    return parseReply(await(future));
}

// A POST as a browser page of this server would send it.
inline std::string post(std::uint16_t port, const std::string& path, const std::string& body,
                        const std::string& extraHeaders = {}) {
    const std::string host = "127.0.0.1:" + std::to_string(port);
    return "POST " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n" +
           extraHeaders +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

inline std::string get(std::uint16_t port, const std::string& path,
                       const std::string& extraHeaders = {}) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n";
}

inline std::string originOf(std::uint16_t port) {
    return "Origin: http://127.0.0.1:" + std::to_string(port) + "\r\n";
}

// A port no one listens on now.
inline std::uint16_t freePort() {
    net::io_context io;
    tcp::acceptor acceptor(io, {tcp::v4(), 0});
    return acceptor.local_endpoint().port();
}

}  // namespace remote_test

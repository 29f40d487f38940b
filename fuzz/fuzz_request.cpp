// libFuzzer target: bytes from the network, parsed by Beast with the
// server's limits, then handled by the router against a board that records
// what reached it. Every request gets exactly one answer; nothing but an
// authenticated POST reaches the board's commands, and nothing but a POST
// with the right PIN reaches its pairing.
#include "remote/Http.h"  // first: <utility> before Boost's headers

#include <cstdio>
#include <cstdlib>

#include "remote/Router.h"

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

class RecordingBoard : public remote::Board {
public:
    void run(const std::string&, std::uint64_t, Answer answer) override {
        ++commands;
        answer({});
    }
    std::optional<QString> pair(const QString&, const QString&) override {
        ++pairings;
        return std::nullopt;
    }
    int commands = 0;
    int pairings = 0;
};

const std::string Token(64, 'a');

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace http = remote::http;
    http::request_parser<http::string_body> parser;
    parser.header_limit(8 * 1024);
    parser.body_limit(4 * 1024);
    parser.eager(true);
    remote::beast::error_code ec;
    std::size_t used = 0;
    while (used < size && !parser.is_done()) {
        const std::size_t n = parser.put(boost::asio::buffer(data + used, size - used), ec);
        if (ec == http::error::need_more) {
            ec = {};
            break;
        }
        if (ec)
            return 0;
        if (n == 0)
            break;
        used += n;
    }
    if (!parser.is_done()) {
        parser.put_eof(ec);
        if (ec || !parser.is_done())
            return 0;
    }
    const remote::Request request = parser.release();

    static remote::Access access;
    static const bool ready = [] {
        access.setPin(QStringLiteral("123456"));
        access.addDevice({QStringLiteral("box"), remote::hashToken(Token), std::nullopt});
        return true;
    }();
    (void)ready;
    static const remote::StaticFiles files;
    RecordingBoard board;
    auto inline_ = [](remote::Router::Task task) { task(); };
    remote::Router router({access, board, files, inline_, inline_, 24680,
                           [] { return std::make_shared<const std::string>("{}"); }});
    int answers = 0;
    int status = 0;
    router.handle(request, "127.0.0.1", [&](remote::Response response) {
        ++answers;
        status = response.result_int();
    });
    if (answers != 1)
        fail("not exactly one answer");
    if (request.method() != http::verb::post && (board.commands != 0 || board.pairings != 0))
        fail("a request other than POST reached the board");
    if (board.commands != 0 && request.target() != "/api/command")
        fail("a command from another path");
    if (board.pairings != 0 && request.target() != "/api/pair")
        fail("a pairing from another path");
    if (status < 200 || status > 599)
        fail("no status");
    return 0;
}

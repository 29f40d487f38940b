/*
 * Takes each request through its checks and either answers at once or hands it to the board.
 * handle settles method, origin and token, and answers reads directly from the state, the devices
 * or the static files. command and pair check the JSON body, post a task to the board's thread,
 * and post the finished response back to the network thread, where reply is called. Such tasks
 * carry copies of what they need, not the request, and pointers to the board and the access list,
 * which must therefore outlive them.
 */
#include "remote/Router.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <charconv>

namespace remote {

namespace {

constexpr std::string_view SessionCookie = "sb_session";

// Names match exactly, case included. The size must follow the list: a larger one would fill up
// with empty names, and isCommand would then accept an empty command.
constexpr std::array<std::string_view, 10> Commands = {
    "pointA",   "pointB",   "undoA",    "undoB",      "changeServer",
    "timeoutA", "timeoutB", "nextGame", "changeEnds", "endCountdown"};

// The view points into the request and is good only as long as that is. A missing header and an
// empty one look the same here, so handle uses find() where it must know whether Origin was sent.
std::string_view field(const Request& request, http::field name) {
    const auto it = request.find(name);
    if (it == request.end())
        return {};
    return {it->value().data(), it->value().size()};
}

// Goes through the header pair by pair: "a=1; sb_session=ab" gives "a=1", then " sb_session=ab",
// whose leading space is dropped before the name is compared. The first match wins.
std::string_view cookie(const Request& request, std::string_view name) {
    std::string_view header = field(request, http::field::cookie);
    while (!header.empty()) {
        const std::size_t end = header.find(';');
        std::string_view pair = header.substr(0, end);
        header = end == std::string_view::npos ? std::string_view{} : header.substr(end + 1);
        while (!pair.empty() && pair.front() == ' ')
            pair.remove_prefix(1);
        // The '=' must follow the name directly, or "sb_session2=x" would pass for sb_session.
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
            return pair.substr(name.size() + 1);
    }
    return {};
}

std::string_view bearer(const Request& request) {
    constexpr std::string_view prefix = "Bearer ";
    const std::string_view header = field(request, http::field::authorization);
    return header.starts_with(prefix) ? header.substr(prefix.size()) : std::string_view{};
}

// The text goes in unescaped, so it must hold no quotes or backslashes. Reasons that come from the
// board go through QJsonDocument instead.
std::string error(std::string_view text) {
    return R"({"ok":false,"error":")" + std::string(text) + "\"}";
}

// {"ok":false,"error":...,"reason":...,"state":...} or {"ok":true,"state":...}
std::string withState(const CommandResult& result) {
    QJsonObject head;
    using O = CommandResult::Outcome;
    switch (result.outcome) {
        case O::Done:
            head = {{"ok", true}};
            break;
        case O::Stale:
            head = {{"ok", false}, {"error", "stale"}};
            break;
        case O::Blocked:
            head = {{"ok", false}, {"error", "blocked"}, {"reason", result.reason}};
            break;
        case O::Refused:
            head = {{"ok", false}, {"error", "refused"}, {"reason", result.reason}};
            break;
        case O::SaveFailed:
            head = {{"ok", false}, {"error", "save"}, {"reason", result.reason}};
            break;
        case O::Unknown:
            head = {{"ok", false}, {"error", "unknown command"}};
            break;
    }
    // Every outcome puts at least "ok" in the head, so a comma can always follow: {"ok":true}
    // loses its brace and becomes {"ok":true,"state":{...}}.
    std::string text = QJsonDocument(head).toJson(QJsonDocument::Compact).toStdString();
    text.pop_back();  // the closing brace: the state goes in as it is
    return text + ",\"state\":" + toJson(result.state) + "}";
}

http::status statusOf(CommandResult::Outcome outcome) {
    using O = CommandResult::Outcome;
    switch (outcome) {
        case O::Done:
            return http::status::ok;
        case O::Stale:
            return http::status::conflict;
        case O::Blocked:
            return http::status::locked;
        case O::Refused:
            return http::status::unprocessable_entity;
        case O::SaveFailed:
            return http::status::internal_server_error;
        case O::Unknown:
            return http::status::not_found;
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new outcome is left out.
    return http::status::internal_server_error;
}

std::optional<QJsonObject> jsonBody(const Request& request) {
    QJsonParseError parseError;
    // fromRawData does not copy the body, which is fine because the request outlives the parsing.
    // An empty body is a parse error and so gives nullopt, as does an array.
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray::fromRawData(request.body().data(), qsizetype(request.body().size())),
        &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// The name a browser gave, kept short and printable.
QString deviceName(const QString& given) {
    QString name;
    // Counts UTF-16 units and looks at each alone. Halves of a surrogate pair are not printable,
    // so characters stored as pairs, most emoji among them, drop out whole.
    for (const QChar c : given) {
        if (c.isPrint() && name.size() < 40)
            name.append(c);
    }
    // Trimmed after the cut, so leading spaces use up some of the 40; a name of spaces alone gets
    // the default.
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("手机") : name;
}

}  // namespace

bool Router::isCommand(std::string_view name) {
    return std::find(Commands.begin(), Commands.end(), name) != Commands.end();
}

Response Router::json(http::status status, const std::string& body, unsigned version,
                      bool keepAlive) {
    Response response{status, version};
    response.set(http::field::content_type, "application/json");
    response.set(http::field::cache_control, "no-store");
    response.set("X-Content-Type-Options", "nosniff");
    response.keep_alive(keepAlive);
    response.body() = body;
    // Sets Content-Length from the body, so the body must be in place first.
    response.prepare_payload();
    return response;
}

bool Router::originIsOurs(const Request& request) const {
    const std::string_view host = field(request, http::field::host);
    const std::string_view origin = field(request, http::field::origin);
    // The Host's port (after a bracketed IPv6 address, if any) must be ours:
    // a page from another port of this PC names this one in Host but its
    // own in Origin, and a Host without port means port 80.
    const std::size_t colon = host.rfind(':');
    // In "[2001:db8::5]" the last colon is inside the brackets and a ']' follows it, which shows
    // that no port was given; in "[2001:db8::5]:8080" none follows.
    if (colon == std::string_view::npos || host.substr(colon).find(']') != std::string_view::npos)
        return false;
    unsigned port = 0;
    const std::string_view digits = host.substr(colon + 1);
    // The digits must be used up to the end, so "8080x" fails, and so does an empty port. Parsing
    // into an unsigned rather than 16 bits keeps 65616 from wrapping round to 80.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (ec != std::errc{} || end != digits.data() + digits.size() || port != m.port)
        return false;
    constexpr std::string_view scheme = "http://";
    return origin.size() == scheme.size() + host.size() && origin.starts_with(scheme) &&
           origin.substr(scheme.size()) == host;
}

// Calls reply once on the paths that answer here; command and pair take it over by move, so
// nothing after those calls may use it or answer, which refers to it.
void Router::handle(const Request& request, const std::string& peer, Reply reply) {
    const std::string_view target(request.target().data(), request.target().size());
    const std::string_view path = target.substr(0, target.find('?'));
    const unsigned version = request.version();
    const bool keepAlive = request.keep_alive();
    auto answer = [&](http::status status, const std::string& body) {
        reply(json(status, body, version, keepAlive));
    };
    const bool isWrite = path == "/api/command" || path == "/api/pair";
    if (isWrite) {
        if (request.method() != http::verb::post) {
            Response response = json(http::status::method_not_allowed, error("method not allowed"),
                                     version, keepAlive);
            response.set(http::field::allow, "POST");
            reply(std::move(response));
            return;
        }
        // A browser always names its page's origin on a POST; one from
        // anywhere else is refused before anything else is looked at.
        const bool hasOrigin = request.find(http::field::origin) != request.end();
        if (hasOrigin && !originIsOurs(request)) {
            answer(http::status::forbidden, error("bad origin"));
            return;
        }
        if (path == "/api/pair") {
            // Pairing always needs an Origin, and one is asked for before the PIN is looked at, so
            // a request without it does not count as a wrong try.
            if (!hasOrigin) {
                answer(http::status::forbidden, error("bad origin"));
                return;
            }
            pair(request, peer, std::move(reply));
            return;
        }
        const std::string_view token = bearer(request);
        bool known = false;
        // A bearer token takes precedence: if it is unknown the answer is 401 even when a good
        // cookie came along. It may come without Origin, but an Origin that was sent has already
        // had to match.
        if (!token.empty()) {
            known = m.access.knows(token);
        } else if (const std::string_view session = cookie(request, SessionCookie);
                   !session.empty()) {
            // A session cookie is a browser's, which names its origin.
            if (!hasOrigin) {
                answer(http::status::forbidden, error("bad origin"));
                return;
            }
            known = m.access.knows(session);
        }
        if (!known) {
            answer(http::status::unauthorized, error("unauthenticated"));
            return;
        }
        command(request, std::move(reply));
        return;
    }
    if (request.method() != http::verb::get) {
        Response response =
            json(http::status::method_not_allowed, error("method not allowed"), version, keepAlive);
        response.set(http::field::allow, "GET");
        reply(std::move(response));
        return;
    }
    if (path == "/api/state") {
        // Holding the pointer keeps this text alive while it is copied into the answer, even if a
        // newer state takes its place.
        const std::shared_ptr<const std::string> state = m.state();
        if (!state || state->empty())
            answer(http::status::service_unavailable, error("no state yet"));
        else
            answer(http::status::ok, *state);
        return;
    }
    if (path == "/api/session") {
        // Without a cookie the token is empty, which knows() turns down. Not being paired is an
        // ordinary answer here, 200 with false, not 401.
        const bool paired = m.access.knows(cookie(request, SessionCookie));
        answer(http::status::ok, paired ? R"({"paired":true})" : R"({"paired":false})");
        return;
    }
    if (path == "/api/live") {
        // Reached only without the WebSocket upgrade.
        answer(http::status::bad_request, error("bad request"));
        return;
    }
    const StaticFile* file = m.files.find(path);
    if (file == nullptr) {
        answer(http::status::not_found, error("not found"));
        return;
    }
    Response response{http::status::ok, version};
    response.set(http::field::content_type, file->type);
    // The browser may keep the file but must ask again before using it, unlike the JSON answers,
    // which it may not store.
    response.set(http::field::cache_control, "no-cache");
    response.set("X-Content-Type-Options", "nosniff");
    response.keep_alive(keepAlive);
    response.body() = file->body;
    response.prepare_payload();
    reply(std::move(response));
}

void Router::command(const Request& request, Reply reply) {
    const unsigned version = request.version();
    const bool keepAlive = request.keep_alive();
    const std::optional<QJsonObject> body = jsonBody(request);
    // Without a usable body both values are null and fail the type checks below, so bad JSON and
    // missing fields share one answer.
    const QJsonValue name = body ? body->value("command") : QJsonValue();
    const QJsonValue seen = body ? body->value("version") : QJsonValue();
    // A version is a whole number a double holds exactly.
    const double number = seen.toDouble(-1);
    // The range is checked before the cast, since casting a negative or too large double to an
    // integer is undefined. The cast back then finds fractions: 3.5 becomes 3 and is refused. The
    // upper bound is 2 to the power 53.
    if (!name.isString() || !seen.isDouble() || number < 0 || number > 9007199254740992.0 ||
        number != double(std::uint64_t(number))) {
        reply(json(http::status::bad_request, error("bad request"), version, keepAlive));
        return;
    }
    const std::string command = name.toString().toStdString();
    if (!isCommand(command)) {
        reply(json(http::status::not_found, error("unknown command"), version, keepAlive));
        return;
    }
    // Runs later on the board's thread, when the request may be gone, hence the copies. Each step
    // moves reply on to the next, so the task and the callback work only once.
    m.toBoard([board = &m.board, toNet = m.toNet, command, based = std::uint64_t(number),
               reply = std::move(reply), version, keepAlive]() mutable {
        board->run(
            command, based,
            [toNet, reply = std::move(reply), version, keepAlive](CommandResult result) mutable {
                Response response =
                    json(statusOf(result.outcome), withState(result), version, keepAlive);
                // The response is built on the board's thread, but reply must be called on the
                // network thread.
                toNet([reply = std::move(reply), response = std::move(response)]() mutable {
                    reply(std::move(response));
                });
            });
    });
}

void Router::pair(const Request& request, const std::string& peer, Reply reply) {
    const unsigned version = request.version();
    const bool keepAlive = request.keep_alive();
    const std::optional<QJsonObject> body = jsonBody(request);
    const QJsonValue pin = body ? body->value("pin") : QJsonValue();
    const QJsonValue name = body ? body->value("name") : QJsonValue();
    // The name may be left out, but a null or a number is refused; toString() below turns a
    // missing one into an empty text, which deviceName replaces.
    if (!pin.isString() || !(name.isString() || name.isUndefined())) {
        reply(json(http::status::bad_request, error("bad request"), version, keepAlive));
        return;
    }
    const std::string tried = pin.toString().toStdString();
    switch (m.access.tryPin(peer, tried, Access::Clock::now())) {
        case Access::PinCheck::Throttled:
            // retryAfter repeats Access::Window by hand, so the two must be changed together. It
            // is the longest wait: a lock set 20 seconds ago has only 40 left.
            reply(json(http::status::too_many_requests,
                       R"({"ok":false,"error":"too many tries","retryAfter":60})", version,
                       keepAlive));
            return;
        case Access::PinCheck::Wrong:
            reply(json(http::status::forbidden, error("wrong pin"), version, keepAlive));
            return;
        case Access::PinCheck::Right:
            break;
    }
    const std::string token = newToken();
    // Only the hash goes into the device; the token itself travels on just to be put in the
    // cookie.
    Device device{deviceName(name.toString()), hashToken(token), std::chrono::system_clock::now()};
    m.toBoard([board = &m.board, access = &m.access, toNet = m.toNet, device = std::move(device),
               token, reply = std::move(reply), version, keepAlive]() mutable {
        // Saving comes first: when it fails the device is not added, so the new token is never
        // accepted, and no cookie is sent.
        const std::optional<QString> failed = board->pair(device.name, device.tokenHash);
        Response response;
        if (failed) {
            QJsonObject body{{"ok", false}, {"error", "save"}, {"reason", *failed}};
            response = json(http::status::internal_server_error,
                            QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(),
                            version, keepAlive);
        } else {
            // Added before the answer leaves, so the browser's next request already finds its
            // token known. The move must stay after pair(), which reads the name and the hash.
            access->addDevice(std::move(device));
            response = json(http::status::ok, R"({"ok":true})", version, keepAlive);
            // HttpOnly hides the token from page scripts, and SameSite=Strict keeps the cookie off
            // requests that other sites start. With no Max-Age or Expires it lasts for the
            // browser's session.
            response.set(http::field::set_cookie, std::string(SessionCookie) + "=" + token +
                                                      "; HttpOnly; SameSite=Strict; Path=/");
        }
        toNet([reply = std::move(reply), response = std::move(response)]() mutable {
            reply(std::move(response));
        });
    });
}

}  // namespace remote

/*
 * Turns the board's view into a remote::BoardState, serves it through a remote::Server, and
 * carries commands and settings requests back the other way. A 50 ms timer and the board's own
 * signal both lead to refresh(), which compares a fresh snapshot with m_state and publishes only a
 * difference. run() refreshes before and after a command, so the version check and the reply both
 * use the current board. Changes to the settings are saved through the board before the running
 * server is replaced, stopped or told of them, so a failed save leaves it serving as before.
 */
#include "app/RemoteLink.h"

#include <QDateTime>
#include <QTimer>

#include "remote/Access.h"
#include "remote/Addresses.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntRemote/UntRemote.h"

namespace {

// Countdown ticks and what no command reports (a box opening, the settings
// window) reach the devices within this time.
constexpr int WatchMs = 50;

// Masks off the alpha byte and pads to six hex digits, so 0xFF00A0FF gives "#00a0ff" and
// 0x000000FF gives "#0000ff" rather than "#ff".
QString colorText(quint32 argb) {
    return QStringLiteral("#%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// Builds a snapshot without a version: the constructor and refresh() each set it afterwards,
// because only they know which version comes before it.
remote::BoardState stateOf(const BoardView& v) {
    remote::BoardState s;
    s.matchName = v.matchName;
    s.a = {v.a.name, v.a.team, v.a.games, v.a.points, v.a.timeoutLeft};
    s.b = {v.b.name, v.b.team, v.b.games, v.b.points, v.b.timeoutLeft};
    s.bestOf = v.bestOf;
    s.game = v.game;
    s.server = v.serverA ? 'A' : 'B';
    for (const BoardView::Game& g : v.finished)
        s.finished.append({g.a, g.b, g.winnerA ? 'A' : 'B'});
    s.gameDecided = v.gameDecided;
    s.matchOver = v.matchOver;
    s.endsChanged = v.endsChanged;
    s.rowPercents = v.rowPercents;
    s.screenWidth = v.width;
    s.screenHeight = v.height;
    s.fontSizes = {{"team", v.sizeTerm},   {"person", v.sizePerson},   {"games", v.sizeGames},
                   {"score", v.sizeScore}, {"timeout", v.sizeTimeout}, {"strip", v.sizeStrip},
                   {"timer", v.sizeTimer}};
    s.colors = {{"background", colorText(v.background)},
                {"font", colorText(v.font)},
                {"frame", colorText(v.frame)},
                {"team", colorText(v.term)},
                {"person", colorText(v.person)},
                {"games", colorText(v.games)},
                {"score", colorText(v.score)},
                {"serve", colorText(v.serve)},
                {"win", colorText(v.win)},
                {"gamesBack", colorText(v.gamesBack)},
                {"line", colorText(v.line)}};
    using C = BoardView::Countdown;
    // With no countdown the optional stays empty. A rest belongs to neither side, so its side is
    // char(0); a timeout carries 'A' or 'B'.
    if (v.countdown != C::None) {
        s.countdown = remote::Countdown{v.countdown == C::Rest ? remote::Countdown::Kind::Rest
                                                               : remote::Countdown::Kind::Timeout,
                                        v.countdown == C::TimeoutA   ? 'A'
                                        : v.countdown == C::TimeoutB ? 'B'
                                                                     : char(0),
                                        v.secondsLeft};
    }
    using B = BoardView::Blocked;
    s.blocked = v.blocked == B::Box         ? QStringLiteral("box")
                : v.blocked == B::Settings  ? QStringLiteral("settings")
                : v.blocked == B::Countdown ? QStringLiteral("countdown")
                                            : QString();
    return s;
}

// Saved settings hold no last-seen time, so each device starts with an empty one, which
// showDevices() shows as not used in this run.
std::vector<remote::Device> devicesOf(const config::RemoteSettings& settings) {
    std::vector<remote::Device> devices;
    for (const config::RemoteDevice& d : settings.devices)
        devices.push_back({d.name, d.tokenHash, std::nullopt});
    return devices;
}

}  // namespace

RemoteLink::RemoteLink(Tfrmmain& board)
    : QObject(&board), m_board(board), m_settings(board.remoteSettings()) {
    // Must come before the server starts below: startServer() publishes m_state as it stands.
    m_state = stateOf(m_board.view());
    // Versions go on from the clock's milliseconds at start-up, so a phone
    // that saw the board before a restart cannot hit a version of this run.
    m_state.version = std::uint64_t(QDateTime::currentMSecsSinceEpoch());
    connect(&m_board, &Tfrmmain::boardChanged, this, &RemoteLink::refresh);
    connect(&m_board, &Tfrmmain::remoteWindowCreated, this, &RemoteLink::connectWindow);
    m_watch = new QTimer(this);
    m_watch->setInterval(WatchMs);
    connect(m_watch, &QTimer::timeout, this, &RemoteLink::refresh);
    // When the port cannot be had, enabled stays true while m_server is null and m_problem holds
    // the reason. The rest of the class therefore treats "switched on" and "serving" as two
    // separate facts.
    if (m_settings.enabled) {
        m_server = startServer(m_settings.port, &m_problem);
        if (m_server)
            m_watch->start();
    }
}

RemoteLink::~RemoteLink() = default;

// Returns a server that is already listening, or null with the reason in `problem`; success clears
// that text. m_server is left alone, so a caller can keep the old server until the new one is
// accepted. Only the port is a parameter: the idle limit, PIN and devices come from m_settings,
// which must hold the wanted values before the call.
std::unique_ptr<remote::Server> RemoteLink::startServer(int port, QString* problem) {
    remote::Limits limits;
    if (m_settings.idleMs > 0)
        limits.idle = std::chrono::milliseconds(m_settings.idleMs);
    auto server = std::make_unique<remote::Server>(
        *this,
        [this](remote::Server::Task task) {
            // Queued to this object's thread, so a task never runs inside the network thread's
            // call, and Qt drops those still waiting when this object is destroyed.
            QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
        },
        limits);
    if (const std::optional<remote::StartError> error = server->start(std::uint16_t(port))) {
        *problem =
            error->portInUse
                ? QStringLiteral("端口 %1 已被其他程序占用，远程控制没有开启。请换一个端口。")
                      .arg(port)
                : QStringLiteral("远程控制没有开启：%1").arg(error->reason);
        return nullptr;
    }
    problem->clear();
    server->access().setPin(m_settings.pin);
    server->access().setDevices(devicesOf(m_settings));
    // refresh() publishes only when something differs, so without this a new server would have no
    // board to show until the next change.
    server->publish(m_state);
    return server;
}

// While there is no server m_state stands still; the first call after one starts compares against
// that old snapshot and catches up.
void RemoteLink::refresh() {
    if (!m_server)
        return;
    remote::BoardState now = stateOf(m_board.view());
    const bool changed = !now.sameBoard(m_state);
    // Seconds and blocking are sent at once, under the same version.
    const bool ticked =
        !changed && (now.countdown != m_state.countdown || now.blocked != m_state.blocked);
    if (!changed && !ticked)
        return;
    // A point scored takes version 1000 to 1001, while a countdown going from 30 to 29 stays at
    // 1000. A command based on 1000 is thus still accepted after the tick, but not after the
    // point.
    now.version = m_state.version + (changed ? 1 : 0);
    m_state = std::move(now);
    m_server->publish(m_state);
}

void RemoteLink::run(const std::string& command, std::uint64_t version, Answer answer) {
    using O = remote::CommandResult::Outcome;
    // Without this the check below could compare against a snapshot up to one timer interval old
    // and let through a command meant for an earlier board.
    refresh();
    // Based on what the board no longer shows: refused, so a phone that
    // missed a point typed at the PC never adds a second one.
    if (version != m_state.version) {
        answer({O::Stale, QString(), m_state});
        return;
    }
    // A failed save is answered before its box opens, with the board as it
    // stands; the box's blocking follows by the push channel.
    bool answered = false;
    // Captures `answer` and `answered` by reference, so it is valid only while runNamedCommand()
    // is running. `answered` keeps the end of this method from replying a second time.
    const auto saveFailed = [this, &answer, &answered](const QString& reason) {
        refresh();
        answered = true;
        answer({O::SaveFailed, reason, m_state});
    };
    const CommandOutcome outcome =
        m_board.runNamedCommand(QString::fromStdString(command), saveFailed);
    // Gives the reply the board as the command left it, with its new version, so the device can
    // base its next command on that.
    refresh();
    if (answered)
        return;
    using K = CommandOutcome::Kind;
    const O result = outcome.kind == K::Done         ? O::Done
                     : outcome.kind == K::Blocked    ? O::Blocked
                     : outcome.kind == K::Refused    ? O::Refused
                     : outcome.kind == K::SaveFailed ? O::SaveFailed
                                                     : O::Unknown;
    answer({result, outcome.reason, m_state});
}

// m_settings follows the saved record: on false it is unchanged, and callers must then leave the
// running server as it is too.
bool RemoteLink::save(const config::RemoteSettings& settings) {
    if (!m_board.saveRemoteSettings(settings).ok())
        return false;
    m_settings = settings;
    return true;
}

// Calls the board directly instead of save(), because the device needs the reason for a failure;
// an empty optional means paired.
std::optional<QString> RemoteLink::pair(const QString& name, const QString& tokenHash) {
    config::RemoteSettings next = m_settings;
    next.devices.append({name, tokenHash});
    if (const config::SaveResult saved = m_board.saveRemoteSettings(next); !saved.ok())
        return saved.reason();
    m_settings = next;
    showDevices();
    return std::nullopt;
}

void RemoteLink::setSwitch(bool on) {
    // Both facts must match before the request counts as already met. With enabled true but no
    // server, switching on again goes past this and tries the port once more.
    if (on == m_settings.enabled && (bool(m_server) == on)) {
        showInWindow();
        return;
    }
    config::RemoteSettings next = m_settings;
    next.enabled = on;
    // A PIN is made only when there is none, so switching off and on again keeps the one already
    // in use.
    if (on && next.pin.isEmpty())
        next.pin = remote::newPin();
    if (on) {
        // The port first: a port in use leaves everything as it was.
        const config::RemoteSettings before = m_settings;
        // Lent to startServer(), which reads the PIN from m_settings; the old settings go back at
        // once, since nothing has been saved yet.
        m_settings = next;
        std::unique_ptr<remote::Server> server = startServer(next.port, &m_problem);
        m_settings = before;
        if (!server) {
            showInWindow();
            return;
        }
        // On failure the new server is still held only by the local pointer, so returning destroys
        // it and frees the port.
        if (!save(next)) {
            showInWindow();
            return;
        }
        m_server = std::move(server);
        m_watch->start();
    } else {
        // Saved before stopping: if the save fails, the server goes on running, in line with the
        // settings that are still stored.
        if (!save(next)) {
            showInWindow();
            return;
        }
        m_watch->stop();
        m_server.reset();
        m_problem.clear();
    }
    showInWindow();
}

void RemoteLink::choosePort(int port) {
    // The current port is tried again when the switch is on but nothing is serving, for example
    // after the program that held it has closed.
    if (port == m_settings.port && (m_server || !m_settings.enabled)) {
        showInWindow();
        return;
    }
    config::RemoteSettings next = m_settings;
    next.port = port;
    std::unique_ptr<remote::Server> server;
    if (m_settings.enabled) {
        // The new server starts while the old one still runs on its own port, so a refused port or
        // a failed save leaves the devices connected as before. With the switch off, the port is
        // only saved.
        server = startServer(port, &m_problem);
        if (!server) {
            showInWindow();
            return;
        }
    }
    if (!save(next)) {
        showInWindow();
        return;
    }
    if (server) {
        m_server = std::move(server);
        m_watch->start();
    }
    showInWindow();
}

void RemoteLink::newPin() {
    config::RemoteSettings next = m_settings;
    next.pin = remote::newPin();
    // A new PIN unpairs every device.
    next.devices.clear();
    // The running server learns of the new PIN only after the save, so it never asks for one that
    // a restart would not know.
    if (save(next) && m_server) {
        m_server->access().setPin(next.pin);
        m_server->access().setDevices({});
    }
    showInWindow();
}

// Keeps the PIN, unlike newPin(), so devices can pair again with the one they know.
void RemoteLink::unpairAll() {
    config::RemoteSettings next = m_settings;
    next.devices.clear();
    if (save(next) && m_server)
        m_server->access().setDevices({});
    showInWindow();
}

// The plain token exists only in the return value; the settings and the server get its hash, so it
// cannot be shown again later.
QString RemoteLink::makeToken() {
    const std::string token = remote::newToken();
    config::RemoteSettings next = m_settings;
    const QString name =
        QStringLiteral("按键盒令牌 %1")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("MM-dd hh:mm")));
    next.devices.append({name, remote::hashToken(token)});
    if (!save(next))
        return {};
    // Added on its own, since a whole list built by devicesOf() would carry no last-seen times for
    // the other devices.
    if (m_server)
        m_server->access().addDevice({name, remote::hashToken(token), std::nullopt});
    showDevices();
    return QString::fromStdString(token);
}

void RemoteLink::connectWindow(Tfrm_remote* window) {
    m_window = window;
    connect(window, &Tfrm_remote::switchChanged, this, &RemoteLink::setSwitch);
    connect(window, &Tfrm_remote::portChosen, this, &RemoteLink::choosePort);
    connect(window, &Tfrm_remote::newPinRequested, this, &RemoteLink::newPin);
    connect(window, &Tfrm_remote::unpairAllRequested, this, &RemoteLink::unpairAll);
    connect(window, &Tfrm_remote::tokenRequested, this, [this] {
        const QString token = makeToken();
        if (!token.isEmpty() && m_window)
            m_window->showToken(token);
    });
    // Last seen and the addresses change without a word to the board.
    m_windowClock = new QTimer(this);
    m_windowClock->setInterval(2000);
    connect(m_windowClock, &QTimer::timeout, this, [this] {
        if (m_window && m_window->isVisible())
            showInWindow();
    });
    m_windowClock->start();
    showInWindow();
}

void RemoteLink::showDevices() {
    if (!m_window)
        return;
    // The running server's list is preferred because it carries last-seen times; the saved one can
    // only give names.
    std::vector<remote::Device> devices =
        m_server ? m_server->access().devices() : devicesOf(m_settings);
    QList<QPair<QString, QString>> shown;
    for (const remote::Device& d : devices) {
        QString seen = QStringLiteral("本次运行中未使用");
        if (d.lastSeen) {
            seen = QDateTime::fromSecsSinceEpoch(std::chrono::duration_cast<std::chrono::seconds>(
                                                     d.lastSeen->time_since_epoch())
                                                     .count())
                       .toString(QStringLiteral("hh:mm:ss"));
        }
        shown.append({d.name, seen});
    }
    m_window->setDevices(shown);
}

// Also called after a refused or failed request, to put the window's controls back to what really
// holds.
void RemoteLink::showInWindow() {
    if (!m_window)
        return;
    // The switch shows whether a server runs, not the saved wish: with the port taken it reads
    // off, beside the text from m_problem.
    const bool serving = m_server != nullptr;
    m_window->setSwitch(serving);
    m_window->setPort(m_settings.port);
    m_window->setProblem(m_problem);
    m_window->setPin(m_settings.pin);
    QStringList urls;
    if (serving) {
        for (const QString& address : remote::localAddresses())
            urls.append(QStringLiteral("http://%1:%2/remote").arg(address).arg(m_server->port()));
    }
    m_window->setAddresses(urls);
    showDevices();
}

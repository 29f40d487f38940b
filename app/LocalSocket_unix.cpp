// Unix: an AF_UNIX stream socket at the path serverName() gives, in the
// user's private runtime folder; the socket itself is made user-only too.
// Every descriptor is close-on-exec, so no child the board starts inherits
// the listener, and non-blocking: the listener and its connections are
// watched by the event loop, a later start polls with its time limit.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include "app/LocalSocket.h"

namespace single_instance {

namespace {

// A line of the exchange is a word; a peer that sends more is not a board.
constexpr qsizetype kMaxLine = 64;

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The address of `name`; false when it does not fit (serverName() keeps
// names short enough).
bool addressOf(const QString& name, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(name);
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

int newSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

}  // namespace

struct Connection::Impl {
    int fd = -1;
    QByteArray buffer;
    bool ended = false;
    QSocketNotifier* notifier = nullptr;  // a child of the connection

    ~Impl() {
        delete notifier;  // before its descriptor closes
        if (fd >= 0)
            ::close(fd);
    }

    // Reads what has arrived, without waiting.
    void drain() {
        char chunk[256];
        while (!ended) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n > 0) {
                buffer.append(chunk, n);
                if (buffer.size() > kMaxLine && !buffer.contains('\n'))
                    ended = true;
            } else if (n == 0) {
                ended = true;
            } else if (errno != EINTR) {
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    ended = true;
                return;
            }
        }
    }
};

Connection::Connection(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::open(const QString& name, int /*timeoutMs*/) {
    sockaddr_un address;
    if (!addressOf(name, address))
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->fd = newSocket();
    if (impl->fd < 0)
        return nullptr;
    // A local connect completes at once or fails at once: no listener yet
    // (ENOENT, ECONNREFUSED) or a full queue (EAGAIN) is for the caller's
    // retry, within its time limit.
    int rc;
    do {
        rc = ::connect(impl->fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return nullptr;
    return std::make_unique<Connection>(std::move(impl));
}

qintptr Connection::descriptor() const {
    return d->fd;
}

bool Connection::send(const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a peer that has gone must not end the board.
        const ssize_t n =
            ::send(d->fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

QByteArray Connection::readLine(int waitMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        d->drain();
        if (const qsizetype end = d->buffer.indexOf('\n'); end >= 0) {
            const QByteArray line = d->buffer.left(end + 1);
            d->buffer.remove(0, end + 1);
            return line;
        }
        const int left = waitMs - int(clock.elapsed());
        if (d->ended || left <= 0)
            return {};
        pollfd watch{d->fd, POLLIN, 0};
        if (::poll(&watch, 1, left) < 0 && errno != EINTR)
            return {};
    }
}

bool Connection::ended() const {
    return d->ended;
}

struct Listener::Impl {
    int fd = -1;
    QByteArray path;
    QSocketNotifier* notifier = nullptr;  // a child of the listener

    ~Impl() {
        if (fd < 0)
            return;
        delete notifier;  // before its descriptor closes
        ::close(fd);
        // The name goes with the board; the folder lock is still held here.
        ::unlink(path.constData());
    }
};

Listener::Listener() : d(std::make_unique<Impl>()) {}

Listener::~Listener() = default;

void Listener::removeLeftover(const QString& name) {
    ::unlink(QFile::encodeName(name).constData());
}

QString Listener::listen(const QString& name) {
    sockaddr_un address;
    if (!addressOf(name, address))
        return QStringLiteral("the name is too long for a socket");
    const int fd = newSocket();
    if (fd < 0)
        return systemError();
    // The folder is the user's alone already; the socket is made so too,
    // before anyone may connect.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const QString why = systemError();
        ::close(fd);
        return why;
    }
    if (::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        const QString why = systemError();
        ::close(fd);
        ::unlink(address.sun_path);
        return why;
    }
    d->fd = fd;
    d->path = QFile::encodeName(name);
    d->notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(d->notifier, &QSocketNotifier::activated, this, &Listener::pending);
    return {};
}

Connection* Listener::next() {
    if (d->fd < 0)
        return nullptr;
    int fd;
    do {
        fd = ::accept4(d->fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    auto impl = std::make_unique<Connection::Impl>();
    impl->fd = fd;
    auto* connection = new Connection(std::move(impl));
    connection->d->notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, connection);
    connect(connection->d->notifier, &QSocketNotifier::activated, connection,
            &Connection::readable);
    return connection;
}

}  // namespace single_instance

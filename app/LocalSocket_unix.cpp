// Unix: an AF_UNIX stream socket in the abstract namespace, under the name
// serverName() gives. An abstract name has no file, so it needs no folder a
// later start must share with the board, has no path limit, and goes with
// the last descriptor of its socket: a killed board leaves nothing behind.
// Anyone may take an abstract name, and no file mode keeps anyone out, so
// each side asks the kernel who is at the other end (SO_PEERCRED) and talks
// only to its own user: another user may hold the name before the board
// (the board then runs unreachable, since only the folder lock decides who
// runs), but can neither answer for the board nor ask it for anything.
// Every descriptor is close-on-exec, so no child the board starts inherits
// the listener, and non-blocking: the listener and its connections are
// watched by the event loop, a later start polls with its time limit.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "app/LocalSocket.h"

namespace single_instance {

namespace {

// A line of the exchange is a word; a peer that sends more is not a board.
constexpr qsizetype kMaxLine = 64;

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The abstract address of `name`: a zero byte, then the name, its length
// given by the address's size rather than by an ending zero. False when it
// does not fit (serverName() keeps names short).
bool addressOf(const QString& name, sockaddr_un& address, socklen_t& size) {
    const QByteArray bytes = name.toUtf8();
    address = {};
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || bytes.size() + 1 > qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path + 1, bytes.constData(), size_t(bytes.size()));
    size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
    return true;
}

// Whether the process at the other end of `fd` runs as this user. The
// kernel's word for it is taken when the connection is made (or the
// listener listens); only the user is checked, since a process id may be
// reused and the name already carries the folder.
bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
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
    socklen_t size;
    if (!addressOf(name, address, size))
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->fd = newSocket();
    if (impl->fd < 0)
        return nullptr;
    // A local connect completes at once or fails at once: no listener yet
    // (ECONNREFUSED) or a full queue (EAGAIN) is for the caller's retry,
    // within its time limit.
    int rc;
    do {
        rc = ::connect(impl->fd, reinterpret_cast<const sockaddr*>(&address), size);
    } while (rc != 0 && errno == EINTR);
    // Another user's listener is no board of ours: not a byte goes to it.
    if (rc != 0 || !peerIsThisUser(impl->fd))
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
    QSocketNotifier* notifier = nullptr;  // a child of the listener

    ~Impl() {
        if (fd < 0)
            return;
        delete notifier;  // before its descriptor closes
        ::close(fd);      // and the name is free again
    }
};

Listener::Listener() : d(std::make_unique<Impl>()) {}

Listener::~Listener() = default;

QString Listener::listen(const QString& name) {
    sockaddr_un address;
    socklen_t size;
    if (!addressOf(name, address, size))
        return QStringLiteral("the name is too long for a socket");
    const int fd = newSocket();
    if (fd < 0)
        return systemError();
    // EADDRINUSE: another process holds the name. It cannot be ours (the
    // folder lock is), so the board runs without being reachable.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::listen(fd, 8) != 0) {
        const QString why = systemError();
        ::close(fd);
        return why;
    }
    d->fd = fd;
    d->notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(d->notifier, &QSocketNotifier::activated, this, &Listener::pending);
    return {};
}

Connection* Listener::next() {
    if (d->fd < 0)
        return nullptr;
    for (;;) {
        const int fd = ::accept4(d->fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0 && errno == EINTR)
            continue;
        if (fd < 0)
            return nullptr;
        // Another user's connection is closed unread; the next may be ours.
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto impl = std::make_unique<Connection::Impl>();
        impl->fd = fd;
        auto* connection = new Connection(std::move(impl));
        connection->d->notifier =
            new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, connection);
        connect(connection->d->notifier, &QSocketNotifier::activated, connection,
                &Connection::readable);
        return connection;
    }
}

}  // namespace single_instance

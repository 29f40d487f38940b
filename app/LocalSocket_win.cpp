// Windows: Qt's local socket, a named pipe that admits its user only. The
// static program maps no extra library for it, so it stays.
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include "app/LocalSocket.h"

namespace single_instance {

namespace {

// Counts only bytes still waiting without a newline: at 64 the peer may yet finish its line, at 65
// ended() gives it up.
constexpr qsizetype kMaxLine = 64;

}  // namespace

struct Connection::Impl {
    std::unique_ptr<QLocalSocket> socket;
};

// Arriving bytes and a disconnect both come out as readable(), so whoever handles it has to ask
// ended() to tell them apart.
Connection::Connection(std::unique_ptr<Impl> impl) : d(std::move(impl)) {
    connect(d->socket.get(), &QLocalSocket::readyRead, this, &Connection::readable);
    connect(d->socket.get(), &QLocalSocket::disconnected, this, &Connection::readable);
}

Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::open(const QString& name, int timeoutMs) {
    auto impl = std::make_unique<Impl>();
    impl->socket = std::make_unique<QLocalSocket>();
    impl->socket->connectToServer(name);
    if (!impl->socket->waitForConnected(timeoutMs))
        return nullptr;
    return std::make_unique<Connection>(std::move(impl));
}

qintptr Connection::descriptor() const {
    return d->socket->socketDescriptor();
}

bool Connection::send(const QByteArray& bytes) {
    if (d->socket->write(bytes) != bytes.size())
        return false;
    // write() only queues the bytes; this pushes out what the pipe takes now, without waiting for
    // the peer to read.
    d->socket->flush();
    return true;
}

QByteArray Connection::readLine(int waitMs) {
    // One deadline covers the whole line, so pieces don't restart the wait: with 500 ms, a piece
    // after 200 leaves 300 for the rest.
    const QDeadlineTimer deadline(waitMs);
    // Buffered lines are looked for first, so one that has already arrived is returned even with a
    // wait of 0.
    while (!d->socket->canReadLine()) {
        if (ended() || deadline.hasExpired() ||
            !d->socket->waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return d->socket->readLine();
}

bool Connection::ended() const {
    return d->socket->state() != QLocalSocket::ConnectedState ||
           (d->socket->bytesAvailable() > kMaxLine && !d->socket->canReadLine());
}

struct Listener::Impl {
    QLocalServer server;
};

Listener::Listener() : d(std::make_unique<Impl>()) {
    connect(&d->server, &QLocalServer::newConnection, this, &Listener::pending);
}

Listener::~Listener() = default;

QString Listener::listen(const QString& name) {
    // Must come before listen(), which creates the pipe with these access rights.
    d->server.setSocketOptions(QLocalServer::UserAccessOption);
    return d->server.listen(name) ? QString() : d->server.errorString();
}

Connection* Listener::next() {
    QLocalSocket* socket = d->server.nextPendingConnection();
    if (socket == nullptr)
        return nullptr;
    // The server is the socket's parent and would delete it too; from here the Connection's
    // unique_ptr is its sole owner.
    socket->setParent(nullptr);
    auto impl = std::make_unique<Connection::Impl>();
    impl->socket.reset(socket);
    return new Connection(std::move(impl));
}

}  // namespace single_instance

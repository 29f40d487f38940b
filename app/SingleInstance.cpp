#include "app/SingleInstance.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#include "app/SingleInstancePlatform.h"
#include "config/StorePath.h"

namespace {

// The request and its answer, one line each: only the answer proves that
// the running board is alive; a stopped process still accepts connections.
const QByteArray kRequest = QByteArrayLiteral("raise\n");
const QByteArray kAnswer = QByteArrayLiteral("raised\n");

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::start(int answerMs) {
    QElapsedTimer clock;
    clock.start();
    if (const storeos::Reason reason = m_lock.open(config::detail::toPath(m_folder))) {
        m_lockError = config::detail::fromUtf8(*reason);
        return Start::Unguarded;
    }
    m_serverName = single_instance::serverName(QString::fromLatin1(m_lock.key()));
    for (;;) {
        switch (m_lock.tryTake()) {
            case storeos::FolderLock::State::Taken:
                listen(true);
                return Start::First;
            case storeos::FolderLock::State::Failed:
                m_lockError = config::detail::fromUtf8(m_lock.error());
                return unguarded(answerMs - int(clock.elapsed()));
            case storeos::FolderLock::State::Busy:
                break;
        }
        // Without a place to listen the holder cannot be asked at all.
        if (m_serverName.isEmpty())
            return Start::Silent;
        const int remaining = answerMs - int(clock.elapsed());
        if (remaining <= 0)
            return Start::Silent;
        const Asked asked = ask(remaining);
        if (asked == Asked::Answered)
            return Start::Answered;
        if (answerMs - int(clock.elapsed()) <= 0)
            return Start::Silent;
        // The holder has not started listening yet, or has just ended.
        QThread::msleep(20);
    }
}

// No lock here (a file system without flock, a folder that cannot be
// opened): a board that answers still keeps this start from running a
// second one, and one that is reached but silent is a stuck board.
SingleInstance::Start SingleInstance::unguarded(int remainingMs) {
    if (!m_serverName.isEmpty()) {
        switch (ask(qMax(remainingMs, 1))) {
            case Asked::Answered:
                return Start::Answered;
            case Asked::Silent:
                return Start::Silent;
            case Asked::Unreachable:
                break;
        }
        listen(false);
    }
    return Start::Unguarded;
}

SingleInstance::Asked SingleInstance::ask(int remainingMs) {
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(remainingMs))
        return Asked::Unreachable;
    single_instance::allowActivation(socket.socketDescriptor());
    socket.write(kRequest);
    while (!socket.canReadLine()) {
        const int left = remainingMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return Asked::Silent;
    }
    return socket.readLine() == kAnswer ? Asked::Answered : Asked::Silent;
}

void SingleInstance::listen(bool holdsLock) {
    if (m_serverName.isEmpty())
        return;
    // A killed board leaves its socket behind; only the lock's holder may
    // clear it, or a later start could take the name from a live board.
    if (holdsLock)
        QLocalServer::removeServer(m_serverName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_serverName)) {
        qWarning("Cannot listen on %s: %s", qPrintable(m_serverName),
                 qPrintable(m_server.errorString()));
        return;
    }
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

void SingleInstance::answer() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kRequest) {
                emit activationRequested();
                socket->write(kAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#include "app/SingleInstancePlatform.h"

namespace {

// The request and its answer, one line each: only the answer proves that
// the running board is alive; a stopped process still accepts connections.
const QByteArray kRequest = QByteArrayLiteral("raise\n");
const QByteArray kAnswer = QByteArrayLiteral("raised\n");

QString baseName(const QString& realPath) {
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(realPath).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("scoreboard-%1-%2")
        .arg(single_instance::userTag(), QString::fromLatin1(hash.toHex().left(16)));
}

}  // namespace

SingleInstance::SingleInstance(const QString& realPath, QObject* parent)
    : QObject(parent),
      m_lockPath(QDir(single_instance::lockFolder()).filePath(baseName(realPath) + ".lock")),
      m_serverName(single_instance::serverName(baseName(realPath))) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::start(int answerMs) {
    QElapsedTimer clock;
    clock.start();
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // A board runs for days, so age never makes its lock stale; a lock whose
    // process is gone (kill -9, power cut) is stale at once.
    m_lock->setStaleLockTime(0);
    for (;;) {
        if (m_lock->tryLock(0)) {
            listen();
            return Start::First;
        }
        if (m_lock->error() != QLockFile::LockFailedError) {
            // No lock can be made (the folder is not writable): the board
            // runs unguarded rather than not at all.
            qWarning(
                "Cannot create the lock file %s: another board on the same file goes unnoticed",
                qPrintable(QDir::toNativeSeparators(m_lockPath)));
            m_lock.reset();
            return Start::First;
        }
        const int remaining = answerMs - int(clock.elapsed());
        if (remaining <= 0)
            return Start::Silent;
        if (ask(remaining))
            return Start::Answered;
        if (answerMs - int(clock.elapsed()) <= 0)
            return Start::Silent;
        // The holder has not started listening yet, or has just ended.
        QThread::msleep(20);
    }
}

// True once the running board answered; false when nobody could be reached
// or the time ran out.
bool SingleInstance::ask(int remainingMs) {
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(remainingMs))
        return false;
    qint64 pid = 0;
    if (m_lock->getLockInfo(&pid, nullptr, nullptr))
        single_instance::allowActivation(pid);
    socket.write(kRequest);
    while (!socket.canReadLine()) {
        const int left = remainingMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return false;
    }
    return socket.readLine() == kAnswer;
}

void SingleInstance::listen() {
    // A killed board leaves its socket behind; only the lock's holder may
    // clear it, or a later start could take the name from a live board.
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

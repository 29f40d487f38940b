#include "app/SingleInstance.h"

#include <QElapsedTimer>
#include <QThread>

#include "app/LocalSocket.h"
#include "app/SingleInstance_platform.h"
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
    m_serverName = single_instance::platform::serverName(QString::fromLatin1(m_lock.key()));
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
    const auto connection = single_instance::Connection::open(m_serverName, remainingMs);
    if (!connection)
        return Asked::Unreachable;
    single_instance::platform::allowActivation(connection->descriptor());
    if (!connection->send(kRequest))
        return Asked::Silent;
    const int left = remainingMs - int(clock.elapsed());
    return connection->readLine(qMax(left, 0)) == kAnswer ? Asked::Answered : Asked::Silent;
}

void SingleInstance::listen(bool holdsLock) {
    if (m_serverName.isEmpty())
        return;
    // A killed board leaves its socket behind; only the lock's holder may
    // clear it, or a later start could take the name from a live board.
    if (holdsLock)
        single_instance::Listener::removeLeftover(m_serverName);
    if (const QString why = m_listener.listen(m_serverName); !why.isEmpty()) {
        qWarning("Cannot listen on %s: %s", qPrintable(m_serverName), qPrintable(why));
        return;
    }
    connect(&m_listener, &single_instance::Listener::pending, this, &SingleInstance::answer);
}

void SingleInstance::answer() {
    while (single_instance::Connection* connection = m_listener.next()) {
        connection->setParent(this);
        connect(connection, &single_instance::Connection::readable, this, [this, connection] {
            const QByteArray line = connection->readLine(0);
            if (line.isEmpty() && !connection->ended())
                return;  // the rest of the line is still on its way
            if (line == kRequest) {
                emit activationRequested();
                connection->send(kAnswer);
            }
            // One exchange per connection; an asker that has gone is no fault.
            QObject::disconnect(connection, nullptr, this, nullptr);
            connection->deleteLater();
        });
    }
}

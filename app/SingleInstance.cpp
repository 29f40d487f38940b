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

// How long a holder may stay out of reach before a start stops trying.
constexpr qint64 kReachMs = 500;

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
    Asked asked = Asked::Unreachable;
    QElapsedTimer unreachable;  // since when the holder cannot be reached
    for (;;) {
        switch (m_lock.tryTake()) {
            case storeos::FolderLock::State::Taken:
                listen();
                return Start::First;
            case storeos::FolderLock::State::Failed:
                m_lockError = config::detail::fromUtf8(m_lock.error());
                return unguarded(answerMs - int(clock.elapsed()));
            case storeos::FolderLock::State::Busy:
                break;
        }
        const int remaining = answerMs - int(clock.elapsed());
        if (remaining <= 0)
            return asked == Asked::Silent ? Start::Silent : Start::Unreachable;
        asked = ask(remaining);
        if (asked == Asked::Answered)
            return Start::Answered;
        // A holder listens the moment it has the lock, and gives up its name
        // only as it ends: one that stays out of reach longer than a moment
        // never will be reached, and waiting the whole answer time for it
        // would only keep the operator waiting.
        if (asked == Asked::Unreachable) {
            if (!unreachable.isValid())
                unreachable.start();
            else if (unreachable.elapsed() >= kReachMs)
                return Start::Unreachable;
        } else {
            unreachable.invalidate();
        }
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
        listen();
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

void SingleInstance::listen() {
    if (m_serverName.isEmpty())
        return;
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

// The local socket between a running board and a later start, as small as
// the single-instance check needs: a listener the board keeps, and a
// connection either side holds. The exchange itself (what is asked, what
// proves an answer, how long a start waits) lives in SingleInstance.cpp;
// each platform's file only makes the calls: on Unix an abstract AF_UNIX
// socket that talks to its own user only, watched by the event loop, which
// maps no network library at start-up; on Windows Qt's local socket (a
// named pipe). Neither leaves anything behind when its board is killed.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace single_instance {

class Connection : public QObject {
    Q_OBJECT
public:
    struct Impl;
    explicit Connection(std::unique_ptr<Impl> impl);
    ~Connection() override;

    // Connects to the board listening at `name`, waiting at most
    // `timeoutMs`; null when nobody listens there (yet), or only another
    // user does.
    static std::unique_ptr<Connection> open(const QString& name, int timeoutMs);

    // The system's handle, for leave to take the front.
    qintptr descriptor() const;
    // Sends a few bytes whole; false when the other end has gone.
    bool send(const QByteArray& bytes);
    // The next whole line, waiting at most `waitMs` for it (0: only what has
    // arrived); empty when none came.
    QByteArray readLine(int waitMs);
    // The other end has closed, or sent more than a line may hold.
    bool ended() const;

signals:
    // Bytes or the end arrived (a connection the listener handed out).
    void readable();

private:
    friend class Listener;
    std::unique_ptr<Impl> d;
};

class Listener : public QObject {
    Q_OBJECT
public:
    Listener();
    ~Listener() override;

    // Listens at `name`, for this user only; the system's reason when it
    // cannot (another process holds the name), else empty.
    QString listen(const QString& name);
    // The next waiting connection of this user, or null; the caller owns it.
    Connection* next();

signals:
    // Connections are waiting: take them with next().
    void pending();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace single_instance

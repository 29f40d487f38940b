// One board per configuration file. The first board of a file holds a lock
// next to a local socket and listens on it; a later start for the same file
// asks the running board to come to the front and ends, so two boards never
// write the same file. The lock and the socket are named after the user and
// a hash of the file's real path, so boards of other users or other files
// run side by side.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        First,     // this process holds the file: it runs the board
        Answered,  // a running board came to the front: this start ends
        Silent,    // a board holds the file and did not answer in time
    };

    // `realPath` is the configuration file's path with every link followed,
    // so two paths to one file share a board.
    explicit SingleInstance(const QString& realPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the file or asks its holder, within `answerMs` for the answer.
    Start start(int answerMs = 2000);

    QString lockPath() const { return m_lockPath; }
    QString serverName() const { return m_serverName; }

signals:
    // A later start asked for the board; the answer is written once every
    // slot has returned, so the board is up front when the asker ends.
    void activationRequested();

private:
    void listen();
    void answer();
    bool ask(int remainingMs);

    QString m_lockPath;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

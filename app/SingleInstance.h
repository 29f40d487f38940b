// One board per configuration file. The first board of a file holds the
// kernel's lock on the folder its saves write to (storeos::FolderLock) and
// listens on a local socket named after the user and that folder's key; a
// later start for the same folder asks the running board to come to the
// front and ends, so two boards never write the same file. The key is the
// folder's identity to the system, so every path, link and environment that
// reaches the folder meets the same lock, and the same socket name.
#pragma once

#include <QObject>
#include <QString>

#include "app/LocalSocket.h"
#include "config/platform/FolderLock.h"

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        First,        // this process holds the folder: it runs the board
        Answered,     // a running board came to the front: this start ends
        Silent,       // a board holds the folder, was asked and did not
                      // answer in time: it hangs, or it was stopped
        Unreachable,  // a board holds the folder but cannot be asked (it
                      // could not listen, or this start runs in another
                      // network namespace): it runs, this start ends
        Unguarded,    // no lock can be taken here (lockError() says why) and
                      // no board answered: the board may run, once told
    };

    // `folder`: the folder the configuration file's saves write to.
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder or asks its holder, within `answerMs` for the answer.
    Start start(int answerMs = 2000);

    // The system's reason when start() gave Unguarded.
    QString lockError() const { return m_lockError; }
    // Where the running board of this user and folder listens; empty when
    // the folder's key is unknown. It also names the board's window, for a
    // start that cannot reach the board to find it by.
    QString serverName() const { return m_serverName; }

signals:
    // A later start asked for the board; the answer is written once every
    // slot has returned, so the board is up front when the asker ends.
    void activationRequested();

private:
    enum class Asked { Answered, Unreachable, Silent };

    Start unguarded(int remainingMs);
    void listen();
    void answer();
    Asked ask(int remainingMs);

    QString m_folder;
    QString m_serverName;
    QString m_lockError;
    storeos::FolderLock m_lock;
    // After the lock: it goes first, while the lock is still held.
    single_instance::Listener m_listener;
};

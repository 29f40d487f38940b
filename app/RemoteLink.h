// Connects the board to the network part: the board's view becomes the
// state the network serves (with its version), a command from a device runs
// on the board through runNamedCommand, and the remote window's requests
// change the remote settings, saved through the board. Lives on the board's
// thread; the network thread reaches it only through queued calls.
#pragma once

#include <QObject>
#include <memory>

#include "config/RemoteRecord.h"
#include "remote/Board.h"
#include "remote/Server.h"
#include "ui/UntMain/BoardView.h"

class QTimer;
class Tfrmmain;
class Tfrm_remote;

class RemoteLink : public QObject, public remote::Board {
    Q_OBJECT
public:
    // Starts serving at once when the settings say the switch is on.
    explicit RemoteLink(Tfrmmain& board);
    ~RemoteLink() override;

    // --- remote::Board, on the board's thread ---
    void run(const std::string& command, std::uint64_t version, Answer answer) override;
    std::optional<QString> pair(const QString& name, const QString& tokenHash) override;

    // The server while the switch is on and the port could be had (tests).
    remote::Server* server() const { return m_server.get(); }
    const remote::BoardState& state() const { return m_state; }

    // --- what the remote window asks ---
    void setSwitch(bool on);
    void choosePort(int port);
    void newPin();
    void unpairAll();
    // A device token for a button box, saved by its hash; empty when the
    // save failed.
    QString makeToken();

private:
    // Looks at the board: a change makes a new version, which is served.
    void refresh();
    std::unique_ptr<remote::Server> startServer(int port, QString* problem);
    bool save(const config::RemoteSettings& settings);
    void connectWindow(Tfrm_remote* window);
    void showInWindow();
    void showDevices();

    Tfrmmain& m_board;
    config::RemoteSettings m_settings;
    std::unique_ptr<remote::Server> m_server;
    remote::BoardState m_state;
    QTimer* m_watch = nullptr;
    QTimer* m_windowClock = nullptr;
    Tfrm_remote* m_window = nullptr;
    QString m_problem;
};

// A board with the remote switch on, as the program makes it, on a free
// port of a private home: its file, its board, its link to the network and
// a device token the server knows (in memory only, so the file holds
// nothing of it).
#pragma once

#include "RemoteClient.h"
#include "app/RemoteLink.h"
#include "remote/Access.h"
#include "support/BoardHome.h"
#include "support/BoardProbe.h"
#include "support/WindowActivation.h"

namespace remote_test {

inline const char* const Pin = "123456";

class RemoteBoard {
public:
    // idleMs: the idle time the server uses (0: its standard 30 s).
    explicit RemoteBoard(int idleMs = 0, bool on = true) : port(freePort()) {
        QFile file(home.configPath());
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(home.configPath()));
        QByteArray bytes = "\xEF\xBB\xBF[SYS]\r\nname1=张三\r\nname2=李四\r\nmode=1\r\n";
        bytes += "[Remote]\r\nEnabled=" + QByteArray(on ? "1" : "0") +
                 "\r\nPort=" + QByteArray::number(port) + "\r\nPin=" + Pin + "\r\n";
        if (idleMs > 0)
            bytes += "IdleMs=" + QByteArray::number(idleMs) + "\r\n";
        file.write(bytes);
        file.close();
        start();
    }

    void start() {
        board = home.makeBoard();
        link = new RemoteLink(*board);
        // Keys reach the board only while it is the active window.
        if (!activateAndWait(board.get()))
            qFatal("the board did not become active");
        if (link->server() != nullptr) {
            token = remote::newToken();
            link->server()->access().addDevice({"按键盒", remote::hashToken(token), {}});
        }
    }

    std::string bearer() const { return "Authorization: Bearer " + token + "\r\n"; }
    std::string version() const { return std::to_string(link->state().version); }

    // A command as a button box sends it, based on the current version.
    Reply command(const std::string& name) {
        return ask(port,
                   post(port, "/api/command",
                        R"({"command":")" + name + R"(","version":)" + version() + "}", bearer()));
    }

    const match::MatchState& match() const { return BoardProbe::match(*board); }

    BoardHome home;
    std::uint16_t port;
    std::unique_ptr<Tfrmmain> board;
    RemoteLink* link = nullptr;  // owned by the board
    std::string token;
};

}  // namespace remote_test

// The program as it runs for the operator (runScoreboard, the same board and
// store), driven by commands instead of clicks, for tests from outside the
// process: a size limit, a full disk, kill -9 in the middle of a save.
//   board_driver [next|t1|t2|reset|loop|stay]...
// Each message box is answered at once; its text goes to stdout as
// "box: <text>". Each command done prints "done <command>". "loop" plays
// next game, time-outs and resets in turn until the process is killed;
// "stay" keeps the board up, idle, until then (a board a later start meets). The
// exit status is the program's (1 when start-up refused the file).
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "app/Program.h"
#include "support/BoardDriver.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

namespace {

void say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void run(Tfrmmain& board, const QString& command) {
    if (command == QLatin1String("next")) {
        // A decided match has no next game; a reset starts a new one.
        if (BoardProbe::match(board).isMatchDecided())
            BoardProbe::resetMatch(board);
        drive::play(board, "AAAAAAAAAAA");
        parts::Action_NextJu(board)->trigger();
    } else if (command == QLatin1String("t1")) {
        emit parts::T1(board)->clicked();
    } else if (command == QLatin1String("t2")) {
        emit parts::T2(board)->clicked();
    } else if (command == QLatin1String("reset")) {
        BoardProbe::resetMatch(board);
    }
    drive::closeCountdown(board);
    say("done " + command.toUtf8());
}

void loop(Tfrmmain& board, int round) {
    static const QString kCycle[] = {QStringLiteral("next"), QStringLiteral("t1"),
                                     QStringLiteral("next"), QStringLiteral("t2"),
                                     QStringLiteral("next"), QStringLiteral("reset")};
    run(board, kCycle[round % 6]);
    QTimer::singleShot(0, &board, [&board, round] { loop(board, round + 1); });
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList commands = QCoreApplication::arguments().mid(1);

    // Answers every message box, the start-up refusal included.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            say("box: " + box->text().toUtf8());
            box->close();
        }
    });
    closer.start(5);

    return runScoreboard(app, [&commands](Tfrmmain& board) {
        QTimer::singleShot(0, &board, [&board, commands] {
            for (const QString& command : commands) {
                if (command == QLatin1String("loop")) {
                    loop(board, 0);
                    return;
                }
                if (command == QLatin1String("stay")) {
                    say("done stay");
                    return;
                }
                run(board, command);
            }
            // exit(), as the board's own quit does: quit() would ask the
            // board to close, and closing asks the operator first.
            QCoreApplication::exit(0);
        });
    });
}

// Faults from outside: a Documents folder that cannot be written, and hostile
// configuration files at start-up. The board must report the first, keep
// everything in memory and write it all once it can; it must start from the
// second with defaults where values cannot be read, and never crash.
// (A flush killed half-way is tested by the store: tests/config.)
#include <QAction>
#include <QDir>
#include <QRandomGenerator>

#include "support/BoardDriver.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

namespace {

const QString Sys = QStringLiteral("SYS");

using drive::nextGame;
using drive::play;

// The state a loaded board must be in, whatever its file held.
QString loadedStateBroken(const Tfrmmain& board) {
    // Returns the text of the first rule found broken, or an empty string for a sound board. The
    // callers pass it to QVERIFY2, so a failure names the offending value.
    const match::MatchState& m = BoardProbe::match(board);
    // Game 8 is within the range: a cur_Game of 2147483647 is held at 8 in a best of 7.
    if (m.cur_Game() < 1 || m.cur_Game() > 8)
        return QStringLiteral("game number %1").arg(m.cur_Game());
    if (m.GamesInMatch() != 3 && m.GamesInMatch() != 5 && m.GamesInMatch() != 7)
        return QStringLiteral("games in match %1").arg(m.GamesInMatch());
    if (m.S_A() < 0 || m.S_B() < 0)
        return QStringLiteral("negative points");
    for (const auto& row : m.scores()) {
        for (int points : row) {
            if (points < 0)
                return QStringLiteral("negative stored points");
        }
    }
    // Equal answers mean both circles shown or both hidden. isHidden() reports the explicit hide,
    // so this works before the window has been shown, which is when the tests call it.
    if (parts::Light1(board)->isHidden() == parts::Light2(board)->isHidden())
        return QStringLiteral("not exactly one serve circle");
    if (parts::s1(board)->text() != QString::number(m.S_A()) ||
        parts::s2(board)->text() != QString::number(m.S_B()))
        return QStringLiteral("points labels do not show the points");
    return {};
}

// Shows and paints the board, then works every match operation once; a
// hostile value that slipped through would crash or hang here.
void exercise(Tfrmmain& board) {
    board.show();
    // Without waiting, the repaint below could come before the window is on screen and paint
    // nothing. A failed QVERIFY leaves just this helper, so callers must ask currentTestFailed()
    // before they go on.
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    board.repaint();
    play(board, "AB");
    parts::Act_A_dec(board)->trigger();
    parts::Action_fqq(board)->trigger();
    parts::Action_Swap(board)->trigger();
    nextGame(board);
    // Comes last so that the match ends in game 1 whatever game the file had loaded, be it 2, 3 or
    // 8. hostileFileAtStartup() later looks for that 1 in the file.
    BoardProbe::resetMatch(board);
    QCOMPARE(BoardProbe::match(board).cur_Game(), 1);
    board.repaint();
}

QByteArray junk(int size) {
    // Control characters and high bytes only: no "[" can open a section.
    QRandomGenerator rng(7);
    // The seed is fixed, so the bytes are the same on every run and a failure can be repeated.
    QByteArray bytes;
    for (int i = 0; i < size; ++i) {
        // The upper bounds are exclusive: the values run from 0 to 31 or from 128 to 255, and "["
        // (91) lies in the gap. Line ends (10 and 13) can occur, so the junk may still break into
        // lines.
        const auto b =
            static_cast<char>(rng.bounded(2) != 0 ? rng.bounded(0, 32) : rng.bounded(128, 256));
        bytes.append(b);
    }
    return bytes;
}

// Puts the section header before the keys, since the board's values are read from SYS. The caller
// ends its own lines with CRLF.
QByteArray sys(const QByteArray& lines) {
    return "[SYS]\r\n" + lines;
}

}  // namespace

// QtTest runs a slot once for each row that its _data partner adds, and each run makes its own
// BoardHome, so no file carries over. The start-up tests share one path: put a file in place, make
// the board, check it with loadedStateBroken(), then work it with exercise().
class TestFault : public QObject {
    Q_OBJECT
private slots:
    void unwritableDocumentsThenRecovery_data();
    void unwritableDocumentsThenRecovery();
    void hostileFileAtStartup_data();
    void hostileFileAtStartup();
    void storeSeedFilesAtStartup_data();
    void storeSeedFilesAtStartup();
};

void TestFault::unwritableDocumentsThenRecovery_data() {
    QTest::addColumn<bool>("recoverByTimeOut");
    QTest::newRow("next game's flush writes the games kept in memory") << false;
    QTest::newRow("a time-out's flush writes the games kept in memory") << true;
}

void TestFault::unwritableDocumentsThenRecovery() {
    QFETCH(bool, recoverByTimeOut);
    // A plain file stands where the Documents folder belongs, so config.ini cannot be created
    // below it. Unlike a read-only mode, this stops root as well.
    BoardHome home(/*documentsAsFile=*/true);
    auto board = home.makeBoard();
    // Must exist before the first failing save: the message box is modal and would hold up
    // nextGame() with nobody there to close it. It also counts the boxes and keeps their texts.
    ModalCloser closer;

    play(*board, "BBBBBAAAAAAAAAAA");  // 11-5
    nextGame(*board);
    QCOMPARE(closer.count(), 1);
    QVERIFY2(closer.texts().first().contains(QStringLiteral("config.ini")),
             qPrintable(closer.texts().first()));
    // The game moved on in memory and on the board.
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 2);
    QCOMPARE(parts::s1(board)->text(), QStringLiteral("0"));
    QCOMPARE(parts::j1(board)->text(), QStringLiteral("1"));
    QCOMPARE(parts::labelsA(board)[0]->text(), QStringLiteral("11"));
    QCOMPARE(parts::labelsB(board)[0]->text(), QStringLiteral("5"));
    QVERIFY(!parts::cellsA(board)[0]->isHidden());
    // The store already holds game 2 although its flush failed. These kept values are what the
    // later flush writes; the -1 would show a missing key.
    QCOMPARE(BoardProbe::store(*board).ReadInteger(Sys, QStringLiteral("cur_Game"), -1), 2);

    play(*board, "AAABBBBBBBBBBB");  // 3-11
    nextGame(*board);
    QCOMPARE(closer.count(), 2);
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 3);
    QCOMPARE(parts::j2(board)->text(), QStringLiteral("1"));
    QVERIFY(!QFileInfo::exists(home.configPath()));

    // The folder becomes writable: the next flush point writes everything.
    QVERIFY(QFile::remove(home.documents()));
    QVERIFY(QDir().mkpath(home.documents()));
    QStringList keys = matchKeys();
    QString expectedGame;
    if (recoverByTimeOut) {
        // A time-out plays no game, so cur_Game stays 3 and the one key added to the expected list
        // is Pause1.
        QTest::mouseClick(parts::T1(board), Qt::LeftButton);
        keys << QStringLiteral("Pause1");
        expectedGame = QStringLiteral("3");
        QCOMPARE(home.value(QStringLiteral("Pause1")), QStringLiteral("1"));
    } else {
        // Nine points for A, nine for B, then two more for A: 11-9, two clear. Finishing game 3
        // moves the match on to game 4.
        play(*board, "AAAAAAAAABBBBBBBBBAA");  // 11-9
        nextGame(*board);
        expectedGame = QStringLiteral("4");
        QCOMPARE(home.value(QStringLiteral("Score_Game3A")), QStringLiteral("11"));
        QCOMPARE(home.value(QStringLiteral("Score_Game3B")), QStringLiteral("9"));
    }
    // Still the two boxes from the failed saves: the flush that worked must not raise another.
    QCOMPARE(closer.count(), 2);
    QStringList written;
    for (const auto& entry : home.readEntries()) {
        written << entry.first;
    }
    // Compares ordered lists, so a missing, an extra or a misplaced key fails, not just a wrong
    // value.
    QCOMPARE(written, keys);
    QCOMPARE(home.value(QStringLiteral("cur_Game")), expectedGame);
    QCOMPARE(home.value(QStringLiteral("Score_Game1A")), QStringLiteral("11"));
    QCOMPARE(home.value(QStringLiteral("Score_Game1B")), QStringLiteral("5"));
    QCOMPARE(home.value(QStringLiteral("Score_Game2A")), QStringLiteral("3"));
    QCOMPARE(home.value(QStringLiteral("Score_Game2B")), QStringLiteral("11"));
    // Game 4 has not been played in either row, yet its key is written, with 0.
    QCOMPARE(home.value(QStringLiteral("Score_Game4A")), QStringLiteral("0"));

    // A restart from that file comes back in the same game.
    board.reset();
    board = home.makeBoard();
    QCOMPARE(BoardProbe::match(*board).cur_Game(), expectedGame.toInt());
    // 11-5 and 3-11 make one game each; the row that also played 11-9 adds a second for the first
    // side.
    QCOMPARE(parts::j1(board)->text(),
             recoverByTimeOut ? QStringLiteral("1") : QStringLiteral("2"));
    QCOMPARE(parts::j2(board)->text(), QStringLiteral("1"));
}

// The file's bytes come first, then what the loaded board must show: game number, length of the
// match, B's points as label text, weight of the row set by percent1, and window colour. The rows
// show how mode maps to a length: 0 or less gives 3, 1 gives 5, 2 or more and the default give 7.
void TestFault::hostileFileAtStartup_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("gamesInMatch");
    QTest::addColumn<QString>("pointsB");
    QTest::addColumn<double>("teamRowWeight");
    QTest::addColumn<QRgb>("background");

    const QRgb white = 0xFFFFFFFF;
    QTest::newRow("binary junk: every default") << junk(4096) << 1 << 7 << "0" << 15.0 << white;
    QTest::newRow("empty file: every default") << QByteArray() << 1 << 7 << "0" << 15.0 << white;
    QTest::newRow("byte-order mark only")
        << QByteArray("\xEF\xBB\xBF") << 1 << 7 << "0" << 15.0 << white;
    // The length, 33, is passed because the bytes contain NULs, which would end a C string: 2 for
    // the mark, 30 for fifteen characters, 1 odd byte. The literal is split after "=\0" because a
    // following "0" would be taken into the octal escape and lost. The text reads mode=0, hence
    // best of 3.
    QTest::newRow("UTF-16 mark and an odd byte")
        << QByteArray(
               "\xFF\xFE[\0S\0Y\0S\0]\0\r\0\n\0m\0o\0d\0e\0=\0"
               "0\0\r\0\n\0x",
               33)
        << 1 << 3 << "0" << 15.0 << white;
    QTest::newRow("words where numbers belong give the defaults")
        << sys("mode=two\r\ncur_Game=three\r\nScore2=nine\r\npercent1=15%\r\nColor=red\r\n"
               "Size_Score=big\r\nFQQat1=false\r\nPauseSeconds=1e3\r\n")
        << 1 << 7 << "0" << 15.0 << white;
    // 2147483648 is one more than a signed 32-bit integer holds, and 4294967296 is 2 to the power
    // 32, which would wrap to 0. Such values must count as unreadable, so the row weight stays 15.
    QTest::newRow("numbers beyond 32 bits give the defaults")
        << sys("mode=99999999999\r\ncur_Game=-99999999999\r\nScore2=4294967296\r\n"
               "percent1=2147483648\r\nColor=4294967295\r\n")
        << 1 << 7 << "0" << 15.0 << white;
    // Unlike the row above, these can be read as numbers and are then limited: cur_Game to 8,
    // Score2 to 999, mode to best of 7. percent3 belongs to another row than the one checked,
    // which keeps 15.
    QTest::newRow("largest 32-bit values are held in range")
        << sys("mode=2147483647\r\ncur_Game=2147483647\r\nScore2=2147483647\r\n"
               "Size_Score=2147483647\r\nSize_Term=2147483647\r\nPauseSeconds=2147483647\r\n"
               "RestSeconds=-2147483648\r\npercent3=2147483647\r\n")
        << 8 << 7 << "999" << 15.0 << white;
    QTest::newRow("mode 99 counts as best of 7")
        << sys("mode=99\r\n") << 1 << 7 << "0" << 15.0 << white;
    QTest::newRow("mode -1 counts as best of 3")
        << sys("mode=-1\r\n") << 1 << 3 << "0" << 15.0 << white;
    QTest::newRow("cur_Game -5 starts in game 1")
        << sys("cur_Game=-5\r\n") << 1 << 7 << "0" << 15.0 << white;
    QTest::newRow("percent -10 takes the row off")
        << sys("percent1=-10\r\nSize_T=-50\r\nScore2=-3\r\n") << 1 << 7 << "0" << 0.0 << white;
    // A 5-5 game, negative points, a gap before game 5 and games numbered 9 and 0. The match must
    // still open in game 3, and loadedStateBroken() sees to it that the -11 is not kept as
    // negative points.
    QTest::newRow("stored games that break the rules still load")
        << sys("cur_Game=3\r\nScore_Game1A=5\r\nScore_Game1B=5\r\nScore_Game2A=-11\r\n"
               "Score_Game5A=11\r\nScore_Game9A=11\r\nScore_Game0B=11\r\n")
        << 3 << 7 << "0" << 15.0 << white;
    // Both prefixes, 0x and $, and a blank before the number: mode 1 gives best of 5, $2 gives
    // game 2, 0X7 gives 7 points, and $FF000000 is opaque black.
    QTest::newRow("hexadecimal values are read")
        << sys("mode=0x1\r\ncur_Game=$2\r\nScore2= 0X7\r\nColor=$FF000000\r\n") << 2 << 5 << "7"
        << 15.0 << QRgb(0xFF000000);
}

void TestFault::hostileFileAtStartup() {
    QFETCH(QByteArray, file);
    QFETCH(int, game);
    QFETCH(int, gamesInMatch);
    QFETCH(QString, pointsB);
    QFETCH(double, teamRowWeight);
    QFETCH(QRgb, background);

    BoardHome home;
    {
        // The inner block closes the file, and so writes out its buffer, before the board reads
        // it.
        QFile out(home.configPath());
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(file), file.size());
    }
    ModalCloser closer;
    auto board = home.makeBoard();
    QCOMPARE(BoardProbe::match(*board).cur_Game(), game);
    QCOMPARE(BoardProbe::match(*board).GamesInMatch(), gamesInMatch);
    QCOMPARE(parts::s2(board)->text(), pointsB);
    QCOMPARE(parts::G_MainLayout(board)->rowWeight(0), teamRowWeight);
    QCOMPARE(BoardProbe::windowFill(*board), background);
    // Checked before exercise(), whose reset would replace the loaded state.
    const QString broken = loadedStateBroken(*board);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));

    exercise(*board);
    // A failure inside exercise() does not end this function; without the return the checks below
    // would add misleading failures of their own.
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(closer.count(), 0);
    // The reset's flush wrote the file back in whatever encoding it had.
    QCOMPARE(config::IniFile(home.configPath()).ReadInteger(Sys, QStringLiteral("cur_Game"), -1),
             1);
}

void TestFault::storeSeedFilesAtStartup_data() {
    QTest::addColumn<QString>("path");
    // The configuration store's fuzzing seeds and the finds kept as
    // regressions; new files there are picked up here too.
    int files = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const QDir dir(QStringLiteral(CONFIG_TEST_DATA_DIR "/") + QLatin1String(folder));
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            const QByteArray row = QByteArray(folder) + "/" + info.fileName().toUtf8();
            QTest::newRow(row.constData()) << info.absoluteFilePath();
            ++files;
        }
    }
    // With both folders empty or absent, this row's empty path makes the test fail with a message
    // instead of leaving it without data.
    if (files == 0) {
        QTest::newRow("no seed files found") << QString();
    }
}

void TestFault::storeSeedFilesAtStartup() {
    QFETCH(QString, path);
    QVERIFY2(!path.isEmpty(), CONFIG_TEST_DATA_DIR " holds no seed files");
    BoardHome home;
    // QFile::copy() does not overwrite, so this also needs a fresh home without a config.ini.
    QVERIFY(QFile::copy(path, home.configPath()));
    ModalCloser closer;
    auto board = home.makeBoard();
    // What a seed should load as is not known here, so just the rules that hold for any file are
    // checked.
    const QString broken = loadedStateBroken(*board);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    exercise(*board);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(closer.count(), 0);
}

QTEST_MAIN(TestFault)
#include "tst_fault.moc"

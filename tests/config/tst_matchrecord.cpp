// The match record and the board's settings without a window: what a load
// gives the engine, what each save writes and in which order, and how many
// flushes a save takes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "config/BoardSettings.h"
#include "config/IniFile.h"
#include "config/MatchRecord.h"
#include "match/MatchState.h"
#include "support/ConfigEntries.h"

using config::IniFile;
using config::MatchRecord;
using match::MatchState;
using match::Side;

namespace {

// A file of section SYS with the given lines.
void seed(const QString& path, const QStringList& lines) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(("[SYS]\r\n" + lines.join("\r\n") + "\r\n").toUtf8());
}

// A game of 11-0 for `side`, then the next game.
void winGame(MatchState& match, Side side) {
    for (int i = 0; i < 11; ++i)
        QVERIFY(match.addPoint(side));
    QVERIFY(match.nextGame());
}

}  // namespace

class TestMatchRecord : public QObject {
    Q_OBJECT
private slots:
    void loadGivesTheEngineTheStoredMatch();
    void saveWritesTheProgressInItsOrder();
    void resetsFirstFlushHoldsAWholeReset();
    void failedFlushEndsTheSave();
    void failedSaveGivesTheReason();
    void settingsFromTheStore();
};

void TestMatchRecord::loadGivesTheEngineTheStoredMatch() {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    seed(path, {"Score1=3", "Score2=5", "Score_Game1A=11", "Score_Game1B=7", "Score_Game2A=4",
                "Score_Game2B=11", "Score_Game3A=9"});
    IniFile store(path);
    MatchRecord record(store);
    MatchState match;
    match.setCurGame(3);
    record.load(match);
    QCOMPARE(match.S_A(), 3);
    QCOMPARE(match.S_B(), 5);
    QCOMPARE(match.score(Side::A, 1), 11);
    QCOMPARE(match.score(Side::B, 2), 11);
    QCOMPARE(match.score(Side::A, 3), 9);  // kept, though game 3 is still in play
    QCOMPARE(match.GamesWonA(), 1);
    QCOMPARE(match.GamesWonB(), 1);
}

void TestMatchRecord::saveWritesTheProgressInItsOrder() {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    seed(path, {"name1=Ann"});
    IniFile store(path);
    int flushes = 0;
    MatchRecord record(store, [&](IniFile& flushed) {
        ++flushes;
        return MatchRecord::flushStore(flushed);
    });
    MatchState match;
    winGame(match, Side::B);
    QVERIFY(match.addPoint(Side::A));
    QVERIFY(record.save(match).ok());
    QCOMPARE(flushes, 1);
    const ConfigEntries file = entriesOf(path);
    QCOMPARE(keysOf(file), QStringList{"name1"} + matchKeys());
    QCOMPARE(file[1].second, QStringLiteral("2"));   // cur_Game
    QCOMPARE(file[2].second, QStringLiteral("1"));   // Score1
    QCOMPARE(file[4].second, QStringLiteral("0"));   // Score_Game1A
    QCOMPARE(file[5].second, QStringLiteral("11"));  // Score_Game1B

    // A time-out writes its own marker alone.
    QVERIFY(match.takeTimeOut(Side::B));
    QVERIFY(record.saveTimeOut(match, Side::B).ok());
    QCOMPARE(flushes, 2);
    QCOMPARE(keysOf(entriesOf(path)), QStringList{"name1"} + matchKeys() + QStringList{"Pause2"});
    QCOMPARE(entriesOf(path).last().second, QStringLiteral("1"));
}

void TestMatchRecord::resetsFirstFlushHoldsAWholeReset() {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    seed(path, {"Pause1=1", "Pause2=1"});
    IniFile store(path);
    // The file as each flush of the reset leaves it.
    QList<ConfigEntries> files;
    MatchRecord record(store, [&](IniFile& flushed) {
        const config::SaveResult result = MatchRecord::flushStore(flushed);
        if (result.ok())
            files.append(entriesOf(path));
        return result;
    });
    MatchState match;
    match.setTimeOutTaken(Side::A, true);
    match.setTimeOutTaken(Side::B, true);
    winGame(match, Side::A);
    match.ResetMatch();
    QVERIFY(record.saveReset(match).ok());
    QCOMPARE(files.size(), 2);
    for (const ConfigEntries& file : files) {
        QCOMPARE(keysOf(file), QStringList({"Pause1", "Pause2"}) + matchKeys());
        for (const auto& [key, value] : file) {
            const QString expected =
                key == QStringLiteral("cur_Game") ? QStringLiteral("1") : QStringLiteral("0");
            QVERIFY2(value == expected, qPrintable(key + QLatin1Char('=') + value));
        }
    }
    QCOMPARE(files[0], files[1]);
}

void TestMatchRecord::failedFlushEndsTheSave() {
    // The first flush of a reset fails: no second one, and memory keeps the
    // whole reset for the next flush.
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    IniFile store(path);
    int flushes = 0;
    MatchRecord record(store, [&](IniFile&) {
        ++flushes;
        return config::SaveResult::failed(QStringLiteral("disk full"));
    });
    MatchState match;
    match.setTimeOutTaken(Side::A, true);
    winGame(match, Side::A);
    match.ResetMatch();
    const config::SaveResult result = record.saveReset(match);
    QVERIFY(!result.ok());
    QCOMPARE(result.reason(), QStringLiteral("disk full"));
    QCOMPARE(flushes, 1);
    QVERIFY(!QFile::exists(path));
    QVERIFY(!store.flush());
    QCOMPARE(keysOf(entriesOf(path)), matchKeys() + QStringList({"Pause1", "Pause2"}));
}

void TestMatchRecord::failedSaveGivesTheReason() {
    // The store's own flush, into a folder that cannot exist (its name is a
    // file's): the result names the file, and memory keeps the game.
    QTemporaryDir dir;
    QFile blocker(dir.filePath("folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IniFile store(dir.filePath("folder/config.ini"));
    MatchRecord record(store);
    MatchState match;
    winGame(match, Side::A);
    const config::SaveResult result = record.save(match);
    QVERIFY(!result.ok());
    QVERIFY2(result.reason().contains(QDir::toNativeSeparators(dir.filePath("folder/config.ini"))),
             qPrintable(result.reason()));
    QCOMPARE(store.ReadInteger(QStringLiteral("SYS"), QStringLiteral("Score_Game1A"), -1), 11);
}

void TestMatchRecord::settingsFromTheStore() {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    // Without a file, each key gives the board's own default.
    const config::BoardSettings defaults = config::readBoardSettings(IniFile(path));
    QCOMPARE(defaults.mode, 2);
    QCOMPARE(defaults.curGame, 1);
    QCOMPARE(defaults.pauseSeconds, 60);
    QCOMPARE(defaults.rowPercents, (std::array<int, 4>{15, 15, 55, 15}));
    QCOMPARE(defaults.sizeScore, 100);
    QCOMPARE(defaults.win, 0xFF008000u);
    QCOMPARE(defaults.frame, 0xFFFFFFFFu);
    QCOMPARE(defaults.name1, QStringLiteral("选手1"));
    QVERIFY(defaults.firstServeSide1);
    QVERIFY(!defaults.timeOutTakenB);

    seed(path,
         {"mode=0", "percent4=-5", "Color_L=$FFFF0000", "fqqat1=0", "Pause2=1", "MatchName=Cup"});
    const config::BoardSettings file = config::readBoardSettings(IniFile(path));
    QCOMPARE(file.mode, 0);
    QCOMPARE(file.rowPercents[3], -5);  // as the file has it; the board takes it as 0
    QCOMPARE(file.frame, 0xFFFF0000u);
    QVERIFY(!file.firstServeSide1);
    QVERIFY(file.timeOutTakenB);
    QCOMPARE(file.matchName, QStringLiteral("Cup"));
    // Reading never writes.
    QCOMPARE(entriesOf(path).size(), 6);
}

QTEST_GUILESS_MAIN(TestMatchRecord)
#include "tst_matchrecord.moc"

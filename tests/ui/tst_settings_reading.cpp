// What the settings dialog shows when it is created: each reader's
// defaults, values out of range brought into range, colours without a
// name, a key's own spelling, the order of its reads and texts of any
// length.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <numeric>

#include "SettingsFixture.h"
#include "config/IniFile.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/Child.h"
#include "support/ModalAnswer.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/ChoiceGroup.h"
#include "ui/toolkit/widgets/NamedColorComboBox.h"
#include "ui/toolkit/widgets/NumberBox.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

using toolkit::NamedColorComboBox;
using toolkit::NumberBox;

// Checks how stored text becomes what the settings dialog shows, and what OK then puts back into
// the file. Most tests hand open() the lines of a settings file, look at the dialog's controls,
// then click OK and read the file again through fileText(). Board, dialog and file are reached
// through SettingsFixture, so open() has to come before anything that touches m_board or m_dialog.
// A test with a _data partner runs once for each row that partner adds. The read order test looks
// at the table of rows alone and opens no dialog.
class TestSettingsReading : public QObject, private SettingsFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for data-driven ones
    // around each row, so every row gets its own setUp() and tearDown().
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void firstOpeningShowsDialogDefaults();
    void sizeOutOfRangeIsClamped_data();
    void sizeOutOfRangeIsClamped();
    void modeOutOfRangeShowsNearestMatchLength_data();
    void modeOutOfRangeShowsNearestMatchLength();
    void colourNotNamedKeepsDesignSelection_data();
    void colourNotNamedKeepsDesignSelection();
    void firstServerKeyKeepsItsSpelling();
    void longTextSurvivesOkAndRestart_data();
    void longTextSurvivesOkAndRestart();
    void readOrderFollowsTheRows();
};

// Without stored lines, board and dialog fall back on separate defaults. The board plays 7 games,
// while the drop-down shows best of five, index 1, which OK would turn into 2 * 1 + 3 = 5 games.
// Creating the dialog alone must not push its value onto the board.
void TestSettingsReading::firstOpeningShowsDialogDefaults() {
    open();
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 7);  // the board's own default

    QCOMPARE(child<toolkit::ChoiceGroup>(m_dialog, "rbg_fqq")->selectedIndex(), 0);
    QCOMPARE(child<QLineEdit>(m_dialog, "name1")->text(), QString("选手1"));
    QCOMPARE(child<QLineEdit>(m_dialog, "name2")->text(), QString("选手2"));
    QCOMPARE(child<QLineEdit>(m_dialog, "term1")->text(), QString("参赛队1"));
    QCOMPARE(child<QLineEdit>(m_dialog, "term2")->text(), QString("参赛队2"));
    QCOMPARE(child<QLineEdit>(m_dialog, "MatchName")->text(), QString("比赛名称"));
    QCOMPARE(child<QComboBox>(m_dialog, "cbb_mode")->currentText(), QString("五局三胜制"));
    QCOMPARE(child<QComboBox>(m_dialog, "cbb_mode")->count(), 3);

    const std::pair<const char*, int> numbers[] = {
        {"PauseSeconds", 60}, {"RestSeconds", 60}, {"Size_Term", 45},   {"Size_person", 50},
        {"Size_BJ", 50},      {"Size_Score", 100}, {"Size_Bottom", 16}, {"Size_T", 50},
        {"Size_Timer", 80},   {"percent1", 15},    {"percent2", 15},    {"percent3", 55},
        {"percent4", 15},
    };
    // The key is passed as the failure message, so a failing check says which box is wrong.
    for (const auto& [key, value] : numbers) {
        QVERIFY2(numberBox(key)->value() == value, key);
        QVERIFY2(numberBox(key)->text() == QString::number(value), key);
    }
    // These are the colours for a missing key. A stored colour without a name falls back
    // differently: Color_B_J shows Aqua here, but springgreen when the file holds 12345.
    const std::pair<const char*, const char*> colours[] = {
        {"Color", "White"},           {"Color_Font", "Black"},  {"Color_B_J", "Aqua"},
        {"Color_Win", "Yellowgreen"}, {"Color_fqq", "Yellow"},  {"Color_Line", "Aqua"},
        {"Color_L", "Aqua"},          {"Color_Score", "Black"}, {"Color_BJ", "Black"},
        {"Color_Person", "Black"},    {"Color_Term", "Black"},
    };
    for (const auto& [key, name] : colours) {
        QVERIFY2(colorBox(key)->currentText() == QLatin1String(name), key);
    }
    QVERIFY(!QFile::exists(configPath()));  // reading never writes
}

// Each box has its own maximum, so the rows cover several keys: 300 for Size_Score, 200 for
// Size_T, 150 for Size_Bottom. The $ prefix marks hexadecimal, so $64 is 6 * 16 + 4 = 100, which
// is in range and stays as it is.
void TestSettingsReading::sizeOutOfRangeIsClamped_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("Size_Score 350 shows maximum 300") << "Size_Score"
                                                      << "350" << 300;
    QTest::newRow("Size_Score negative shows 0") << "Size_Score"
                                                 << "-20" << 0;
    QTest::newRow("Size_Bottom 151 shows its maximum 150") << "Size_Bottom"
                                                           << "151" << 150;
    QTest::newRow("Size_T 201 shows its maximum 200") << "Size_T"
                                                      << "201" << 200;
    QTest::newRow("percent3 above 100 shows 100") << "percent3"
                                                  << "120" << 100;
    QTest::newRow("PauseSeconds 500 from memory shows 200") << "PauseSeconds"
                                                            << "500" << 200;
    QTest::newRow("Size_Timer in hexadecimal is read") << "Size_Timer"
                                                       << "$64" << 100;
}

void TestSettingsReading::sizeOutOfRangeIsClamped() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, shown);

    open({key + "=" + stored});
    QCOMPARE(numberBox(key)->value(), shown);
    // The text is checked as well as the value, since it is what the operator sees.
    QCOMPARE(numberBox(key)->text(), QString::number(shown));

    m_dialog->btn_okClick();
    // OK replaces the stored number by the clamped one: Size_Score=350 becomes Size_Score=300. The
    // line breaks on both sides pin the whole line, so a longer key ending the same way or a
    // longer number cannot match.
    QVERIFY(fileText().contains("\r\n" + key + "=" + QString::number(shown) + "\r\n"));
}

// Out of range and unreadable are different cases. A number is moved to the nearest index from 0
// to 2, so 5 gives 2 and -1 gives 0, while 2a is no number at all and gives the default index 1.
void TestSettingsReading::modeOutOfRangeShowsNearestMatchLength_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("mode 5 shows best of seven") << "5" << 2;
    QTest::newRow("mode -1 shows best of three") << "-1" << 0;
    QTest::newRow("mode 0x2 reads as best of seven") << "0x2" << 2;
    QTest::newRow("mode unreadable gives best of five") << "2a" << 1;
}

void TestSettingsReading::modeOutOfRangeShowsNearestMatchLength() {
    QFETCH(QString, stored);
    QFETCH(int, shown);

    open({"mode=" + stored});
    QCOMPARE(child<QComboBox>(m_dialog, "cbb_mode")->currentIndex(), shown);
    m_dialog->btn_okClick();
    // The file held only mode, so the line is rewritten where it stood, directly below the section
    // header.
    QVERIFY(fileText().startsWith("[SYS]\r\nmode=" + QString::number(shown) + "\r\n"));
    // Index 0, 1 or 2 means best of 3, 5 or 7, and OK hands that length to the board.
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 2 * shown + 3);
}

// Colours are stored as signed decimal numbers of their 32-bit ARGB value: -16777216 is
// 0xFF000000, opaque black. The alpha byte counts in the match, so half-transparent black has no
// name, while 0 does have one and is taken.
void TestSettingsReading::colourNotNamedKeepsDesignSelection_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<QRgb>("shown");

    QTest::newRow("Color unnamed keeps white") << "Color" << -123456 << QRgb(0xFFFFFFFF);
    QTest::newRow("Color_B_J unnamed keeps springgreen")
        << "Color_B_J" << 12345 << QRgb(0xFF00FF7F);
    QTest::newRow("Color_L half-transparent black keeps black")
        << "Color_L" << qint32(0x80000000) << QRgb(0xFF000000);
    QTest::newRow("Color_BJ unnamed keeps yellow") << "Color_BJ" << 7 << QRgb(0xFFFFFF00);
    QTest::newRow("Color named black is taken") << "Color" << -16777216 << QRgb(0xFF000000);
    QTest::newRow("Color_fqq zero is Null") << "Color_fqq" << 0 << QRgb(0x00000000);
}

void TestSettingsReading::colourNotNamedKeepsDesignSelection() {
    QFETCH(QString, key);
    QFETCH(qint32, stored);
    QFETCH(QRgb, shown);

    open({key + "=" + QString::number(stored)});
    QCOMPARE(colorBox(key)->color(), shown);
    m_dialog->btn_okClick();
    // An unnamed number does not survive OK; the colour shown takes its place. For Color=-123456
    // white stays selected, and 0xFFFFFFFF is written as -1.
    QVERIFY(fileText().contains("\r\n" + key + "=" + QString::number(qint32(shown)) + "\r\n"));
}

// The choice runs opposite to the stored number: 0 selects index 1, and choosing index 0 writes 1.
// The key is found whatever its case, and the rewrite must keep both its capitals and its place
// ahead of the keys OK adds.
void TestSettingsReading::firstServerKeyKeepsItsSpelling() {
    open({"FQQAT1=0"});
    QCOMPARE(child<toolkit::ChoiceGroup>(m_dialog, "rbg_fqq")->selectedIndex(), 1);
    QVERIFY(!BoardProbe::match(*m_board).FirstServeSide1());

    child<toolkit::ChoiceGroup>(m_dialog, "rbg_fqq")->setSelectedIndex(0);
    m_dialog->btn_okClick();
    QVERIFY(fileText().startsWith("[SYS]\r\nFQQAT1=1\r\nname1="));
    QVERIFY(!fileText().contains("fqqat1"));
}

void TestSettingsReading::readOrderFollowsTheRows() {
    // The order in which the dialog reads its keys at creation.
    const QStringList expected{
        "fqqat1",     "name1",        "name2",       "Term1",       "Term2",       "MatchName",
        "mode",       "PauseSeconds", "RestSeconds", "Size_Term",   "Size_person", "Size_BJ",
        "Size_Score", "Size_Bottom",  "Size_T",      "Size_Timer",  "percent1",    "percent2",
        "percent3",   "percent4",     "Color",       "Color_Font",  "Color_B_J",   "Color_Win",
        "Color_fqq",  "Color_Line",   "Color_L",     "Color_Score", "Color_BJ",    "Color_Person",
        "Color_Term",
    };
    QStringList reads;
    // inPositionOrder() gives an empty list when positions are repeated or out of range, so a bad
    // readPosition in the table fails this comparison too.
    for (const SettingRow* row : inPositionOrder(Tfrm_set::settings(), &SettingRow::readPosition)) {
        reads.append(row->key->name);
    }
    QCOMPARE(reads, expected);
}

void TestSettingsReading::longTextSurvivesOkAndRestart_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("length");
    // Past a line edit's default maximum of 32,767 characters, and far past.
    QTest::newRow("name1, 40,000") << "name1" << 40000;
    QTest::newRow("Term2, 40,000") << "Term2" << 40000;
    QTest::newRow("MatchName, 1,000,000") << "MatchName" << 1000000;
}

// What the file holds, the dialog shows whole, OK writes whole and the next
// start reads back whole.
void TestSettingsReading::longTextSurvivesOkAndRestart() {
    QFETCH(QString, key);
    QFETCH(int, length);
    QString text;
    // The piece is 5 UTF-16 units long and mixes Chinese, a space and Latin letters. For 40,000
    // the loop adds it 8,000 times, then the last unit gives way to the end mark.
    const QString piece = QStringLiteral("王一 Ab");
    while (text.size() < length)
        text += piece;
    text.truncate(length - 1);
    text += QLatin1Char('z');  // a cut end shows
    open({key + "=" + text});
    // QLatin1String only points at the bytes of the temporary that toLatin1() returns. That
    // temporary lives until the end of the full expression, so the view must not be stored for
    // later use.
    auto* edit = qobject_cast<QLineEdit*>(m_dialog->control(QLatin1String(key.toLatin1())));
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->text().size(), length);

    m_dialog->btn_okClick();
    QVERIFY(fileText().contains("\r\n" + key + "=" + text + "\r\n"));
    // The old board goes first, and its dialog, being its child, goes with it. Both m_dialog and
    // edit dangle until they are fetched again from the new board, which has only the file to read
    // the text from.
    m_board.reset();
    m_board = openBoard();
    m_dialog = BoardProbe::settingsDialog(*m_board);
    edit = qobject_cast<QLineEdit*>(m_dialog->control(QLatin1String(key.toLatin1())));
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->text(), text);
}

QTEST_MAIN(TestSettingsReading)
#include "tst_settings_reading.moc"

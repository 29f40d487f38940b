// Applying the settings to the board: every default without a file, every
// key from a hand-written file, the common font colour, the strip's row and
// values out of range.
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::ShapeLine;
using toolkit::TagLabel;

namespace {

// QRgb holds 0xAARRGGBB, so both constants are fully opaque. The configuration can spell the same
// values as signed 32-bit decimals: -1 is White and -16777216 is Black.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// Searches the whole widget tree below the board, not just its direct children. The labels still
// belong to the board, so the list is valid only while that board is alive.
QList<TagLabel*> tagZeroLabels(const Tfrmmain& board) {
    QList<TagLabel*> labels;
    for (TagLabel* label : board.findChildren<TagLabel*>()) {
        if (label->tag() == 0) {
            labels.append(label);
        }
    }
    return labels;
}

}  // namespace

// Checks how configuration values end up on a freshly built board. Each test creates its own
// BoardHome, optionally writes a file there, builds the board and then compares widgets, layout
// weights and match state with the expected result. The file has to be written before makeBoard(),
// because the tests expect the values to be in place as soon as it returns. The two slots ending
// in _data supply rows to the test of the same name, which QtTest runs once per row.
class TestBoardSettings : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithoutFile();
    void everyKeyFromFile();
    void stripRowTakesItsSeparatorAlong_data();
    void stripRowTakesItsSeparatorAlong();
    void outOfRangeValues_data();
    void outOfRangeValues();
};

// No writeConfig() call here, so the values below are the ones the board falls back on. A changed
// default has to be changed here too, and in outOfRangeValues_data(), which repeats some of them.
void TestBoardSettings::defaultsWithoutFile() {
    BoardHome home;
    auto board = home.makeBoard();
    QCOMPARE(BoardProbe::pauseSeconds(*board), 60);
    QCOMPARE(BoardProbe::restSeconds(*board), 60);
    QCOMPARE(BoardProbe::match(*board).GamesInMatch(), 7);
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 1);
    QCOMPARE(BoardProbe::windowFill(*board), White);
    QCOMPARE(parts::term1(board)->text(), QStringLiteral("参赛队1"));
    QCOMPARE(parts::term2(board)->text(), QStringLiteral("参赛队2"));
    QCOMPARE(parts::p1(board)->text(), QStringLiteral("选手1"));
    QCOMPARE(parts::p2(board)->text(), QStringLiteral("选手2"));
    QCOMPARE(parts::P22(board)->text(), QStringLiteral("选手2"));
    QCOMPARE(parts::lbl_MatchName(board)->text(), QStringLiteral("比赛名称"));

    // Rows 0, 2, 4 and 6 carry the weights that percent1 to percent4 can replace. Rows 1, 3 and 5
    // are the thin separators, whose 0.5, 0.5 and 0.6 have no key in the file.
    const double rows[] = {15, 0.5, 15, 0.5, 55, 0.6, 15};
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(parts::G_MainLayout(board)->rowWeight(row), rows[row]);
    }
    // The separators and the frame r share one colour; the next test changes r and L_center
    // together through Color_L alone.
    for (ShapeLine* line :
         {parts::L1(board), parts::L2(board), parts::L3(board), parts::L_center(board)}) {
        QCOMPARE(line->stroke(), White);
    }
    QCOMPARE(parts::r(board)->stroke(), White);

    // Six size keys cover these labels: T1, T2, DecA and DecB all follow Size_T, and the small
    // texts all follow Size_Bottom. Three of the groups share the default 50, so only the test
    // with a file can tell their keys apart.
    const std::pair<TagLabel*, double> sizes[] = {{parts::term1(board), 45},
                                                  {parts::term2(board), 45},
                                                  {parts::p1(board), 50},
                                                  {parts::p2(board), 50},
                                                  {parts::j1(board), 50},
                                                  {parts::j2(board), 50},
                                                  {parts::s1(board), 100},
                                                  {parts::s2(board), 100},
                                                  {parts::T1(board), 50},
                                                  {parts::T2(board), 50},
                                                  {parts::DecA(board), 50},
                                                  {parts::DecB(board), 50},
                                                  {parts::lbl_MatchName(board), 16},
                                                  {parts::headers(board)[6], 16},
                                                  {parts::labelsB(board)[6], 16},
                                                  {parts::J11(board), 16}};
    for (const auto& [label, size] : sizes) {
        QCOMPARE(label->fontSize(), size);
    }
    // Without a file the tag makes no difference: the common colour and the big labels' own
    // colours all start as black.
    for (TagLabel* label : board->findChildren<TagLabel*>()) {
        QCOMPARE(label->fontColor(), Black);
    }
    // The defaults in order: yellow serve circles, green for a win, sky blue score boxes and an
    // aqua line.
    QCOMPARE(parts::Light1(board)->fill(), 0xFFFFFF00);
    QCOMPARE(parts::Light2(board)->fill(), 0xFFFFFF00);
    QCOMPARE(BoardProbe::winColor(*board), 0xFF008000);
    QCOMPARE(parts::r_score1(board)->fill(), 0xFF87CEEB);
    QCOMPARE(parts::r_score2(board)->fill(), 0xFF87CEEB);
    QCOMPARE(parts::Line1(board)->stroke(), 0xFF00FFFF);
    // The board has not been shown yet, so isVisible() would be false for every child. isHidden()
    // tells only whether the control itself was hidden, which is what marks a time-out as taken.
    QVERIFY(!parts::T1(board)->isHidden());
    QVERIFY(!parts::T2(board)->isHidden());
    // The serve circle has to agree with the match state: side 1 opens game 1, so only Light1 is
    // left showing.
    QVERIFY(BoardProbe::match(*board).FirstServeSide1());
    QVERIFY(!parts::Light1(board)->isHidden());
    QVERIFY(parts::Light2(board)->isHidden());
}

// Apart from Pause2=0, each value differs from the default, so a key that was ignored would
// normally show up as a default in the comparisons. Pause2=0 is the counterpart to Pause1=1 and
// shows that each side reads its own key.
void TestBoardSettings::everyKeyFromFile() {
    BoardHome home;
    // Decimal colours are the ARGB value read as a signed 32-bit number: -65536 plus 2^32 is
    // 0xFFFF0000, opaque red. The $ form gives the same kind of value directly in hex.
    home.writeConfig({
        QStringLiteral("PauseSeconds=30"),
        QStringLiteral("RestSeconds=90"),
        QStringLiteral("mode=0"),
        QStringLiteral("cur_Game=2"),
        QStringLiteral("Color=-16777216"),  // black
        QStringLiteral("Term1=红队"),
        QStringLiteral("Term2=蓝队"),
        QStringLiteral("name1=张三"),
        QStringLiteral("name2="),
        QStringLiteral("MatchName=决赛"),
        QStringLiteral("percent1=10"),
        QStringLiteral("percent2=20"),
        QStringLiteral("percent3=50"),
        QStringLiteral("percent4=20"),
        QStringLiteral("Color_L=-65536"),  // red
        QStringLiteral("Size_Term=31"),
        QStringLiteral("Size_person=32"),
        QStringLiteral("Size_BJ=33"),
        QStringLiteral("Size_Score=140"),
        QStringLiteral("Size_T=35"),
        QStringLiteral("Size_Bottom=20"),
        QStringLiteral("Color_Font=-65536"),       // red
        QStringLiteral("Color_Term=-16744448"),    // green
        QStringLiteral("Color_Person=-16776961"),  // blue
        QStringLiteral("Color_BJ=-256"),           // yellow
        QStringLiteral("Color_Score=$FF800080"),   // purple, written in hex
        QStringLiteral("Color_fqq=-16711681"),     // aqua
        QStringLiteral("Color_Win=-6632142"),      // yellow green
        QStringLiteral("Color_B_J=-1"),
        QStringLiteral("Color_Line=-16777216"),
        QStringLiteral("Pause1=1"),
        QStringLiteral("Pause2=0"),
        QStringLiteral("fqqat1=0"),  // the dialog's spelling finds the board's key
    });
    auto board = home.makeBoard();
    QCOMPARE(BoardProbe::pauseSeconds(*board), 30);
    QCOMPARE(BoardProbe::restSeconds(*board), 90);
    // mode selects the length of the match rather than giving it: 0 stands for best of three,
    // while the default is seven.
    QCOMPARE(BoardProbe::match(*board).GamesInMatch(), 3);
    QCOMPARE(BoardProbe::match(*board).cur_Game(), 2);
    QCOMPARE(BoardProbe::windowFill(*board), 0xFF000000);
    QCOMPARE(parts::term1(board)->text(), QStringLiteral("红队"));
    QCOMPARE(parts::term2(board)->text(), QStringLiteral("蓝队"));
    QCOMPARE(parts::p1(board)->text(), QStringLiteral("张三"));
    QCOMPARE(parts::p2(board)->text(), QString());  // an empty value is an empty name
    // P11 repeats the name of p1 in the strip, so name1 has to reach both labels.
    QCOMPARE(parts::P11(board)->text(), QStringLiteral("张三"));
    QCOMPARE(parts::lbl_MatchName(board)->text(), QStringLiteral("决赛"));
    // percent1 to percent4 land in rows 0, 2, 4 and 6 as 10, 20, 50 and 20; the separator weights
    // between them stay as they were.
    const double rows[] = {10, 0.5, 20, 0.5, 50, 0.6, 20};
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(parts::G_MainLayout(board)->rowWeight(row), rows[row]);
    }
    QCOMPARE(parts::r(board)->stroke(), 0xFFFF0000);
    QCOMPARE(parts::L_center(board)->stroke(), 0xFFFF0000);
    QCOMPARE(parts::term2(board)->fontSize(), 31.0);
    QCOMPARE(parts::p2(board)->fontSize(), 32.0);
    QCOMPARE(parts::j2(board)->fontSize(), 33.0);
    QCOMPARE(parts::s2(board)->fontSize(), 140.0);
    QCOMPARE(parts::DecB(board)->fontSize(), 35.0);
    QCOMPARE(parts::labelsA(board)[3]->fontSize(), 20.0);

    // Every tag-0 label shows the common colour whatever the named keys say;
    // the big labels show their own.
    const QList<TagLabel*> common = tagZeroLabels(*board);
    // The sum is 30. Comparing it first keeps the loop from passing on an empty or shortened list,
    // and it fails when a label is added with tag 0 or an existing tag changes.
    QCOMPARE(common.size(), 4 + 1 + 7 + 2 + 2 + 14);
    for (TagLabel* label : common) {
        QCOMPARE(label->fontColor(), 0xFFFF0000);
    }
    // These labels have tags other than 0, so they take Color_Term, Color_Person, Color_BJ and
    // Color_Score instead of the red from Color_Font.
    QCOMPARE(parts::term2(board)->fontColor(), 0xFF008000);
    QCOMPARE(parts::p2(board)->fontColor(), 0xFF0000FF);
    QCOMPARE(parts::j2(board)->fontColor(), 0xFFFFFF00);
    QCOMPARE(parts::s1(board)->fontColor(), 0xFF800080);
    QCOMPARE(parts::s2(board)->fontColor(), 0xFF800080);

    // Light2 is hidden in this game, yet it must already have its colour for when the serve
    // changes sides.
    QCOMPARE(parts::Light2(board)->fill(), 0xFF00FFFF);
    QCOMPARE(BoardProbe::winColor(*board), 0xFF9ACD32);
    QCOMPARE(parts::r_score2(board)->fill(), White);
    QCOMPARE(parts::Line1(board)->stroke(), Black);
    QVERIFY(parts::T1(board)->isHidden());
    QVERIFY(!parts::T2(board)->isHidden());
    // Side B serves first in game 1, so side A opens game 2.
    QVERIFY(!BoardProbe::match(*board).FirstServeSide1());
    QVERIFY(!parts::Light1(board)->isHidden());
    QVERIFY(parts::Light2(board)->isHidden());
    // Reading never writes.
    QCOMPARE(home.value(QStringLiteral("PauseSeconds")), QStringLiteral("30"));
    // One entry for each of the 33 lines written above: start-up neither adds defaults for absent
    // keys nor drops the empty name2.
    QCOMPARE(home.readEntries().size(), 33);
}

// row5 is the expected weight of the separator above the strip. It is either 0 or its full 0.6 and
// does not scale with percent4.
void TestBoardSettings::stripRowTakesItsSeparatorAlong_data() {
    QTest::addColumn<int>("percent4");
    QTest::addColumn<double>("row5");
    QTest::newRow("strip row at 0 removes its separator") << 0 << 0.0;
    QTest::newRow("negative strip row counts as 0") << -5 << 0.0;
    QTest::newRow("strip row back above 0 brings the separator back") << 15 << 0.6;
}

void TestBoardSettings::stripRowTakesItsSeparatorAlong() {
    // QFETCH looks the column up by this variable's name and type, so both must match the
    // addColumn() call.
    QFETCH(int, percent4);
    QFETCH(double, row5);
    BoardHome home;
    // A hand-edited file: the dialog keeps the weights in 0..100.
    home.writeConfig({QStringLiteral("percent4=%1").arg(percent4)});
    auto board = home.makeBoard();
    board->show();
    // The heights and positions checked below are only meaningful once the window is on screen and
    // its layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(board.get()));
    // A negative weight is stored as 0, so -5 gives 0 and 15 gives 15. The factor 1.0 turns the
    // int into a double, the type of the row weight.
    QCOMPARE(parts::G_MainLayout(board)->rowWeight(6), qMax(0, percent4) * 1.0);
    QCOMPARE(parts::G_MainLayout(board)->rowWeight(5), row5);
    if (percent4 <= 0) {
        // The strip and both corner cells take no space; the points row
        // reaches down to the frame.
        QCOMPARE(parts::g_bottom(board)->height(), 0);
        QCOMPARE(parts::G_btns1(board)->height(), 0);
        // QRect::bottom() is top + height - 1, so in a frame 800 pixels high the last row of
        // pixels is 799.
        QCOMPARE(parts::s1(board)->geometry().bottom(), parts::G_Main(board)->height() - 1);
    } else {
        // The exact height depends on the screen, so only its presence is checked.
        QVERIFY(parts::g_bottom(board)->height() > 0);
    }
}

// Each row sets a single key, and the columns it does not affect hold the defaults 7, 1 and 100.
void TestBoardSettings::outOfRangeValues_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("curGame");
    QTest::addColumn<double>("scoreSize");
    QTest::newRow("mode above 2 plays best of seven") << "mode=5" << 7 << 1 << 100.0;
    QTest::newRow("mode below 0 plays best of three") << "mode=-1" << 3 << 1 << 100.0;
    // Text that is not a whole number is replaced by the default instead of being cut down to its
    // leading 2.
    QTest::newRow("unreadable mode takes the default") << "mode=2x" << 7 << 1 << 100.0;
    // The upper bound is a fixed 8 and does not follow the match length: the game number stays 8
    // although the match is best of seven.
    QTest::newRow("game number above 8 counts as 8") << "cur_Game=12" << 7 << 8 << 100.0;
    QTest::newRow("game number below 1 counts as 1") << "cur_Game=-3" << 7 << 1 << 100.0;
    QTest::newRow("font size below 1 counts as 1") << "Size_Score=0" << 7 << 1 << 1.0;
    QTest::newRow("font size above 512 counts as 512") << "Size_Score=9000" << 7 << 1 << 512.0;
}

// All three results are checked for every row, so a bad value in one key must also leave the other
// settings alone.
void TestBoardSettings::outOfRangeValues() {
    QFETCH(QString, line);
    QFETCH(int, games);
    QFETCH(int, curGame);
    QFETCH(double, scoreSize);
    BoardHome home;
    home.writeConfig({line});
    auto board = home.makeBoard();
    QCOMPARE(BoardProbe::match(*board).GamesInMatch(), games);
    QCOMPARE(BoardProbe::match(*board).cur_Game(), curGame);
    QCOMPARE(parts::s1(board)->fontSize(), scoreSize);
    QCOMPARE(parts::s2(board)->fontSize(), scoreSize);
}

// Supplies main() and the application object that widgets need. The moc include after it has to
// stay, because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestBoardSettings)
#include "tst_board_settings.moc"

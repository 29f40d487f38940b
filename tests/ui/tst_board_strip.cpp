// The game-history strip: column widths for the match length and the names,
// the headers shown, and the cells of finished games with their winner.
#include <QComboBox>
#include <QToolTip>
#include <vector>

#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

// Builds a board from a small config file and reads the strip back through the parts accessors:
// column weights, visible headers and cells, fills and label text. Where a test sets up a state,
// it writes the keys before makeBoard(), and no test shares a board with another. Two tests go
// further and show the window, because cell widths, the drawn font size and the tooltip need a
// real layout. The expected column weights travel from the data rows to the test as a
// std::vector<double>, which is declared as a meta type here so that a data column can hold it.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// Gives the 19 expected column weights: margin, names, a 0.4 gap and one cell, then a gap and a
// cell for each of seven games, then the margin again. Games beyond the match length keep their
// two columns at weight 0, so column numbers do not move. The weights must sum to 100: with (24.2,
// 14, 9, 3) that is 48.4 + 14 + 9.4 + 3 * 9.4 = 100.
std::vector<double> widths(double margin, double names, double cell, int games) {
    std::vector<double> w = {margin, names, 0.4, cell};
    for (int g = 1; g <= 7; ++g) {
        w.push_back(g <= games ? 0.4 : 0);
        w.push_back(g <= games ? cell : 0);
    }
    w.push_back(margin);
    return w;
}

// Takes UTF-8 and repeats the decoded string, so n counts characters, not code units. A character
// outside the BMP makes the result 2 * n units long.
QString repeated(const char* ch, int n) {
    return QString::fromUtf8(ch).repeated(n);
}

}  // namespace

// Qt Test pairs each slot with its _data slot by name and runs it once per row. In each test the
// BoardHome is declared before the board, so the board is destroyed first, while its home still
// exists.
class TestBoardStrip : public QObject {
    Q_OBJECT
private slots:
    void columnWidths_data();
    void columnWidths();
    void otherMatchLengthKeepsWidths();
    void finishedGameShowsItsWinner_data();
    void finishedGameShowsItsWinner();
    void fullMatchShowsEveryGame();
    void shortenedMatchHidesGameFourColumn();
    void longMatchNameStaysReadable_data();
    void longMatchNameStaysReadable();
};

// The rows sit on both sides of the limit where the names column widens: 8 code units for both
// names together are short, 9 are long. What the names gain the two margins lose, as in 14 to 22
// against 2 * (24.2 - 20.2), so the game cells keep their size. Mode 0, 1 and 2 stand for 3, 5 and
// 7 games.
void TestBoardStrip::columnWidths_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<std::vector<double>>("expected");
    QTest::addColumn<int>("headersShown");
    const QString four = repeated("甲", 4);
    const QString five = repeated("乙", 5);
    QTest::newRow("3 games, default names (6) are short") << 0 << "选手1"
                                                          << "选手2" << widths(24.2, 14, 9, 3) << 3;
    QTest::newRow("3 games, 9 characters are long")
        << 0 << four << five << widths(20.2, 22, 9, 3) << 3;
    QTest::newRow("5 games, 8 characters are still short")
        << 1 << four << four << widths(14.8, 14, 9, 5) << 5;
    QTest::newRow("5 games, 9 characters are long")
        << 1 << five << four << widths(10.8, 22, 9, 5) << 5;
    QTest::newRow("7 games, two empty names are short") << 2 << ""
                                                        << "" << widths(7.3, 14.2, 8.5, 7) << 7;
    QTest::newRow("7 games, long names") << 2 << five << five << widths(3.8, 21.2, 8.5, 7) << 7;
    // Code units, not characters: an emoji outside the BMP counts twice.
    QTest::newRow("7 games, 4 surrogate pairs + 1 are long")
        << 2 << repeated("😀", 4) << "a" << widths(3.8, 21.2, 8.5, 7) << 7;
}

// Sets the match length and both names through the config file, so the widths under test are those
// the board picks while it is being built.
void TestBoardStrip::columnWidths() {
    QFETCH(int, mode);
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    QFETCH(std::vector<double>, expected);
    QFETCH(int, headersShown);
    BoardHome home;
    home.writeConfig({QStringLiteral("mode=%1").arg(mode), QStringLiteral("name1=") + name1,
                      QStringLiteral("name2=") + name2});
    auto board = home.makeBoard();
    double sum = 0;
    for (int column = 0; column < 19; ++column) {
        // qFuzzyCompare is relative and cannot match a value against 0. Adding 1 to both sides
        // makes the zero weights of unplayed games comparable.
        QVERIFY2(qFuzzyCompare(1 + parts::g_bottomLayout(board)->columnWeight(column),
                               1 + expected[column]),
                 qPrintable(QStringLiteral("column %1: %2")
                                .arg(column)
                                .arg(parts::g_bottomLayout(board)->columnWeight(column))));
        sum += expected[column];
    }
    // Guards the expected rows themselves: a mistyped width in the data shows up here even if the
    // board had the same wrong value.
    QVERIFY(qAbs(sum - 100) < 1e-9);
    for (int g = 1; g <= 7; ++g) {
        QCOMPARE(!parts::headers(board)[g - 1]->isHidden(), g <= headersShown);
    }
    // Game 1 in progress: no game cell shows.
    for (int g = 0; g < 7; ++g) {
        QVERIFY(parts::cellsA(board)[g]->isHidden());
        QVERIFY(parts::cellsB(board)[g]->isHidden());
    }
}

void TestBoardStrip::otherMatchLengthKeepsWidths() {
    BoardHome home;
    auto board = home.makeBoard();
    // These are the widths of a board without a config file: seven games and short names. The
    // ten-character name set below would count as long, so a refit of the widths would show in the
    // names column as 21.2 instead of 14.2.
    const std::vector<double> before = widths(7.3, 14.2, 8.5, 7);
    // A match length no mode gives: headers follow it, widths stay.
    parts::p1(board)->setText(repeated("长", 10));
    BoardProbe::fitStripTo(*board, 6);
    for (int column = 0; column < 19; ++column) {
        QVERIFY(qFuzzyCompare(1 + parts::g_bottomLayout(board)->columnWeight(column),
                              1 + before[column]));
    }
    // With the argument 6, the header of game 5 is still shown and that of game 6 is not. Array
    // indices are one below the game number.
    QVERIFY(!parts::headers(board)[4]->isHidden());
    QVERIFY(parts::headers(board)[5]->isHidden());
}

void TestBoardStrip::finishedGameShowsItsWinner_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("aWins");
    QTest::newRow("11-7 for B highlights B") << 7 << 11 << false;
    QTest::newRow("13-11 for A highlights A") << 13 << 11 << true;
    QTest::newRow("equal points, edited by hand, highlight B") << 11 << 11 << false;
}

// Starts the board in game 2, so game 1 counts as finished and its cells must be filled, while the
// cells of game 2 stay hidden.
void TestBoardStrip::finishedGameShowsItsWinner() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, aWins);
    BoardHome home;
    home.writeConfig({QStringLiteral("cur_Game=2"), QStringLiteral("Color=-7876885"),
                      QStringLiteral("Color_Win=-65536"), QStringLiteral("Score_Game1A=%1").arg(a),
                      QStringLiteral("Score_Game1B=%1").arg(b)});
    auto board = home.makeBoard();
    QCOMPARE(parts::labelsA(board)[0]->text(), QString::number(a));
    QCOMPARE(parts::labelsB(board)[0]->text(), QString::number(b));
    QVERIFY(!parts::cellsA(board)[0]->isHidden());
    QVERIFY(!parts::cellsB(board)[0]->isHidden());
    // The config holds colours as signed 32-bit ARGB numbers: -65536 is 0xFFFF0000 and -7876885 is
    // 0xFF87CEEB. If the keys above change, these two constants must follow.
    const QRgb win = 0xFFFF0000;
    const QRgb window = 0xFF87CEEB;
    QCOMPARE(parts::cellsA(board)[0]->fill(), aWins ? win : window);
    QCOMPARE(parts::cellsB(board)[0]->fill(), aWins ? window : win);
    QVERIFY(parts::cellsA(board)[1]->isHidden());
}

// cur_Game=8 is one past the seventh game, so all seven have a stored result. Side B gets 16 minus
// A's points, which turns 11 into 5 and 5 into 11. A wins games 1, 3, 5 and 7, hence 4-3 and a
// locked board.
void TestBoardStrip::fullMatchShowsEveryGame() {
    BoardHome home;
    QStringList lines = {QStringLiteral("cur_Game=8")};
    const int a[] = {11, 5, 11, 5, 11, 5, 11};
    for (int g = 1; g <= 7; ++g) {
        lines << QStringLiteral("Score_Game%1A=%2").arg(g).arg(a[g - 1])
              << QStringLiteral("Score_Game%1B=%2").arg(g).arg(16 - a[g - 1]);
    }
    home.writeConfig(lines);
    auto board = home.makeBoard();
    QCOMPARE(parts::j1(board)->text(), QStringLiteral("4"));
    QCOMPARE(parts::j22(board)->text(), QStringLiteral("3"));
    for (int g = 0; g < 7; ++g) {
        QVERIFY(!parts::cellsA(board)[g]->isHidden());
        QVERIFY(!parts::cellsB(board)[g]->isHidden());
        const bool aWon = a[g] == 11;
        QCOMPARE(parts::cellsA(board)[g]->fill() == BoardProbe::winColor(*board), aWon);
        QCOMPARE(parts::cellsB(board)[g]->fill() == BoardProbe::winColor(*board), !aWon);
    }
    QVERIFY(board->IsScoringLocked());
}

// Four games are stored at 2-2 in a seven-game match, then the length drops to three. The cells of
// game 4 are not hidden; they vanish because their column gets no width. That is why the test
// checks width() and shows the window first.
void TestBoardStrip::shortenedMatchHidesGameFourColumn() {
    BoardHome home;
    QStringList lines = {QStringLiteral("mode=2"), QStringLiteral("cur_Game=5")};
    const int a[] = {11, 11, 5, 5};
    for (int g = 1; g <= 4; ++g) {
        lines << QStringLiteral("Score_Game%1A=%2").arg(g).arg(a[g - 1])
              << QStringLiteral("Score_Game%1B=%2").arg(g).arg(16 - a[g - 1]);
    }
    home.writeConfig(lines);
    auto board = home.makeBoard();
    board->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.get()));
    // The operator shortens the match to three games in the settings dialog.
    Tfrm_set* dialog = BoardProbe::settingsDialog(*board);
    qobject_cast<QComboBox*>(dialog->control(QLatin1String("mode")))->setCurrentIndex(0);
    dialog->btn_okClick();
    QVERIFY(dialog->isHidden());  // saved and applied
    QVERIFY(!parts::cellsA(board)[3]->isHidden());
    QVERIFY(!parts::cellsB(board)[3]->isHidden());
    QCOMPARE(parts::cellsA(board)[3]->width(), 0);
    QVERIFY(parts::headers(board)[3]->isHidden());
    QVERIFY(parts::cellsA(board)[2]->width() > 0);
    // 2-2 in games is no decided match, though both reached two.
    QVERIFY(!board->IsScoringLocked());
}

// The rows cover the three outcomes in turn: shrunk to the 10 px floor and still cut, shrunk
// enough to fit whole, and left at 16 px. "cut" implies "shrinks", because text is cut only once
// the floor is reached.
void TestBoardStrip::longMatchNameStaysReadable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<bool>("cut");
    QTest::newRow("40 characters: cut at 10 px, whole in the tooltip")
        << QStringLiteral(
               "第二十三届全国乒乓球锦标赛男子单打决赛暨全运会资格赛华东赛区第一阶段小组赛第一轮")
        << true << true;
    QTest::newRow("a little too wide: shrunk whole, no tooltip")
        << QStringLiteral("Table Tennis Open Championship Final") << true << false;
    QTest::newRow("short name keeps its size") << QStringLiteral("比赛名称") << false << false;
}

void TestBoardStrip::longMatchNameStaysReadable() {
    QFETCH(QString, name);
    QFETCH(bool, shrinks);
    QFETCH(bool, cut);
    BoardHome home;
    home.writeConfig({QStringLiteral("MatchName=") + name});
    auto board = home.makeBoard();
    board->show();
    QVERIFY(QTest::qWaitForWindowExposed(board.get()));
    // The board as a 1366x768 screen shows it, the strip's font at its 16 px.
    board->setGeometry(0, 0, 1366, 768);
    // The window system may apply the new size later, so the test waits. The font size drawn
    // depends on the label's width and must not be read before that.
    QTRY_COMPARE(board->size(), QSize(1366, 768));
    toolkit::TagLabel* label = parts::lbl_MatchName(board);
    QCOMPARE(label->text(), name);
    QCOMPARE(label->fontSize(), 16.0);
    const double drawn = label->drawnFontSize();
    QVERIFY2(drawn >= 10, qPrintable(QStringLiteral("drawn at %1 px in %2 px")
                                         .arg(drawn)
                                         .arg(label->contentsRect().width())));
    QCOMPARE(drawn < 16, shrinks);
    const QString shown = label->shownText();
    if (cut) {
        QCOMPARE(drawn, 10.0);
        // The cut text must end in an ellipsis (U+2026), and what precedes it must be an unchanged
        // beginning of the name.
        QVERIFY2(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)),
                 qPrintable(shown));
    } else {
        QCOMPARE(shown, name);
    }

    // The pointer rests on the name: the strip beneath shows its tooltip.
    QToolTip::hideText();
    QTest::mouseMove(board->windowHandle(), label->mapTo(board.get(), label->rect().center()));
    if (cut) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), name);
    } else {
        QTest::qWait(1000);  // longer than the tooltip's delay
        QVERIFY(!QToolTip::isVisible());
    }
    // The tooltip belongs to the application, not to the board. Left open, it could still be
    // visible when the next row starts.
    QToolTip::hideText();
}

QTEST_MAIN(TestBoardStrip)
#include "tst_board_strip.moc"

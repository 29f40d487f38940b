// The game-history strip: fitting its columns to the match length and the
// names, and redrawing it (with the points and games won) from the engine.
#include <vector>

#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::ShapeRect;

namespace {

// Names of at most this many UTF-16 code units together fit the narrow
// names column.
constexpr int ShortNamesLength = 8;
constexpr double Gap = 0.4;

struct StripWidths {
    int games;
    bool longNames;
    double margin;  // columns 0 and 18 each
    double names;   // column 1
    double cell;    // games won and every game in use
};

// Each set sums to 100: the margins take what the names and games leave.
constexpr StripWidths WidthSets[] = {
    {3, false, 24.2, 14, 9}, {3, true, 20.2, 22, 9},     {5, false, 14.8, 14, 9},
    {5, true, 10.8, 22, 9},  {7, false, 7.3, 14.2, 8.5}, {7, true, 3.8, 21.2, 8.5},
};

// Columns: 0 margin, 1 names, 2 gap, 3 games won, then a gap and a column
// per game (game g in column 2g + 3), 18 margin. Games beyond the match
// length and their gaps take no space.
std::vector<double> columnWidths(const StripWidths& set) {
    std::vector<double> widths(19, 0.0);
    widths[0] = widths[18] = set.margin;
    widths[1] = set.names;
    widths[2] = Gap;
    widths[3] = set.cell;
    for (int g = 1; g <= set.games; ++g) {
        widths[2 * g + 2] = Gap;
        widths[2 * g + 3] = set.cell;
    }
    return widths;
}

}  // namespace

void Tfrmmain::SetBottomVisible() {
    fitStripTo(match.GamesInMatch());
}

void Tfrmmain::fitStripTo(int games) {
    const bool sixAndSeven = games > 6;
    for (QWidget* control : std::initializer_list<QWidget*>{headers[6], headers[5], cellsA[6],
                                                            cellsB[6], cellsA[5], cellsB[5]}) {
        control->setVisible(sixAndSeven);
    }
    const bool fourAndFive = games > 4;
    for (QWidget* control : std::initializer_list<QWidget*>{headers[4], headers[3], cellsA[4],
                                                            cellsB[4], cellsA[3], cellsB[3]}) {
        control->setVisible(fourAndFive);
    }

    const bool longNames = p1->text().size() + p2->text().size() > ShortNamesLength;
    for (const StripWidths& set : WidthSets) {
        if (set.games == games && set.longNames == longNames) {
            // All nineteen at once, so the strip is laid out once.
            g_bottomLayout->setColumnWeights(columnWidths(set));
        }
    }
}

void Tfrmmain::Refresh_Scores_Game() {
    P11->setText(p1->text());
    P22->setText(p2->text());
    s1->setText(QString::number(match.S_A()));
    s2->setText(QString::number(match.S_B()));
    j1->setText(QString::number(match.GamesWonA()));
    j2->setText(QString::number(match.GamesWonB()));
    J11->setText(j1->text());
    j22->setText(j2->text());

    // Only finished games show; only their winner's cell stands out.
    const QRgb fill = windowFill();
    for (const auto* cells : {&cellsA, &cellsB}) {
        for (ShapeRect* cell : *cells) {
            cell->hide();
            cell->setFill(fill);
        }
    }
    for (int g = 1; g <= match::MaxGames; ++g) {
        if (!match.isGameFinished(g)) {
            continue;
        }
        labelsA[g - 1]->setText(QString::number(match.score(match::Side::A, g)));
        labelsB[g - 1]->setText(QString::number(match.score(match::Side::B, g)));
        cellsA[g - 1]->show();
        cellsB[g - 1]->show();
        (match.winner(g) == match::Side::A ? cellsA : cellsB)[g - 1]->setFill(WinColor);
    }
}

// p_set: takes every setting that shapes the board from ConfigFile (read
// as one value, with the board's own defaults) and applies it. Reads only.
#include <QPalette>
#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

#include "config/BoardSettings.h"
#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::ShapeLine;
using toolkit::TagLabel;

namespace {

using match::Side;

// Row 5 separates the points from the history strip while the strip shows.
constexpr double StripSeparatorRow = 0.6;

}  // namespace

void Tfrmmain::p_set() {
    const config::BoardSettings set = config::readBoardSettings(*ConfigFile);

    PauseSeconds = set.pauseSeconds;
    RestSeconds = set.restSeconds;
    match.setMode(set.mode);
    match.setCurGame(set.curGame);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(set.background));
    setPalette(pal);

    term1->setText(set.term1);
    term2->setText(set.term2);
    p1->setText(set.name1);
    p2->setText(set.name2);
    P11->setText(p1->text());
    P22->setText(p2->text());
    lbl_MatchName->setText(set.matchName);

    // A weight of 0 takes its row off the board; a negative one counts as 0.
    const int rows[] = {0, 2, 4, 6};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        G_MainLayout->setRowWeight(rows[i], std::max(0, set.rowPercents[i]));
    }
    G_MainLayout->setRowWeight(5, G_MainLayout->rowWeight(6) != 0 ? StripSeparatorRow : 0);

    // The frame and the four separator lines share one colour.
    r->setStroke(set.frame, 2);
    for (ShapeLine* line : {L1, L2, L3, L_center}) {
        line->setStroke(r->stroke());
    }

    // Groups that must look alike: the first takes the size, the others copy it.
    struct SizeGroup {
        int size;
        TagLabel* first;
        std::vector<TagLabel*> others;
    };
    std::vector<TagLabel*> bottomOthers = {P11, P22, J11, j22};
    bottomOthers.insert(bottomOthers.end(), headers.begin(), headers.end());
    bottomOthers.insert(bottomOthers.end(), labelsA.begin(), labelsA.end());
    bottomOthers.insert(bottomOthers.end(), labelsB.begin(), labelsB.end());
    const SizeGroup sizeGroups[] = {
        {set.sizeTerm, term1, {term2}},
        {set.sizePerson, p1, {p2}},
        {set.sizeBJ, j1, {j2}},
        {set.sizeScore, s1, {s2}},
        {set.sizeT, T1, {T2, DecA, DecB}},
        {set.sizeBottom, lbl_MatchName, bottomOthers},
    };
    for (const SizeGroup& group : sizeGroups) {
        group.first->setFontSize(group.size);
        for (TagLabel* other : group.others) {
            other->setFontSize(group.first->fontSize());
        }
    }

    // Labels with tag 0 share one font colour; the big labels keep their own.
    // Only the board's own: the windows it owns keep the colours they took
    // at their creation.
    const QList<TagLabel*> labels = findChildren<TagLabel*>();
    for (auto it = labels.crbegin(); it != labels.crend(); ++it) {
        if ((*it)->tag() == 0 && (*it)->window() == this) {
            (*it)->setFontColor(set.font);
        }
    }
    const std::tuple<QRgb, TagLabel*, TagLabel*> namedColors[] = {
        {set.term, term1, term2},
        {set.person, p1, p2},
        {set.gamesWon, j1, j2},
        {set.score, s1, s2},
    };
    for (const auto& [color, first, second] : namedColors) {
        first->setFontColor(color);
        second->setFontColor(first->fontColor());
    }

    Light1->setFill(set.serve);
    Light2->setFill(Light1->fill());
    WinColor = set.win;
    r_score1->setFill(set.gamesWonBack);
    r_score2->setFill(r_score1->fill());
    Line1->setStroke(set.line);

    match.setTimeOutTaken(Side::A, set.timeOutTakenA);
    match.setTimeOutTaken(Side::B, set.timeOutTakenB);
    showTimeOutMarkers();

    match.setFirstServeSide1(set.firstServeSide1);
    SetServeForGame();
}

void Tfrmmain::applySettings() {
    p_set();
    SetBottomVisible();
    Refresh_Scores_Game();
    emit boardChanged();
}

// p_set: takes every setting that shapes the board from ConfigFile and
// applies it. Reads only, in a fixed order, each key through the key table
// with the board's own default (other readers of the same key may use other
// defaults).
#include <QPalette>
#include <algorithm>
#include <tuple>
#include <vector>

#include "config/DefaultColors.h"
#include "config/KeyTable.h"
#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::ShapeLine;
using toolkit::TagLabel;

namespace {

namespace keys = config::keys;
using match::Side;

// Row 5 separates the points from the history strip while the strip shows.
constexpr double StripSeparatorRow = 0.6;

}  // namespace

void Tfrmmain::p_set() {
    const config::IniFile& ini = *ConfigFile;
    using config::Key;
    using config::Reader;
    auto readInt = [&](const Key& key) { return config::readInteger(ini, key, Reader::Board); };
    auto readColor = [&](const Key& key) { return config::readColor(ini, key, Reader::Board); };
    auto readText = [&](const Key& key) { return config::readText(ini, key, Reader::Board); };
    auto readBool = [&](const Key& key) { return config::readBool(ini, key, Reader::Board); };

    PauseSeconds = readInt(keys::PauseSeconds);
    RestSeconds = readInt(keys::RestSeconds);
    match.setMode(readInt(keys::Mode));
    match.setCurGame(readInt(keys::CurGame));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(readColor(keys::Color)));
    setPalette(pal);

    term1->setText(readText(keys::Term1));
    term2->setText(readText(keys::Term2));
    p1->setText(readText(keys::Name1));
    p2->setText(readText(keys::Name2));
    P11->setText(p1->text());
    P22->setText(p2->text());
    lbl_MatchName->setText(readText(keys::MatchName));

    // A weight of 0 takes its row off the board; a negative one counts as 0.
    struct RowWeight {
        int row;
        const Key& key;
    };
    const RowWeight rows[] = {
        {0, keys::Percent1}, {2, keys::Percent2}, {4, keys::Percent3}, {6, keys::Percent4}};
    for (const RowWeight& row : rows) {
        G_MainLayout->setRowWeight(row.row, std::max(0, readInt(row.key)));
    }
    G_MainLayout->setRowWeight(5, G_MainLayout->rowWeight(6) != 0 ? StripSeparatorRow : 0);

    // The frame and the four separator lines share one colour.
    r->setStroke(readColor(keys::ColorFrame), 2);
    for (ShapeLine* line : {L1, L2, L3, L_center}) {
        line->setStroke(r->stroke());
    }

    // Groups that must look alike: the first takes the key, the others copy it.
    struct SizeGroup {
        const Key& key;
        TagLabel* first;
        std::vector<TagLabel*> others;
    };
    std::vector<TagLabel*> bottomOthers = {P11, P22, J11, j22};
    bottomOthers.insert(bottomOthers.end(), headers.begin(), headers.end());
    bottomOthers.insert(bottomOthers.end(), labelsA.begin(), labelsA.end());
    bottomOthers.insert(bottomOthers.end(), labelsB.begin(), labelsB.end());
    const SizeGroup sizeGroups[] = {
        {keys::SizeTerm, term1, {term2}},
        {keys::SizePerson, p1, {p2}},
        {keys::SizeBJ, j1, {j2}},
        {keys::SizeScore, s1, {s2}},
        {keys::SizeT, T1, {T2, DecA, DecB}},
        {keys::SizeBottom, lbl_MatchName, bottomOthers},
    };
    for (const SizeGroup& group : sizeGroups) {
        group.first->setFontSize(readInt(group.key));
        for (TagLabel* other : group.others) {
            other->setFontSize(group.first->fontSize());
        }
    }

    // Labels with tag 0 share one font colour; the big labels keep their own.
    // Only the board's own: the windows it owns keep the colours they took
    // at their creation.
    const QRgb fontColor = readColor(keys::ColorFont);
    const QList<TagLabel*> labels = findChildren<TagLabel*>();
    for (auto it = labels.crbegin(); it != labels.crend(); ++it) {
        if ((*it)->tag() == 0 && (*it)->window() == this) {
            (*it)->setFontColor(fontColor);
        }
    }
    const std::tuple<const Key&, TagLabel*, TagLabel*> namedColors[] = {
        {keys::ColorTerm, term1, term2},
        {keys::ColorPerson, p1, p2},
        {keys::ColorBJ, j1, j2},
        {keys::ColorScore, s1, s2},
    };
    for (const auto& [key, first, second] : namedColors) {
        first->setFontColor(readColor(key));
        second->setFontColor(first->fontColor());
    }

    Light1->setFill(readColor(keys::ColorServe));
    Light2->setFill(Light1->fill());
    WinColor = readColor(keys::ColorWin);
    r_score1->setFill(readColor(keys::ColorBJBack));
    r_score2->setFill(r_score1->fill());
    Line1->setStroke(readColor(keys::ColorLine));

    match.setTimeOutTaken(Side::A, readBool(keys::Pause1));
    match.setTimeOutTaken(Side::B, readBool(keys::Pause2));
    showTimeOutMarkers();

    match.setFirstServeSide1(readBool(keys::FirstServe));
    SetServeForGame();
}

void Tfrmmain::applySettings() {
    p_set();
    SetBottomVisible();
    Refresh_Scores_Game();
}

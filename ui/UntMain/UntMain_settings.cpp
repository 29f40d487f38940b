// p_set: takes every setting that shapes the board from ConfigFile and
// applies it. Reads only, in a fixed order, each key with the board's own
// default (other readers of the same key may use other defaults).
#include <QPalette>
#include <algorithm>
#include <tuple>
#include <vector>

#include "config/Keys.h"
#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/Argb.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::ShapeLine;
using toolkit::TagLabel;

namespace {

namespace keys = config::keys;
using namespace toolkit::argb;
using match::Side;

// Row 5 separates the points from the history strip while the strip shows.
constexpr double StripSeparatorRow = 0.6;

}  // namespace

void Tfrmmain::p_set() {
    const config::IniFile& ini = *ConfigFile;
    auto readInt = [&](QLatin1String key, int def) {
        return ini.ReadInteger(keys::Section, key, def);
    };
    auto readColor = [&](QLatin1String key, QRgb def) {
        return ini.ReadColor(keys::Section, key, def);
    };
    auto readText = [&](QLatin1String key, const QString& def) {
        return ini.ReadString(keys::Section, key, def);
    };

    PauseSeconds = readInt(keys::PauseSeconds, 60);
    RestSeconds = readInt(keys::RestSeconds, 60);
    match.setMode(readInt(keys::Mode, 2));
    match.setCurGame(readInt(keys::CurGame, 1));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(readColor(keys::Color, White)));
    setPalette(pal);

    term1->setText(readText(keys::Term1, QStringLiteral("参赛队1")));
    term2->setText(readText(keys::Term2, QStringLiteral("参赛队2")));
    p1->setText(readText(keys::Name1, QStringLiteral("选手1")));
    p2->setText(readText(keys::Name2, QStringLiteral("选手2")));
    P11->setText(p1->text());
    P22->setText(p2->text());
    lbl_MatchName->setText(readText(keys::MatchName, QStringLiteral("比赛名称")));

    // A weight of 0 takes its row off the board; a negative one counts as 0.
    struct RowWeight {
        int row;
        QLatin1String key;
        int def;
    };
    const RowWeight rows[] = {{0, keys::Percent1, 15},
                              {2, keys::Percent2, 15},
                              {4, keys::Percent3, 55},
                              {6, keys::Percent4, 15}};
    for (const RowWeight& row : rows) {
        G_MainLayout->setRowWeight(row.row, std::max(0, readInt(row.key, row.def)));
    }
    G_MainLayout->setRowWeight(5, G_MainLayout->rowWeight(6) != 0 ? StripSeparatorRow : 0);

    // The frame and the four separator lines share one colour.
    r->setStroke(readColor(keys::ColorFrame, White), 2);
    for (ShapeLine* line : {L1, L2, L3, L_center}) {
        line->setStroke(r->stroke());
    }

    // Groups that must look alike: the first takes the key, the others copy it.
    struct SizeGroup {
        QLatin1String key;
        int def;
        TagLabel* first;
        std::vector<TagLabel*> others;
    };
    std::vector<TagLabel*> bottomOthers = {P11, P22, J11, j22};
    bottomOthers.insert(bottomOthers.end(), headers.begin(), headers.end());
    bottomOthers.insert(bottomOthers.end(), labelsA.begin(), labelsA.end());
    bottomOthers.insert(bottomOthers.end(), labelsB.begin(), labelsB.end());
    const SizeGroup sizeGroups[] = {
        {keys::SizeTerm, 45, term1, {term2}},
        {keys::SizePerson, 50, p1, {p2}},
        {keys::SizeBJ, 50, j1, {j2}},
        {keys::SizeScore, 100, s1, {s2}},
        {keys::SizeT, 50, T1, {T2, DecA, DecB}},
        {keys::SizeBottom, 16, lbl_MatchName, bottomOthers},
    };
    for (const SizeGroup& group : sizeGroups) {
        group.first->setFontSize(readInt(group.key, group.def));
        for (TagLabel* other : group.others) {
            other->setFontSize(group.first->fontSize());
        }
    }

    // Labels with tag 0 share one font colour; the big labels keep their own.
    // Only the board's own: the windows it owns keep the colours they took
    // at their creation.
    const QRgb fontColor = readColor(keys::ColorFont, Black);
    const QList<TagLabel*> labels = findChildren<TagLabel*>();
    for (auto it = labels.crbegin(); it != labels.crend(); ++it) {
        if ((*it)->tag() == 0 && (*it)->window() == this) {
            (*it)->setFontColor(fontColor);
        }
    }
    const std::tuple<QLatin1String, TagLabel*, TagLabel*> namedColors[] = {
        {keys::ColorTerm, term1, term2},
        {keys::ColorPerson, p1, p2},
        {keys::ColorBJ, j1, j2},
        {keys::ColorScore, s1, s2},
    };
    for (const auto& [key, first, second] : namedColors) {
        first->setFontColor(readColor(key, Black));
        second->setFontColor(first->fontColor());
    }

    Light1->setFill(readColor(keys::ColorServe, Yellow));
    Light2->setFill(Light1->fill());
    WinColor = readColor(keys::ColorWin, Green);
    r_score1->setFill(readColor(keys::ColorBJBack, SkyBlue));
    r_score2->setFill(r_score1->fill());
    Line1->setStroke(readColor(keys::ColorLine, Aqua));

    match.setTimeOutTaken(Side::A, ini.ReadBool(keys::Section, keys::Pause1, false));
    match.setTimeOutTaken(Side::B, ini.ReadBool(keys::Section, keys::Pause2, false));
    showTimeOutMarkers();

    match.setFirstServeSide1(ini.ReadBool(keys::Section, keys::FirstServeBoard, true));
    SetServeForGame();
}

void Tfrmmain::applySettings() {
    p_set();
    SetBottomVisible();
    Refresh_Scores_Game();
}

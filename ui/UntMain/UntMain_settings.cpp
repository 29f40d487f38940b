// p_set: takes every setting that shapes the board from ConfigFile and
// applies it. Reads only, in a fixed order, each key with the board's own
// default (other readers of the same key may use other defaults).
#include <QPalette>
#include <algorithm>
#include <tuple>
#include <vector>

#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/Argb.h"
#include "ui/toolkit/PercentGridLayout.h"
#include "ui/toolkit/Shapes.h"

namespace {

const QString Sys = QStringLiteral("SYS");

using namespace argb;

// Row 5 separates the points from the history strip while the strip shows.
constexpr double StripSeparatorRow = 0.6;

}  // namespace

void Tfrmmain::p_set() {
    const config::IniFile& ini = *ConfigFile;
    auto readInt = [&](const char* key, int def) {
        return ini.ReadInteger(Sys, QLatin1String(key), def);
    };
    auto readColor = [&](const char* key, QRgb def) {
        return ini.ReadColor(Sys, QLatin1String(key), def);
    };
    auto readText = [&](const char* key, const QString& def) {
        return ini.ReadString(Sys, QLatin1String(key), def);
    };

    PauseSeconds = readInt("PauseSeconds", 60);
    RestSeconds = readInt("RestSeconds", 60);
    match.setMode(readInt("mode", 2));
    match.setCurGame(readInt("cur_Game", 1));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(readColor("Color", White)));
    setPalette(pal);

    term1->setText(readText("Term1", QStringLiteral("参赛队1")));
    term2->setText(readText("Term2", QStringLiteral("参赛队2")));
    p1->setText(readText("name1", QStringLiteral("选手1")));
    p2->setText(readText("name2", QStringLiteral("选手2")));
    P11->setText(p1->text());
    P22->setText(p2->text());
    lbl_MatchName->setText(readText("MatchName", QStringLiteral("比赛名称")));

    // A weight of 0 takes its row off the board; a negative one counts as 0.
    struct RowWeight {
        int row;
        const char* key;
        int def;
    };
    const RowWeight rows[] = {
        {0, "percent1", 15}, {2, "percent2", 15}, {4, "percent3", 55}, {6, "percent4", 15}};
    for (const RowWeight& row : rows) {
        G_MainLayout->setRowWeight(row.row, std::max(0, readInt(row.key, row.def)));
    }
    G_MainLayout->setRowWeight(5, G_MainLayout->rowWeight(6) != 0 ? StripSeparatorRow : 0);

    // The frame and the four separator lines share one colour.
    r->setStroke(readColor("Color_L", White), 2);
    for (ShapeLine* line : {L1, L2, L3, L_center}) {
        line->setStroke(r->stroke());
    }

    // Groups that must look alike: the first takes the key, the others copy it.
    struct SizeGroup {
        const char* key;
        int def;
        TagLabel* first;
        std::vector<TagLabel*> others;
    };
    std::vector<TagLabel*> bottomOthers = {P11, P22, J11, j22};
    bottomOthers.insert(bottomOthers.end(), headers.begin(), headers.end());
    bottomOthers.insert(bottomOthers.end(), labelsA.begin(), labelsA.end());
    bottomOthers.insert(bottomOthers.end(), labelsB.begin(), labelsB.end());
    const SizeGroup sizeGroups[] = {
        {"Size_Term", 45, term1, {term2}},
        {"Size_person", 50, p1, {p2}},
        {"Size_BJ", 50, j1, {j2}},
        {"Size_Score", 100, s1, {s2}},
        {"Size_T", 50, T1, {T2, DecA, DecB}},
        {"Size_Bottom", 16, lbl_MatchName, bottomOthers},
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
    const QRgb fontColor = readColor("Color_Font", Black);
    const QList<TagLabel*> labels = findChildren<TagLabel*>();
    for (auto it = labels.crbegin(); it != labels.crend(); ++it) {
        if ((*it)->tag() == 0 && (*it)->window() == this) {
            (*it)->setFontColor(fontColor);
        }
    }
    const std::tuple<const char*, TagLabel*, TagLabel*> namedColors[] = {
        {"Color_Term", term1, term2},
        {"Color_Person", p1, p2},
        {"Color_BJ", j1, j2},
        {"Color_Score", s1, s2},
    };
    for (const auto& [key, first, second] : namedColors) {
        first->setFontColor(readColor(key, Black));
        second->setFontColor(first->fontColor());
    }

    Light1->setFill(readColor("Color_fqq", Yellow));
    Light2->setFill(Light1->fill());
    WinColor = readColor("Color_Win", Green);
    r_score1->setFill(readColor("Color_B_J", SkyBlue));
    r_score2->setFill(r_score1->fill());
    Line1->setStroke(readColor("Color_Line", Aqua));

    // A side's marker disappears once its time-out has been taken.
    T1->setVisible(!ini.ReadBool(Sys, QStringLiteral("Pause1"), false));
    T2->setVisible(!ini.ReadBool(Sys, QStringLiteral("Pause2"), false));

    match.FirstServeSide1 = ini.ReadBool(Sys, QStringLiteral("FQQat1"), true);
    SetServeForGame();
}

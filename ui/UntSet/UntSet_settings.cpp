// The keys the dialog reads at creation and writes on OK, one table per
// reader and writer in the order they touch the file.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "config/IniFile.h"
#include "match/MatchState.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/Argb.h"
#include "ui/toolkit/ChoiceGroup.h"
#include "ui/toolkit/NamedColorComboBox.h"
#include "ui/toolkit/NumberBox.h"

namespace {

const QString Section = QStringLiteral("SYS");
const QString FirstServeKey = QStringLiteral("fqqat1");
const QString ModeKey = QStringLiteral("mode");
constexpr bool DefaultFirstServeSide1 = true;
constexpr int DefaultMode = 1;  // best of five
// rbg_fqq's choices: "1" side 1 serves first, "2" side 2 does.
constexpr int ChoiceSide1 = 0;
constexpr int ChoiceSide2 = 1;

struct TextKey {
    const char* key;
    QLineEdit* Tfrm_set::*box;
    const char* def;
};

// Read and written in this order.
const TextKey TextKeys[] = {
    {"name1", &Tfrm_set::name1, "选手1"},
    {"name2", &Tfrm_set::name2, "选手2"},
    {"Term1", &Tfrm_set::term1, "参赛队1"},
    {"Term2", &Tfrm_set::term2, "参赛队2"},
    {"MatchName", &Tfrm_set::MatchName, "比赛名称"},
};

struct NumberKey {
    const char* key;
    NumberBox* Tfrm_set::*box;
    int def;
};

// Read at creation, in this order; the time-out and rest lengths come from
// the board's memory instead.
const NumberKey NumberKeysRead[] = {
    {"Size_Term", &Tfrm_set::Size_Term, 45},     {"Size_person", &Tfrm_set::Size_person, 50},
    {"Size_BJ", &Tfrm_set::Size_BJ, 50},         {"Size_Score", &Tfrm_set::Size_Score, 100},
    {"Size_Bottom", &Tfrm_set::Size_Bottom, 16}, {"Size_T", &Tfrm_set::Size_T, 50},
    {"Size_Timer", &Tfrm_set::Size_Timer, 80},   {"percent1", &Tfrm_set::percent1, 15},
    {"percent2", &Tfrm_set::percent2, 15},       {"percent3", &Tfrm_set::percent3, 55},
    {"percent4", &Tfrm_set::percent4, 15},
};

// Written by OK after the colours, in this order.
const std::pair<const char*, NumberBox * Tfrm_set::*> NumberKeysWritten[] = {
    {"PauseSeconds", &Tfrm_set::nb_pause},   {"RestSeconds", &Tfrm_set::nb_rest},
    {"Size_person", &Tfrm_set::Size_person}, {"Size_BJ", &Tfrm_set::Size_BJ},
    {"Size_Score", &Tfrm_set::Size_Score},   {"Size_Bottom", &Tfrm_set::Size_Bottom},
    {"Size_Term", &Tfrm_set::Size_Term},     {"Size_T", &Tfrm_set::Size_T},
    {"Size_Timer", &Tfrm_set::Size_Timer},   {"percent1", &Tfrm_set::percent1},
    {"percent2", &Tfrm_set::percent2},       {"percent3", &Tfrm_set::percent3},
    {"percent4", &Tfrm_set::percent4},
};

struct ColorKey {
    const char* key;
    NamedColorComboBox* Tfrm_set::*box;
    QRgb def;
};

// Read and written in this order.
const ColorKey ColorKeys[] = {
    {"Color", &Tfrm_set::color_back, argb::White},
    {"Color_Font", &Tfrm_set::Color_Font, argb::Black},
    {"Color_B_J", &Tfrm_set::Color_B_J, argb::Aqua},
    {"Color_Win", &Tfrm_set::Color_win, argb::YellowGreen},
    {"Color_fqq", &Tfrm_set::Color_fqq, argb::Yellow},
    {"Color_Line", &Tfrm_set::Color_Line, argb::Aqua},
    {"Color_L", &Tfrm_set::Color_L, argb::Aqua},
    {"Color_Score", &Tfrm_set::Color_Score, argb::Black},
    {"Color_BJ", &Tfrm_set::Color_BJ, argb::Black},
    {"Color_Person", &Tfrm_set::Color_Person, argb::Black},
    {"Color_Term", &Tfrm_set::Color_Term, argb::Black},
};

}  // namespace

void Tfrm_set::LoadSettingsIntoDialog() {
    const config::IniFile& file = *m_board->ConfigFile;

    const bool side1First = file.ReadBool(Section, FirstServeKey, DefaultFirstServeSide1);
    rbg_fqq->setSelectedIndex(side1First ? ChoiceSide1 : ChoiceSide2);
    for (const TextKey& entry : TextKeys) {
        (this->*entry.box)
            ->setText(file.ReadString(Section, QString::fromUtf8(entry.key),
                                      QString::fromUtf8(entry.def)));
    }
    // The drop-down shows a mode out of range the way the board counts it.
    cbb_mode->setCurrentIndex(match::ClampMode(file.ReadInteger(Section, ModeKey, DefaultMode)));
    nb_pause->setValue(m_board->PauseSeconds);
    nb_rest->setValue(m_board->RestSeconds);
    for (const NumberKey& entry : NumberKeysRead) {
        (this->*entry.box)
            ->setValue(file.ReadInteger(Section, QString::fromUtf8(entry.key), entry.def));
    }
    for (const ColorKey& entry : ColorKeys) {
        (this->*entry.box)
            ->setColor(file.ReadColor(Section, QString::fromUtf8(entry.key), entry.def));
    }
}

void Tfrm_set::btn_okClick() {
    // Taking the focus makes the box being edited normalise its text; the
    // explicit pass covers a window that is not active, where focus stays put.
    btn_ok->setFocus(Qt::OtherFocusReason);
    for (const auto& [key, box] : NumberKeysWritten) {
        (this->*box)->normalize();
    }

    config::IniFile& file = *m_board->ConfigFile;
    // What the store held before OK wrote: a failed save puts it back, so
    // edits the operator has not managed to save never reach the file
    // through some later, unrelated flush.
    const config::IniFile before = file;
    file.WriteBool(Section, FirstServeKey, rbg_fqq->selectedIndex() != ChoiceSide2);
    for (const TextKey& entry : TextKeys) {
        file.WriteString(Section, QString::fromUtf8(entry.key), (this->*entry.box)->text());
    }
    file.WriteInteger(Section, ModeKey, cbb_mode->currentIndex());
    for (const ColorKey& entry : ColorKeys) {
        file.WriteColor(Section, QString::fromUtf8(entry.key), (this->*entry.box)->color());
    }
    for (const auto& [key, box] : NumberKeysWritten) {
        file.WriteInteger(Section, QString::fromUtf8(key), (this->*box)->value());
    }

    if (!m_board->flushConfig()) {
        // The board has shown the error; the dialog stays open with its
        // edits for another try.
        file = before;
        return;
    }
    hide();
    m_board->p_set();
    m_board->SetBottomVisible();
    m_board->Refresh_Scores_Game();
}

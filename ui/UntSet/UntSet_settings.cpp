// The dialog's settings, one row each in the order OK writes them, and the
// reading at creation and the writing on OK that walk that table.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "config/IniFile.h"
#include "config/Keys.h"
#include "match/MatchState.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/Argb.h"
#include "ui/toolkit/services/MessageBoxes.h"
#include "ui/toolkit/widgets/ChoiceGroup.h"
#include "ui/toolkit/widgets/NamedColorComboBox.h"
#include "ui/toolkit/widgets/NumberBox.h"

using toolkit::ChoiceGroup;
using toolkit::NamedColorComboBox;
using toolkit::NumberBox;
using toolkit::showErrorBox;

namespace {

namespace keys = config::keys;
using namespace toolkit::argb;

// rbg_fqq's choices: "1" side 1 serves first, "2" side 2 does.
constexpr int ChoiceSide1 = 0;
constexpr int ChoiceSide2 = 1;

using S = Tfrm_set;

// clang-format off
const SettingRow Settings[] = {
    {.key = keys::FirstServe, .control = &S::rbg_fqq, .controlName = "rbg_fqq", .number = 1,
     .caption = "首局发球权", .row = 1, .column = 0, .readOrder = 1},
    {.key = keys::Name1, .control = &S::name1, .controlName = "name1", .text = "选手1",
     .caption = "选手1", .row = 4, .column = 0, .readOrder = 2},
    {.key = keys::Name2, .control = &S::name2, .controlName = "name2", .text = "选手2",
     .caption = "选手2", .row = 5, .column = 0, .readOrder = 3},
    {.key = keys::Term1, .control = &S::term1, .controlName = "term1", .text = "参赛队1",
     .caption = "参赛队1", .row = 2, .column = 0, .readOrder = 4},
    {.key = keys::Term2, .control = &S::term2, .controlName = "term2", .text = "参赛队2",
     .caption = "参赛队2", .row = 3, .column = 0, .readOrder = 5},
    {.key = keys::MatchName, .control = &S::MatchName, .controlName = "MatchName",
     .text = "比赛名称", .caption = "比赛名称", .row = 6, .column = 0, .readOrder = 6},
    // Best of five here, though the board plays seven without the key.
    {.key = keys::Mode, .control = &S::cbb_mode, .controlName = "cbb_mode", .number = 1,
     .caption = "赛制", .row = 0, .column = 0, .readOrder = 7},
    {.key = keys::Color, .control = &S::color_back, .controlName = "color_back", .color = White,
     .design = White, .caption = "背景色", .row = 1, .column = 2, .readOrder = 21},
    {.key = keys::ColorFont, .control = &S::Color_Font, .controlName = "Color_Font",
     .color = Black, .design = Black, .caption = "字体色", .row = 0, .column = 2, .readOrder = 22},
    {.key = keys::ColorBJBack, .control = &S::Color_B_J, .controlName = "Color_B_J",
     .color = Aqua, .design = SpringGreen, .caption = "底部比局底色", .row = 2, .column = 2,
     .readOrder = 23},
    {.key = keys::ColorWin, .control = &S::Color_win, .controlName = "Color_win",
     .color = YellowGreen, .design = YellowGreen, .caption = "底部胜方底色", .row = 3, .column = 2,
     .readOrder = 24},
    {.key = keys::ColorServe, .control = &S::Color_fqq, .controlName = "Color_fqq",
     .color = Yellow, .design = Black, .caption = "发球权", .row = 9, .column = 2, .readOrder = 25},
    {.key = keys::ColorLine, .control = &S::Color_Line, .controlName = "Color_Line",
     .color = Aqua, .design = Aqua, .caption = "底部隔离条色", .row = 4, .column = 2,
     .readOrder = 26},
    {.key = keys::ColorFrame, .control = &S::Color_L, .controlName = "Color_L", .color = Aqua,
     .design = Black, .caption = "线条色", .row = 10, .column = 2, .readOrder = 27},
    {.key = keys::ColorScore, .control = &S::Color_Score, .controlName = "Color_Score",
     .color = Black, .design = Black, .caption = "比分字体色", .row = 6, .column = 2,
     .readOrder = 28},
    {.key = keys::ColorBJ, .control = &S::Color_BJ, .controlName = "Color_BJ", .color = Black,
     .design = Yellow, .caption = "比局字体色", .row = 5, .column = 2, .readOrder = 29},
    {.key = keys::ColorPerson, .control = &S::Color_Person, .controlName = "Color_Person",
     .color = Black, .design = Black, .caption = "选手字体色", .row = 7, .column = 2,
     .readOrder = 30},
    {.key = keys::ColorTerm, .control = &S::Color_Term, .controlName = "Color_Term",
     .color = Black, .design = Black, .caption = "参赛队字体色", .row = 8, .column = 2,
     .readOrder = 31},
    // The time-out and rest boxes show the lengths in use, not the file's.
    {.key = keys::PauseSeconds, .control = &S::nb_pause, .controlName = "nb_pause",
     .fromBoard = true, .maximum = 200, .caption = "暂停", .row = 7, .column = 0, .readOrder = 8},
    {.key = keys::RestSeconds, .control = &S::nb_rest, .controlName = "nb_rest",
     .fromBoard = true, .maximum = 200, .caption = "局间休息", .row = 8, .column = 0,
     .readOrder = 9},
    {.key = keys::SizePerson, .control = &S::Size_person, .controlName = "Size_person",
     .number = 50, .maximum = 300, .caption = "选手字号", .row = 1, .column = 4, .readOrder = 11},
    {.key = keys::SizeBJ, .control = &S::Size_BJ, .controlName = "Size_BJ", .number = 50,
     .maximum = 300, .caption = "比局字号", .row = 2, .column = 4, .readOrder = 12},
    {.key = keys::SizeScore, .control = &S::Size_Score, .controlName = "Size_Score",
     .number = 100, .maximum = 300, .caption = "比分字号", .row = 3, .column = 4, .readOrder = 13},
    {.key = keys::SizeBottom, .control = &S::Size_Bottom, .controlName = "Size_Bottom",
     .number = 16, .maximum = 150, .caption = "底部字号", .row = 4, .column = 4, .readOrder = 14},
    {.key = keys::SizeTerm, .control = &S::Size_Term, .controlName = "Size_Term", .number = 45,
     .maximum = 300, .caption = "队伍字号", .row = 0, .column = 4, .readOrder = 10},
    {.key = keys::SizeT, .control = &S::Size_T, .controlName = "Size_T", .number = 50,
     .maximum = 200, .caption = "T-字号", .row = 9, .column = 4, .readOrder = 15},
    {.key = keys::SizeTimer, .control = &S::Size_Timer, .controlName = "Size_Timer", .number = 80,
     .maximum = 300, .caption = "计时字号", .row = 9, .column = 0, .readOrder = 16},
    {.key = keys::Percent1, .control = &S::percent1, .controlName = "percent1", .number = 15,
     .maximum = 100, .caption = "行1占比", .row = 5, .column = 4, .readOrder = 17},
    {.key = keys::Percent2, .control = &S::percent2, .controlName = "percent2", .number = 15,
     .maximum = 100, .caption = "行2占比", .row = 6, .column = 4, .readOrder = 18},
    {.key = keys::Percent3, .control = &S::percent3, .controlName = "percent3", .number = 55,
     .maximum = 100, .caption = "行3占比", .row = 7, .column = 4, .readOrder = 19},
    {.key = keys::Percent4, .control = &S::percent4, .controlName = "percent4", .number = 15,
     .maximum = 100, .caption = "行4占比", .row = 8, .column = 4, .readOrder = 20},
};
// clang-format on

}  // namespace

std::span<const SettingRow> Tfrm_set::settings() {
    return Settings;
}

QWidget* Tfrm_set::control(const SettingRow& row) const {
    const std::span<const SettingRow> rows = settings();
    Q_ASSERT(&row >= rows.data() && &row < rows.data() + rows.size());
    return m_controls.at(std::size_t(&row - rows.data()));
}

QWidget* Tfrm_set::control(QLatin1String key) const {
    for (const SettingRow& row : Settings) {
        if (row.key.compare(key, Qt::CaseInsensitive) == 0) {
            return control(row);
        }
    }
    return nullptr;
}

void Tfrm_set::LoadSettingsIntoDialog() {
    std::array<const SettingRow*, std::size(Settings)> reads{};
    for (const SettingRow& row : Settings) {
        reads[row.readOrder - 1] = &row;
    }
    const auto& file = m_store;
    const QString section = keys::Section;
    for (const SettingRow* row : reads) {
        visitControl(
            *row,
            ControlVisitor{
                [&](ChoiceGroup* group) {
                    const bool side1First = file.ReadBool(section, row->key, row->number != 0);
                    group->setSelectedIndex(side1First ? ChoiceSide1 : ChoiceSide2);
                },
                [&](QLineEdit* edit) {
                    edit->setText(file.ReadString(section, row->key, QString::fromUtf8(row->text)));
                },
                [&](QComboBox* box) {
                    // A mode out of range shows as the board counts it.
                    box->setCurrentIndex(
                        match::ClampMode(file.ReadInteger(section, row->key, row->number)));
                },
                [&](NumberBox* box) {
                    if (row->fromBoard) {
                        box->setValue(row->key == keys::PauseSeconds ? m_pauseSeconds
                                                                     : m_restSeconds);
                    } else {
                        box->setValue(file.ReadInteger(section, row->key, row->number));
                    }
                },
                [&](NamedColorComboBox* box) {
                    box->setColor(file.ReadColor(section, row->key, row->color));
                },
            });
    }
}

void Tfrm_set::btn_okClick() {
    // Taking the focus makes the box being edited normalise its text; the
    // explicit pass covers a window that is not active, where focus stays put.
    btn_ok->setFocus(Qt::OtherFocusReason);
    for (const SettingRow& row : Settings) {
        if (auto* box = qobject_cast<NumberBox*>(control(row))) {
            box->normalize();
        }
    }

    // What the store held before OK wrote: a failed save puts it back, so
    // edits the operator has not managed to save never reach the file
    // through some later, unrelated flush.
    const config::IniFile before = m_store;
    const QString section = keys::Section;
    for (const SettingRow& row : Settings) {
        visitControl(
            row, ControlVisitor{
                     [&](ChoiceGroup* group) {
                         m_store.WriteBool(section, row.key, group->selectedIndex() != ChoiceSide2);
                     },
                     [&](QLineEdit* edit) { m_store.WriteString(section, row.key, edit->text()); },
                     [&](QComboBox* box) {
                         m_store.WriteInteger(section, row.key, box->currentIndex());
                     },
                     [&](NumberBox* box) { m_store.WriteInteger(section, row.key, box->value()); },
                     [&](NamedColorComboBox* box) {
                         m_store.WriteColor(section, row.key, box->color());
                     },
                 });
    }

    if (const std::optional<QString> error = m_store.flush()) {
        // The dialog stays open with its edits for another try.
        m_store = before;
        showErrorBox(parentWidget(), *error);
        return;
    }
    hide();
    emit settingsSaved();
}

// The dialog's settings, one row each in the order OK writes them, and the
// reading at creation and the writing on OK that walk that table. Each row
// names its key in the key table, which gives the kind, the bounds and the
// dialog's default.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "config/DefaultColors.h"
#include "config/IniFile.h"
#include "config/KeyTable.h"
#include "config/SaveResult.h"
#include "match/MatchState.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/services/MessageBoxes.h"
#include "ui/toolkit/widgets/ChoiceGroup.h"
#include "ui/toolkit/widgets/NamedColorComboBox.h"
#include "ui/toolkit/widgets/NumberBox.h"

using toolkit::ChoiceGroup;
using toolkit::confirmWarning;
using toolkit::NamedColorComboBox;
using toolkit::NumberBox;
using toolkit::showErrorBox;

namespace {

namespace keys = config::keys;
using namespace config::argb;
using enum ControlKind;

// rbg_fqq's choices: "1" side 1 serves first, "2" side 2 does.
constexpr int ChoiceSide1 = 0;
// The values are the positions of the buttons "1" and "2" in the list buildControls gives the
// group, so both places must change together.
constexpr int ChoiceSide2 = 1;

// clang-format off
// In the order OK writes them. Tab: the match length, the first server, the
// edit boxes top to bottom, the number boxes, then the colour drop-downs.
constexpr SettingRow Settings[] = {
    {.key = &keys::FirstServe,  .kind = Choice, .controlName = "rbg_fqq",    .caption = "首局发球权",   .row = 1,  .column = 0, .tabPosition = 2,  .readPosition = 1},
    {.key = &keys::Name1,       .kind = Edit,   .controlName = "name1",      .caption = "选手1",        .row = 4,  .column = 0, .tabPosition = 5,  .readPosition = 2},
    {.key = &keys::Name2,       .kind = Edit,   .controlName = "name2",      .caption = "选手2",        .row = 5,  .column = 0, .tabPosition = 6,  .readPosition = 3},
    {.key = &keys::Term1,       .kind = Edit,   .controlName = "term1",      .caption = "参赛队1",      .row = 2,  .column = 0, .tabPosition = 3,  .readPosition = 4},
    {.key = &keys::Term2,       .kind = Edit,   .controlName = "term2",      .caption = "参赛队2",      .row = 3,  .column = 0, .tabPosition = 4,  .readPosition = 5},
    {.key = &keys::MatchName,   .kind = Edit,   .controlName = "MatchName",  .caption = "比赛名称",     .row = 6,  .column = 0, .tabPosition = 7,  .readPosition = 6},
    {.key = &keys::Mode,        .kind = List,   .controlName = "cbb_mode",   .caption = "赛制",         .row = 0,  .column = 0, .tabPosition = 1,  .readPosition = 7},
    {.key = &keys::Color,       .kind = Colour, .controlName = "color_back", .caption = "背景色",       .row = 1,  .column = 2, .tabPosition = 21, .readPosition = 21, .design = White},
    {.key = &keys::ColorFont,   .kind = Colour, .controlName = "Color_Font", .caption = "字体色",       .row = 0,  .column = 2, .tabPosition = 22, .readPosition = 22, .design = Black},
    {.key = &keys::ColorBJBack, .kind = Colour, .controlName = "Color_B_J",  .caption = "底部比局底色", .row = 2,  .column = 2, .tabPosition = 23, .readPosition = 23, .design = SpringGreen},
    {.key = &keys::ColorWin,    .kind = Colour, .controlName = "Color_win",  .caption = "底部胜方底色", .row = 3,  .column = 2, .tabPosition = 24, .readPosition = 24, .design = YellowGreen},
    {.key = &keys::ColorServe,  .kind = Colour, .controlName = "Color_fqq",  .caption = "发球权",       .row = 9,  .column = 2, .tabPosition = 25, .readPosition = 25, .design = Black},
    {.key = &keys::ColorLine,   .kind = Colour, .controlName = "Color_Line", .caption = "底部隔离条色", .row = 4,  .column = 2, .tabPosition = 26, .readPosition = 26, .design = Aqua},
    {.key = &keys::ColorFrame,  .kind = Colour, .controlName = "Color_L",    .caption = "线条色",       .row = 10, .column = 2, .tabPosition = 27, .readPosition = 27, .design = Black},
    {.key = &keys::ColorScore,  .kind = Colour, .controlName = "Color_Score", .caption = "比分字体色",  .row = 6,  .column = 2, .tabPosition = 28, .readPosition = 28, .design = Black},
    {.key = &keys::ColorBJ,     .kind = Colour, .controlName = "Color_BJ",   .caption = "比局字体色",   .row = 5,  .column = 2, .tabPosition = 29, .readPosition = 29, .design = Yellow},
    {.key = &keys::ColorPerson, .kind = Colour, .controlName = "Color_Person", .caption = "选手字体色", .row = 7,  .column = 2, .tabPosition = 30, .readPosition = 30, .design = Black},
    {.key = &keys::ColorTerm,   .kind = Colour, .controlName = "Color_Term", .caption = "参赛队字体色", .row = 8,  .column = 2, .tabPosition = 31, .readPosition = 31, .design = Black},
    {.key = &keys::PauseSeconds, .kind = Number, .controlName = "nb_pause",  .caption = "暂停",         .row = 7,  .column = 0, .tabPosition = 8,  .readPosition = 8, .inUse = InUse::PauseSeconds},
    {.key = &keys::RestSeconds, .kind = Number, .controlName = "nb_rest",    .caption = "局间休息",     .row = 8,  .column = 0, .tabPosition = 9,  .readPosition = 9, .inUse = InUse::RestSeconds},
    {.key = &keys::SizePerson,  .kind = Number, .controlName = "Size_person", .caption = "选手字号",    .row = 1,  .column = 4, .tabPosition = 11, .readPosition = 11},
    {.key = &keys::SizeBJ,      .kind = Number, .controlName = "Size_BJ",    .caption = "比局字号",     .row = 2,  .column = 4, .tabPosition = 12, .readPosition = 12},
    {.key = &keys::SizeScore,   .kind = Number, .controlName = "Size_Score", .caption = "比分字号",     .row = 3,  .column = 4, .tabPosition = 13, .readPosition = 13},
    {.key = &keys::SizeBottom,  .kind = Number, .controlName = "Size_Bottom", .caption = "底部字号",    .row = 4,  .column = 4, .tabPosition = 14, .readPosition = 14},
    {.key = &keys::SizeTerm,    .kind = Number, .controlName = "Size_Term",  .caption = "队伍字号",     .row = 0,  .column = 4, .tabPosition = 10, .readPosition = 10},
    {.key = &keys::SizeT,       .kind = Number, .controlName = "Size_T",     .caption = "T-字号",       .row = 9,  .column = 4, .tabPosition = 15, .readPosition = 15},
    {.key = &keys::SizeTimer,   .kind = Number, .controlName = "Size_Timer", .caption = "计时字号",     .row = 9,  .column = 0, .tabPosition = 16, .readPosition = 16},
    {.key = &keys::Percent1,    .kind = Number, .controlName = "percent1",   .caption = "行1占比",      .row = 5,  .column = 4, .tabPosition = 17, .readPosition = 17},
    {.key = &keys::Percent2,    .kind = Number, .controlName = "percent2",   .caption = "行2占比",      .row = 6,  .column = 4, .tabPosition = 18, .readPosition = 18},
    {.key = &keys::Percent3,    .kind = Number, .controlName = "percent3",   .caption = "行3占比",      .row = 7,  .column = 4, .tabPosition = 19, .readPosition = 19},
    {.key = &keys::Percent4,    .kind = Number, .controlName = "percent4",   .caption = "行4占比",      .row = 8,  .column = 4, .tabPosition = 20, .readPosition = 20},
};
// clang-format on
static_assert(eachPositionOnce(Settings, &SettingRow::tabPosition),
              "each Tab position from 1 to the number of settings, once");
// Table, Tab and read order are independent: the match length is written seventh, reached first by
// Tab and read seventh. A skipped or repeated number stops the build here, ahead of the qFatal
// checks made at run time.
static_assert(eachPositionOnce(Settings, &SettingRow::readPosition),
              "each read position from 1 to the number of settings, once");

// A number box shows a length in use exactly when the dialog does not read
// its key.
constexpr bool lengthsInUseMatchTheKeys() {
    for (const SettingRow& row : Settings) {
        // Both sides are bools, and equal means a mismatch. The pause row names a length in use,
        // so its key must have `reads` false; name1 names none, so its key must have `reads` true.
        // The test covers rows of every kind, not just number boxes.
        if ((row.inUse != InUse::None) == row.key->dialog.reads) {
            return false;
        }
    }
    return true;
}
static_assert(lengthsInUseMatchTheKeys(),
              "a number box shows a length in use exactly when the dialog does not read its key");

// Keys are told apart by name: their addresses cannot be compared at
// compile time in a sanitizer build.
constexpr bool sameKey(const config::Key& a, const config::Key& b) {
    // Comparing lengths first keeps the loop inside both names and stops "AB" from matching "ABC".
    // Case counts here, unlike in the lookup by key name in Tfrm_set::control.
    if (a.name.size() != b.name.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.name.size(); ++i) {
        if (a.name.data()[i] != b.name.data()[i]) {
            return false;
        }
    }
    return true;
}

// Each key the dialog reads has its row, and no key has two: a key given a
// dialog default but no row would never be shown or written.
constexpr bool eachDialogKeyHasOneRow() {
    for (const config::Key* key : config::allKeys()) {
        int rows = 0;
        for (const SettingRow& row : Settings) {
            rows += sameKey(*row.key, *key) ? 1 : 0;
        }
        if (rows > 1 || (key->dialog.reads && rows != 1)) {
            return false;
        }
    }
    return true;
}
static_assert(eachDialogKeyHasOneRow(), "each key the dialog reads has one row, no key two");

// Each cell of the grid holds one setting: two would be laid over each other.
constexpr bool eachCellOnce() {
    for (std::size_t i = 0; i < std::size(Settings); ++i) {
        // Starting at i + 1 compares each pair once and never a row with itself. Only caption
        // cells are compared; the even columns 0, 2 and 4 keep the control cells, one to the
        // right, apart as well.
        for (std::size_t j = i + 1; j < std::size(Settings); ++j) {
            if (Settings[i].row == Settings[j].row && Settings[i].column == Settings[j].column) {
                return false;
            }
        }
    }
    return true;
}
static_assert(eachCellOnce(), "one setting per cell of the grid");

// Calls `handler` with a setting's control, typed as its row's kind.
template <typename Handler>
void visitControl(QWidget* control, ControlKind kind, Handler&& handler) {
    // The casts are unchecked and rely on buildControls having made the widget type that belongs
    // to the row's kind, so a new kind needs matching cases in both switches. The handler is
    // compiled for all five pointer types and must accept each of them, even if a given call uses
    // one.
    switch (kind) {
        case Choice:
            handler(static_cast<ChoiceGroup*>(control));
            return;
        case Edit:
            handler(static_cast<QLineEdit*>(control));
            return;
        case List:
            handler(static_cast<QComboBox*>(control));
            return;
        case Number:
            handler(static_cast<NumberBox*>(control));
            return;
        case Colour:
            handler(static_cast<NamedColorComboBox*>(control));
            return;
    }
}

// Joins several lambdas into one callable: it inherits from each, and the using declaration puts
// their call operators into a single overload set, so the pointer type passed by visitControl
// picks the lambda.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} take its base classes from the lambdas given, whose types have no names to
// spell out.
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// The span views a constexpr array that lives as long as the program, so pointers to rows stay
// valid and a row's index never changes. buildControls and control() both rely on that.
std::span<const SettingRow> Tfrm_set::settings() {
    return Settings;
}

// The row must be an element of the table, not a copy, because its address gives the slot: name1
// is one element past the start, so its control is m_controls[1].
QWidget* Tfrm_set::control(const SettingRow& row) const {
    const std::span<const SettingRow> rows = settings();
    Q_ASSERT(&row >= rows.data() && &row < rows.data() + rows.size());
    // Q_ASSERT does nothing in a release build, whereas at() still throws if the index is out of
    // range, as it is for every row until buildControls has sized the vector.
    return m_controls.at(std::size_t(&row - rows.data()));
}

// Finds a control by its key's name, ignoring case. The first match is returned.
QWidget* Tfrm_set::control(QLatin1String key) const {
    for (const SettingRow& row : Settings) {
        if (row.key->name.compare(key, Qt::CaseInsensitive) == 0) {
            return control(row);
        }
    }
    // A key without a row gives null, so callers have to test the result.
    return nullptr;
}

// Fills the controls from the store, except the two lengths in use, which come from members. The
// controls must already exist.
void Tfrm_set::LoadSettingsIntoDialog() {
    const std::vector<const SettingRow*> reads =
        inPositionOrder(Settings, &SettingRow::readPosition);
    // An empty list would make the loop below do nothing and leave the controls at their starting
    // values, so the program stops instead.
    if (reads.empty()) {
        qFatal("Tfrm_set: the settings' read positions are not 1 to %zu", std::size(Settings));
    }
    const auto& file = m_store;
    using config::Reader;
    for (const SettingRow* row : reads) {
        const config::Key& key = *row->key;
        visitControl(control(*row), row->kind,
                     Overloaded{
                         [&](ChoiceGroup* group) {
                             // The counterpart of the WriteBool in btn_okClick: true selects index
                             // 0, side 1, and false selects index 1, side 2.
                             group->setSelectedIndex(config::readBool(file, key, Reader::Dialog)
                                                         ? ChoiceSide1
                                                         : ChoiceSide2);
                         },
                         [&](QLineEdit* edit) {
                             edit->setText(config::readText(file, key, Reader::Dialog));
                         },
                         [&](QComboBox* box) {
                             // A mode out of range shows as the board counts it.
                             box->setCurrentIndex(
                                 match::ClampMode(config::readInteger(file, key, Reader::Dialog)));
                         },
                         [&](NumberBox* box) {
                             // The pause and rest boxes show the lengths held in the members
                             // rather than the stored ones; lengthsInUseMatchTheKeys ensures that
                             // the other rows' keys are ones the dialog reads. OK writes all these
                             // boxes back to the store alike.
                             switch (row->inUse) {
                                 case InUse::None:
                                     box->setValue(config::readInteger(file, key, Reader::Dialog));
                                     return;
                                 case InUse::PauseSeconds:
                                     box->setValue(m_pauseSeconds);
                                     return;
                                 case InUse::RestSeconds:
                                     box->setValue(m_restSeconds);
                                     return;
                             }
                         },
                         [&](NamedColorComboBox* box) {
                             box->setColor(config::readColor(file, key, Reader::Dialog));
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
        const QString key = row.key->name;
        visitControl(
            control(row), row.kind,
            Overloaded{
                [&](ChoiceGroup* group) {
                    m_store.WriteBool(section, key, group->selectedIndex() != ChoiceSide2);
                },
                [&](QLineEdit* edit) { m_store.WriteString(section, key, edit->text()); },
                [&](QComboBox* box) { m_store.WriteInteger(section, key, box->currentIndex()); },
                [&](NumberBox* box) { m_store.WriteInteger(section, key, box->value()); },
                [&](NamedColorComboBox* box) { m_store.WriteColor(section, key, box->color()); },
            });
    }

    // A file whose names were read by a guess keeps them byte for byte
    // while its encoding holds what was typed; a save that must change it
    // writes them as they read now, so the operator decides.
    if (m_store.flushRewritesGuessedText()) {
        if (!confirmWarning(
                this, QStringLiteral("配置文件的编码是推测的，其中的名字可能显示得不对。"
                                     "这次保存要改变文件的编码，其他名字将按现在显示的样子保存，"
                                     "以后无法复原。\n\n是否仍要保存？"))) {
            m_store = before;
            return;
        }
        m_store.allowRewritingGuessedText();
    }
    if (const config::SaveResult saved = config::SaveResult::of(m_store.flush()); !saved.ok()) {
        // The dialog stays open with its edits for another try.
        m_store = before;
        showErrorBox(this, saved.reason());
        return;
    }
    hide();
    emit settingsSaved();
}

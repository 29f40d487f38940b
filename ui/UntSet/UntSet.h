// The settings dialog: edits every user setting of the board.
//
// How the pieces fit: the dialog knows nothing of the board. Its owner hands
// it the configuration file and the time-out and rest lengths in use; it
// fills its controls from them once, in FormCreate, and is afterwards only
// hidden and shown again. OK writes every setting into the file, flushes it
// and, once that has worked, hides and emits settingsSaved(), to which the
// board answers by applying the settings. Cancel and the title bar's close
// only hide it.
//   UntSet.cpp          construction, the buttons
//   UntSet_layout.cpp   building the controls from the table and the grid
//   UntSet_settings.cpp the table of settings (one row each), reading them at
//                       creation and writing them on OK
#pragma once

#include <QLatin1String>
#include <QRgb>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

#include "ui/toolkit/windows/SecondaryWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace toolkit {
class PercentGridLayout;
class ChoiceGroup;
class NamedColorComboBox;
class NumberBox;
}  // namespace toolkit
class Tfrm_set;
namespace config {
class IniFile;
}

// One setting of the dialog, in the order OK writes them: its key, its
// control's kind and name (also the control's object name), the value shown
// when the key is missing, the bounds, and the caption with the cell it sits
// in (the control takes the next column). The dialog makes the control from
// the row; a setting needs nothing else in the dialog.
struct SettingRow {
    // The kind of control, given by the dialog's member that points at it. A
    // control without a member of its own (a null member of its kind, as
    // `static_cast<NumberBox * Tfrm_set::*>(nullptr)`) is reached through
    // Tfrm_set::control(key) like every other.
    using Control = std::variant<toolkit::ChoiceGroup * Tfrm_set::*, QLineEdit * Tfrm_set::*,
                                 QComboBox * Tfrm_set::*, toolkit::NumberBox * Tfrm_set::*,
                                 toolkit::NamedColorComboBox * Tfrm_set::*>;
    QLatin1String key;
    Control control;
    const char* controlName;
    // Default when the dialog loads: `number` for the choice (1 side 1
    // serves first), the match length index and the number boxes, `color`
    // for the drop-downs, `text` for the edit boxes. A number box reading
    // the board's value instead ignores it.
    int number = 0;
    QRgb color = 0;
    const char* text = "";
    bool fromBoard = false;
    // Number boxes: 0 to maximum. Colour drop-downs: the selection before
    // the file is read.
    int maximum = 0;
    QRgb design = 0;
    const char* caption;
    int row;
    int column;
    // Position (from 1) in the order the dialog reads the file at creation,
    // which differs from the order OK writes.
    int readOrder;
};

// Visits a row's control with the handler for its kind.
template <typename... F>
struct ControlVisitor : F... {
    using F::operator()...;
};
template <typename... F>
ControlVisitor(F...) -> ControlVisitor<F...>;

class Tfrm_set : public toolkit::SecondaryWindow {
    Q_OBJECT
public:
    // A top-level window of `owner`, created on first use. It reads and
    // writes `store`; the time-out and rest boxes show `pauseSeconds` and
    // `restSeconds` (the values in use, not the file's).
    Tfrm_set(config::IniFile& store, int pauseSeconds, int restSeconds, QWidget* owner);

    // Every setting, in the order of writing.
    static std::span<const SettingRow> settings();
    // The control of a setting's key (matched as the file matches keys,
    // without regard to case), or nullptr.
    QWidget* control(QLatin1String key) const;
    QWidget* control(const SettingRow& row) const;

    // --- controls (named as in the dialog; made from the table) ---
    toolkit::PercentGridLayout* GridPanelLayout1 = nullptr;
    QComboBox* cbb_mode = nullptr;
    toolkit::ChoiceGroup* rbg_fqq = nullptr;
    QLineEdit *term1 = nullptr, *term2 = nullptr, *name1 = nullptr, *name2 = nullptr,
              *MatchName = nullptr;
    toolkit::NumberBox *nb_pause = nullptr, *nb_rest = nullptr;
    toolkit::NumberBox *Size_Term = nullptr, *Size_person = nullptr, *Size_BJ = nullptr,
                       *Size_Score = nullptr, *Size_Bottom = nullptr, *Size_T = nullptr,
                       *Size_Timer = nullptr;
    toolkit::NumberBox *percent1 = nullptr, *percent2 = nullptr, *percent3 = nullptr,
                       *percent4 = nullptr;
    toolkit::NamedColorComboBox *color_back = nullptr, *Color_Font = nullptr, *Color_B_J = nullptr,
                                *Color_win = nullptr, *Color_Line = nullptr, *Color_BJ = nullptr,
                                *Color_Score = nullptr, *Color_Person = nullptr,
                                *Color_Term = nullptr, *Color_fqq = nullptr, *Color_L = nullptr;
    QWidget* g_btns = nullptr;
    QPushButton *btn_ok = nullptr, *btn_back = nullptr;

    void FormCreate();
    void LoadSettingsIntoDialog();
    // Saves every setting and flushes. When the file cannot be written the
    // error box shows, the store gets back what it held before, and the
    // dialog stays open with its edits for another try.
    void btn_okClick();
    void btn_backClick();

signals:
    // OK saved the settings to disk and the dialog hid: apply them.
    void settingsSaved();

private:
    void buildControls();
    void buildLayout();
    // Calls `handler` with a setting's control, typed as its row's kind.
    template <typename Handler>
    void visitControl(const SettingRow& row, Handler&& handler) const {
        std::visit(
            [&](auto member) {
                using Widget = std::remove_cvref_t<decltype(this->*member)>;
                handler(static_cast<Widget>(control(row)));
            },
            row.control);
    }

    // One control per setting, in the table's order.
    std::vector<QWidget*> m_controls;
    config::IniFile& m_store;
    const int m_pauseSeconds;
    const int m_restSeconds;
};

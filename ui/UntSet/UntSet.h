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
//   SettingRow.h        what a row holds beyond its key
#pragma once

#include <QLatin1String>
#include <span>
#include <vector>

#include "ui/UntSet/SettingRow.h"
#include "ui/toolkit/windows/SecondaryWindow.h"

class QPushButton;
namespace toolkit {
class PercentGridLayout;
}  // namespace toolkit
namespace config {
class IniFile;
}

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

protected:
    // Esc is Cancel, as in any dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The grid and the buttons, reached from outside by their object names;
    // each setting's control is made from its row, carries its row's name
    // and is reached by name or through control().
    toolkit::PercentGridLayout* GridPanelLayout1 = nullptr;
    QWidget* g_btns = nullptr;
    QPushButton *btn_ok = nullptr, *btn_back = nullptr;

    void buildControls();
    void buildLayout();
    // One control per setting, in the table's order.
    std::vector<QWidget*> m_controls;
    config::IniFile& m_store;
    const int m_pauseSeconds;
    const int m_restSeconds;
};

// The settings dialog: edits every user setting of the board.
//
// How the pieces fit: the dialog is created on first use, fills its controls
// from the board's ConfigFile (and the board's time-out and rest lengths)
// once, in FormCreate, and is afterwards only hidden and shown again. OK
// writes every setting into ConfigFile, flushes it and asks the board to
// apply the settings; Cancel and the title bar's close only hide it.
//   UntSet.cpp          construction, the buttons and closing
//   UntSet_layout.cpp   building the controls and the grid
//   UntSet_settings.cpp the tables of keys read at creation and written by OK
#pragma once

#include <QWidget>

class QCloseEvent;
class QHideEvent;
class QShowEvent;
class QComboBox;
class QLineEdit;
class QPushButton;
class ChoiceGroup;
class NamedColorComboBox;
class NumberBox;
class PercentGridLayout;
class Tfrmmain;

class Tfrm_set : public QWidget {
    Q_OBJECT
public:
    // A top-level window owned by the board; created on first use.
    explicit Tfrm_set(Tfrmmain* board);

    // --- controls (named as in the dialog) ---
    PercentGridLayout* GridPanelLayout1 = nullptr;
    QComboBox* cbb_mode = nullptr;
    ChoiceGroup* rbg_fqq = nullptr;
    QLineEdit *term1 = nullptr, *term2 = nullptr, *name1 = nullptr, *name2 = nullptr,
              *MatchName = nullptr;
    NumberBox *nb_pause = nullptr, *nb_rest = nullptr;
    NumberBox *Size_Term = nullptr, *Size_person = nullptr, *Size_BJ = nullptr,
              *Size_Score = nullptr, *Size_Bottom = nullptr, *Size_T = nullptr,
              *Size_Timer = nullptr;
    NumberBox *percent1 = nullptr, *percent2 = nullptr, *percent3 = nullptr, *percent4 = nullptr;
    NamedColorComboBox *color_back = nullptr, *Color_Font = nullptr, *Color_B_J = nullptr,
                       *Color_win = nullptr, *Color_Line = nullptr, *Color_BJ = nullptr,
                       *Color_Score = nullptr, *Color_Person = nullptr, *Color_Term = nullptr,
                       *Color_fqq = nullptr, *Color_L = nullptr;
    QWidget* g_btns = nullptr;
    QPushButton *btn_ok = nullptr, *btn_back = nullptr;

    void FormCreate();
    void LoadSettingsIntoDialog();
    // Saves every setting, flushes and applies them to the board. Stays open
    // (after the board's error box) when the file cannot be written.
    void btn_okClick();
    void btn_backClick();

protected:
    // The title bar's close hides the dialog like Cancel; it is never destroyed.
    void closeEvent(QCloseEvent* event) override;
    // Centres the window, title bar included, when it is first shown.
    void showEvent(QShowEvent* event) override;
    // Hands the keyboard back to the board.
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void buildLayout();

    Tfrmmain* m_board;
    bool m_centred = false;
};

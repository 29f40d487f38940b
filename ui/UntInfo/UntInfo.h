// The about window: the product title, the logo, a short text of operating
// hints and the homepage and contact line.
//
// How the pieces fit: the board creates the window on first use and keeps it
// as an owned top-level window; closing it (title bar or Button1) only hides
// it, so reopening shows the same object with the texts set once, at
// creation. A click on the contact number copies it to the clipboard.
// The texts live in UntInfo_texts.cpp, the window in UntInfo.cpp and the
// logo widget in FitImage.h.
#pragma once

#include <QString>

#include "ui/toolkit/windows/SecondaryWindow.h"

class QLabel;
class QToolButton;
namespace toolkit {
class PercentGridLayout;
class TagLabel;
}  // namespace toolkit
class FitImage;

// Shown only in the about window.
extern const QString ProductTitle;
// Nine lines of operating hints joined by a lone carriage return (no line
// feed, no break after the last line), kept exactly as written.
extern const QString HintText;

class Tfrm_info : public toolkit::SecondaryWindow {
    Q_OBJECT
public:
    // A top-level window owned by the board; created on first use.
    explicit Tfrm_info(QWidget* owner);

protected:
    // Esc closes the window, as the button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // --- controls (named as in the window's design, reached
    // from outside by those names) ---
    toolkit::PercentGridLayout* GridPanelLayout1 = nullptr;
    FitImage* Image1 = nullptr;
    QLabel* lbl_Pname = nullptr;
    QWidget* g_Homepage = nullptr;
    QLabel* Label2 = nullptr;
    toolkit::TagLabel* lbl_url = nullptr;
    toolkit::TagLabel* Label4 = nullptr;
    toolkit::TagLabel* lbl_tel = nullptr;
    QLabel* Text1 = nullptr;
    QToolButton* Button1 = nullptr;

    void buildControls();
    void FormCreate();
    void Button1Click();
    void lbl_telClick();
};

// What the board's secondary windows (countdown, settings, about) share:
// created on first use as top-level windows of their owner, hidden rather
// than closed, centred on the owner's screen at every showing, title bar
// included (for the windows that are centred), and handing the keyboard back
// to the owner whenever they hide.
#pragma once

#include <QWidget>

namespace toolkit {

class SecondaryWindow : public QWidget {
    Q_OBJECT
public:
    enum class Placement { AsShown, Centred };

    SecondaryWindow(QWidget* owner, Qt::WindowFlags flags, Placement placement);

protected:
    // Centres a window of Placement::Centred now; call once its size is set.
    void centre();

    // Closing (the title bar, Alt+F4) only hides the window.
    void closeEvent(QCloseEvent* event) override;
    // A centred window is centred again, title bar included, at every show.
    void showEvent(QShowEvent* event) override;
    // Hands the keyboard back to the owner.
    void hideEvent(QHideEvent* event) override;

private:
    const Placement m_placement;
};

}  // namespace toolkit

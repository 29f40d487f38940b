// The countdown window: time-outs and the rest between games.
//
// How the pieces fit: the window knows nothing of the board. Its owner hands
// it the configuration file at creation, from which it reads its colours and
// font sizes once, and, each time it is to go from hidden to shown, the next
// count (letter, start value, and the side whose time-out it is, if any).
// Every show from hidden runs FormShow, which starts that count and tells
// the owner which side's time-out it shows. Each tick lowers the count by
// one; at 0 or below the window hides itself and hands the keyboard back.
// The ticks are timed from the moment of the show (TickSchedule.h), so a
// long count does not drift.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <optional>

#include "ui/toolkit/windows/SecondaryWindow.h"

class QTimer;
namespace toolkit {
class PercentGridLayout;
class TagLabel;
}  // namespace toolkit
namespace config {
class IniFile;
}

class Tfrm_timer : public toolkit::SecondaryWindow {
    Q_OBJECT
public:
    // A top-level window of `owner`, created on first use; reads its
    // colours and font sizes from `store` now and never again.
    Tfrm_timer(const config::IniFile& store, QWidget* owner);

    // The count the next show from hidden starts: the letter, the start
    // value, and 1 or 2 for side A's or side B's time-out (0 for none).
    // Without one a show keeps what the window showed last.
    void setNextCount(const QString& letter, int seconds, int timeOutSide);

    int remaining() const { return m_remaining; }

    void FormShow();
    void Timer1Timer();
    void timerClick();

signals:
    // A count of side 1's or side 2's time-out has just started.
    void timeOutShown(int side);

protected:
    // Runs FormShow each time the window goes from hidden to shown.
    void showEvent(QShowEvent* event) override;
    // A window closed by other means than its count ends the count too, so
    // no stray tick later takes the keyboard from another window.
    void hideEvent(QHideEvent* event) override;

private:
    // --- controls (named as in the window's design, reached from outside by
    // those names) ---
    toolkit::PercentGridLayout* G_Timer1 = nullptr;
    toolkit::TagLabel* lbl_rest = nullptr;  // the mode letter
    toolkit::TagLabel* timer = nullptr;     // the number
    // Single-shot, re-armed at each tick against the show's clock; active
    // exactly while a count runs.
    QTimer* Timer1 = nullptr;

    void buildControls();
    void FormCreate(const config::IniFile& store);
    void startCount(const QString& letter, int seconds);

    struct Count {
        QString letter;
        int seconds;
        int timeOutSide;
    };
    std::optional<Count> m_next;
    int m_remaining = 0;
    // Time since the show and the ticks handled since, for the next deadline.
    QElapsedTimer m_clock;
    qint64 m_ticks = 0;
};

// The countdown window: time-outs and the rest between games.
//
// How the pieces fit: the board's opener (Tfrmmain::Action_pause1Execute)
// sets CountdownMode and shows this window; every show from hidden runs
// FormShow, which takes the start value from the board (PauseSeconds or
// RestSeconds) and starts Timer1. Each tick lowers the count by one; at 0 or
// below the window hides itself and hands the keyboard back to the board.
// Colours and font sizes are read once, at creation. The ticks are timed
// from the moment of the show (TickSchedule.h), so a long count does not
// drift.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QTimer;
class PercentGridLayout;
class TagLabel;
class Tfrmmain;

class Tfrm_timer : public QWidget {
    Q_OBJECT
public:
    // A top-level window owned by the board; created on first use.
    explicit Tfrm_timer(Tfrmmain* board);

    // --- controls (named as in the window's design) ---
    PercentGridLayout* G_Timer1 = nullptr;
    TagLabel* lbl_rest = nullptr;  // the mode letter
    TagLabel* timer = nullptr;     // the number
    // Single-shot, re-armed at each tick against the show's clock; active
    // exactly while a count runs.
    QTimer* Timer1 = nullptr;

    int remaining() const { return m_remaining; }

    void FormShow();
    void Timer1Timer();
    void timerClick();

protected:
    // Runs FormShow each time the window goes from hidden to shown.
    void showEvent(QShowEvent* event) override;
    // A window closed by other means than its count ends the count too, so
    // no stray tick later takes the keyboard from another window.
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void FormCreate();
    void startCount(const QString& letter, int seconds);

    Tfrmmain* m_board;
    int m_remaining = 0;
    // Time since the show and the ticks handled since, for the next deadline.
    QElapsedTimer m_clock;
    qint64 m_ticks = 0;
};

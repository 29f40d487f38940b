/*
 * Runs a countdown with one-second ticks in a frameless window. setNextCount() stores a count, the
 * next non-spontaneous show takes it up through FormShow(), and Timer1Timer() lowers it and
 * re-arms the single-shot Timer1 until the number reaches 0 and the window hides. setNextCount()
 * has to come before the show, because a count stored later waits for the following one.
 */
#include "ui/untTimer/untTimer.h"

#include <QHideEvent>
#include <QPalette>
#include <QShowEvent>
#include <QTimer>
#include <limits>

#include "config/DefaultColors.h"
#include "config/IniFile.h"
#include "config/KeyTable.h"
#include "ui/toolkit/input/HitTestMenu.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/TickSchedule.h"

using toolkit::PercentGridLayout;
using toolkit::SecondaryWindow;
using toolkit::setHitTest;
using toolkit::TagLabel;

namespace {

namespace keys = config::keys;
using config::Reader;

TagLabel* centredLabel(QWidget* parent, const char* name) {
    auto* label = new TagLabel(QString(), 0, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

}  // namespace

Tfrm_timer::Tfrm_timer(const config::IniFile& store, QWidget* owner)
    : SecondaryWindow(owner, Qt::Window | Qt::FramelessWindowHint, Placement::AsShown) {
    setObjectName(QStringLiteral("frm_timer"));
    setWindowTitle(QStringLiteral("计时"));
    // The controls have to exist first: FormCreate() sets colours and font sizes through the label
    // pointers made here.
    buildControls();
    FormCreate(store);
}

// A second call before the show replaces the stored count; a count already running is left alone.
void Tfrm_timer::setNextCount(const QString& letter, int seconds, int timeOutSide) {
    m_next = Count{letter, seconds, timeOutSide};
}

void Tfrm_timer::buildControls() {
    G_Timer1 = new PercentGridLayout(3, 3, this);
    G_Timer1->setObjectName(QStringLiteral("G_Timer1"));
    G_Timer1->setContentsMargins(0, 0, 0, 0);
    G_Timer1->setColumnWeights({25.42, 49.91, 24.67});
    G_Timer1->setRowWeights({25.62, 64.06, 10.31});

    lbl_rest = centredLabel(this, "lbl_rest");
    setHitTest(lbl_rest, false);
    timer = centredLabel(this, "timer");
    connect(timer, &TagLabel::clicked, this, &Tfrm_timer::timerClick);
    G_Timer1->addControl(lbl_rest, 0, 0);
    G_Timer1->addControl(timer, 1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, which is 50 ms on a one-second tick.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_timer::Timer1Timer);
}

void Tfrm_timer::FormCreate(const config::IniFile& store) {
    // Read once: later changes in the settings reach this window only at the
    // next start of the program.
    QPalette pal = palette();
    pal.setColor(QPalette::Window,
                 QColor::fromRgba(config::readColor(store, keys::Color, Reader::Countdown)));
    setPalette(pal);
    setAutoFillBackground(true);

    timer->setFontColor(config::readColor(store, keys::ColorFont, Reader::Countdown));
    lbl_rest->setFontColor(timer->fontColor());
    timer->setFontSize(config::readInteger(store, keys::SizeTimer, Reader::Countdown));
    // The countdown's own default for this key differs from the board's.
    lbl_rest->setFontSize(config::readInteger(store, keys::SizeScore, Reader::Countdown));
}

void Tfrm_timer::showEvent(QShowEvent* event) {
    SecondaryWindow::showEvent(event);
    // Spontaneous shows come from the window system (a restore after
    // minimising) and do not start a new count.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void Tfrm_timer::hideEvent(QHideEvent* event) {
    // Minimising is a spontaneous hide, so the count runs on while the window is minimised.
    if (!event->spontaneous()) {
        Timer1->stop();
    }
    SecondaryWindow::hideEvent(event);
}

void Tfrm_timer::FormShow() {
    // Without a count handed over, the window shows what it showed last.
    if (!m_next) {
        return;
    }
    const Count count = *m_next;
    // Cleared before the count starts, so each stored count is used once and a slot of
    // timeOutShown can store another without losing it here.
    m_next.reset();
    startCount(count.letter, count.seconds);
    if (count.timeOutSide != 0) {
        emit timeOutShown(count.timeOutSide);
    }
}

void Tfrm_timer::startCount(const QString& letter, int seconds) {
    lbl_rest->setText(letter);
    m_remaining = seconds;
    timer->setText(QString::number(m_remaining));
    // Tick number and clock restart together, since each deadline is worked out from both; the
    // first delay comes to 1000 ms.
    m_ticks = 0;
    m_clock.start();
    Timer1->start(static_cast<int>(countdown::nextTickDelay(0, 0)));
}

void Tfrm_timer::Timer1Timer() {
    // A hand-edited file may hold the lowest integer; do not step below it.
    if (m_remaining > std::numeric_limits<int>::min()) {
        --m_remaining;
    }
    // A start value of 3 shows 3, 2 and 1 for about a second each, then hides without showing 0. A
    // start value of 0 or less is shown for one second.
    if (m_remaining > 0) {
        timer->setText(QString::number(m_remaining));
        ++m_ticks;
        // If the first tick is handled at 1030 ms, the next delay is 2000 - 1030 = 970 ms, so the
        // lateness is not carried on.
        Timer1->start(static_cast<int>(countdown::nextTickDelay(m_clock.elapsed(), m_ticks)));
        return;
    }
    Timer1->stop();
    hide();
}

void Tfrm_timer::timerClick() {
    // From 1 the handler steps to 0, so a click ends the count by the same path as running out,
    // leaving remaining() at 0.
    m_remaining = 1;
    Timer1Timer();
}

#include "ui/untTimer/untTimer.h"

#include <QHideEvent>
#include <QPalette>
#include <QShowEvent>
#include <QTimer>
#include <limits>

#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/Argb.h"
#include "ui/toolkit/OwnerFocus.h"
#include "ui/toolkit/PercentGridLayout.h"
#include "ui/toolkit/Shapes.h"
#include "ui/untTimer/TickSchedule.h"

namespace {

const QString Sys = QStringLiteral("SYS");

using namespace argb;

// Time-out of side A, of side B, rest between games.
enum Mode { TimeOutA = 1, TimeOutB = 2, Rest = 3 };

TagLabel* centredLabel(QWidget* parent, const char* name) {
    auto* label = new TagLabel(QString(), 0, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

}  // namespace

Tfrm_timer::Tfrm_timer(Tfrmmain* board)
    : QWidget(board, Qt::Window | Qt::FramelessWindowHint), m_board(board) {
    setObjectName(QStringLiteral("frm_timer"));
    setWindowTitle(QStringLiteral("计时"));
    buildControls();
    FormCreate();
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
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_timer::Timer1Timer);
}

void Tfrm_timer::FormCreate() {
    // Read once: later changes in the settings reach this window only at the
    // next start of the program.
    const config::IniFile& ini = *m_board->ConfigFile;
    auto readColor = [&](const char* key, QRgb def) {
        return ini.ReadColor(Sys, QLatin1String(key), def);
    };
    auto readInt = [&](const char* key, int def) {
        return ini.ReadInteger(Sys, QLatin1String(key), def);
    };

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(readColor("Color", White)));
    setPalette(pal);
    setAutoFillBackground(true);

    timer->setFontColor(readColor("Color_Font", Black));
    lbl_rest->setFontColor(timer->fontColor());
    timer->setFontSize(readInt("Size_Timer", 80));
    // 80 here, not the board's 100 for the same key.
    lbl_rest->setFontSize(readInt("Size_Score", 80));
}

void Tfrm_timer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system (a restore after
    // minimising) and do not start a new count.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void Tfrm_timer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        Timer1->stop();
    }
    activateOwnerOnHide(this, event);
}

void Tfrm_timer::FormShow() {
    switch (m_board->CountdownMode) {
        case TimeOutA:
            startCount(QStringLiteral("T"), m_board->PauseSeconds);
            m_board->T1->hide();
            break;
        case TimeOutB:
            startCount(QStringLiteral("T"), m_board->PauseSeconds);
            m_board->T2->hide();
            break;
        case Rest:
            startCount(QStringLiteral("R"), m_board->RestSeconds);
            break;
        default:
            // Unknown mode: the window shows what it showed last.
            break;
    }
}

void Tfrm_timer::startCount(const QString& letter, int seconds) {
    lbl_rest->setText(letter);
    m_remaining = seconds;
    timer->setText(QString::number(m_remaining));
    m_ticks = 0;
    m_clock.start();
    Timer1->start(static_cast<int>(countdown::nextTickDelay(0, 0)));
}

void Tfrm_timer::Timer1Timer() {
    // A hand-edited file may hold the lowest integer; do not step below it.
    if (m_remaining > std::numeric_limits<int>::min()) {
        --m_remaining;
    }
    if (m_remaining > 0) {
        timer->setText(QString::number(m_remaining));
        ++m_ticks;
        Timer1->start(static_cast<int>(countdown::nextTickDelay(m_clock.elapsed(), m_ticks)));
        return;
    }
    Timer1->stop();
    hide();
}

void Tfrm_timer::timerClick() {
    m_remaining = 1;
    Timer1Timer();
}

// Start-up of the scoreboard window: construction, FormCreate and FormShow.
#include "ui/UntMain/UntMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QToolButton>

#include "ui/toolkit/input/HitTestMenu.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/toolkit/windows/ScreenPlacement.h"

using toolkit::setHitTest;

Tfrmmain* frmmain = nullptr;

namespace {

// Lays a hidden widget tree out at once. Hidden widgets get no resize events
// until they are shown, so each level is laid out explicitly, parents first.
void layOutNow(QWidget* widget) {
    if (QLayout* layout = widget->layout()) {
        layout->invalidate();
        if (!layout->activate()) {
            layout->setGeometry(widget->rect());
        }
    } else {
        QResizeEvent event(widget->size(), widget->size());
        QCoreApplication::sendEvent(widget, &event);
    }
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The context menu is a window of its own, laid out when it opens.
        if (!child->isWindow()) {
            layOutNow(child);
        }
    }
}

}  // namespace

Tfrmmain::Tfrmmain(std::unique_ptr<config::IniFile> store, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ConfigFile(std::move(store)),
      record(*ConfigFile),
      m_remoteRecord(*ConfigFile) {
    // Set before the creation handler runs, as the program-wide reference.
    frmmain = this;
    buildLayout();
    buildCommands();
    FormCreate();
    // The hidden buttons still run their commands, as the board's own.
    const std::pair<QToolButton*, QAction*> buttons[] = {{btn_swap, Action_Swap},
                                                         {btn_set, Action_set},
                                                         {btn_NextJu, Action_NextJu},
                                                         {btn_reset, Action_reset}};
    for (const auto& [button, command] : buttons) {
        if (command != nullptr) {
            connect(button, &QToolButton::clicked, command, &QAction::trigger);
        }
    }
}

Tfrmmain::~Tfrmmain() {
    if (frmmain == this) {
        frmmain = nullptr;
    }
}

QRgb Tfrmmain::windowFill() const {
    return palette().color(QPalette::Window).rgba();
}

void Tfrmmain::FormCreate() {
    // ConfigFile was opened before the window was made.
    p_set();
    LoadMatchState();
    match.restartServeRotation();

    takeBoardScreen();

    for (QToolButton* button : {btn_NextJu, btn_reset, btn_set, btn_swap}) {
        button->hide();
    }
    // Names, points, games won and the centre line pass clicks to the grid,
    // which carries the context menu.
    for (QWidget* control : std::initializer_list<QWidget*>{p1, p2, s1, s2, j1, j2, L_center}) {
        setHitTest(control, false);
    }

    // The circles scale with the marker as laid out on this screen, once.
    layOutNow(this);
    const int side = static_cast<int>(0.75 * T1->width());
    Light1->setFixedSize(side, side);
    Light2->setFixedSize(Light1->width(), Light1->width());
}

void Tfrmmain::FormShow() {
    setWindowState(windowState() | Qt::WindowFullScreen);
}

void Tfrmmain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every time the board comes up, say after being minimised, it fills the
    // screen again.
    FormShow();
    // A kiosk has no window manager to hand the board the keyboard.
    activateWindow();
}

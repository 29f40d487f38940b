/*
 * Builds the settings window and handles its dismissal. Construction runs in a fixed order:
 * controls and layout, button connections, then the values from the store. Cancel and plain Esc
 * share one handler that hides the window without touching the store or the controls.
 */
#include "ui/UntSet/UntSet.h"

#include <QKeyEvent>
#include <QPushButton>

#include "ui/toolkit/windows/GroupDialog.h"
#include "ui/toolkit/windows/ScreenPlacement.h"

using toolkit::makeGroupDialog;
using toolkit::SecondaryWindow;

namespace {

const QSize ClientSize(698, 480);

}  // namespace

Tfrm_set::Tfrm_set(config::IniFile& store, int pauseSeconds, int restSeconds, QWidget* owner)
    // A title bar with the caption and a close button only.
    : SecondaryWindow(
          owner,
          Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
          Placement::Centred),
      m_store(store),
      m_pauseSeconds(pauseSeconds),
      m_restSeconds(restSeconds) {
    setObjectName(QStringLiteral("frm_set"));
    setWindowTitle(QStringLiteral("设置"));
    setWindowModality(Qt::NonModal);
    setFixedSize(ClientSize);
    // Both builders come before the connects, which need the two buttons to exist, and before
    // FormCreate, which fills the controls.
    buildControls();
    buildLayout();
    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_set::btn_okClick);
    connect(btn_back, &QPushButton::clicked, this, &Tfrm_set::btn_backClick);
    FormCreate();
    centre();
    makeGroupDialog(this);
}

void Tfrm_set::FormCreate() {
    LoadSettingsIntoDialog();
}

void Tfrm_set::btn_backClick() {
    hide();
}

void Tfrm_set::keyPressEvent(QKeyEvent* event) {
    // Esc with a modifier, such as Shift+Esc, goes on to the base class like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btn_backClick();
        return;
    }
    SecondaryWindow::keyPressEvent(event);
}

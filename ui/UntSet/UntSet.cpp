#include "ui/UntSet/UntSet.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QPushButton>
#include <QShowEvent>

#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/OwnerFocus.h"
#include "ui/toolkit/ScreenCentre.h"
#include "ui/toolkit/ScreenPlacement.h"

namespace {

const QSize ClientSize(698, 480);

}  // namespace

Tfrm_set::Tfrm_set(Tfrmmain* board)
    // A title bar with the caption and a close button only.
    : QWidget(board, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_board(board) {
    setWindowTitle(QStringLiteral("设置"));
    setWindowModality(Qt::NonModal);
    setFixedSize(ClientSize);
    buildControls();
    buildLayout();
    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_set::btn_okClick);
    connect(btn_back, &QPushButton::clicked, this, &Tfrm_set::btn_backClick);
    FormCreate();
    centreOnScreen(this, m_board);
    standAloneOnX11(this);
}

void Tfrm_set::FormCreate() {
    LoadSettingsIntoDialog();
}

void Tfrm_set::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The title bar's height is known only once the window is up.
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(this, m_board);
    }
}

void Tfrm_set::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    activateOwnerOnHide(this, event);
}

void Tfrm_set::btn_backClick() {
    hide();
}

void Tfrm_set::closeEvent(QCloseEvent* event) {
    hide();
    event->accept();
}

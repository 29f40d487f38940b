#include "ui/UntSet/UntSet.h"

#include <QPushButton>

#include "ui/toolkit/windows/ScreenPlacement.h"

using toolkit::SecondaryWindow;
using toolkit::standAloneOnX11;

namespace {

const QSize ClientSize(698, 480);

}  // namespace

Tfrm_set::Tfrm_set(config::IniFile& store, int pauseSeconds, int restSeconds, QWidget* owner)
    // A title bar with the caption and a close button only.
    : SecondaryWindow(
          owner,
          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
          Placement::Centred),
      m_store(store),
      m_pauseSeconds(pauseSeconds),
      m_restSeconds(restSeconds) {
    setWindowTitle(QStringLiteral("设置"));
    setWindowModality(Qt::NonModal);
    setFixedSize(ClientSize);
    buildControls();
    buildLayout();
    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_set::btn_okClick);
    connect(btn_back, &QPushButton::clicked, this, &Tfrm_set::btn_backClick);
    FormCreate();
    centre();
    standAloneOnX11(this);
}

void Tfrm_set::FormCreate() {
    LoadSettingsIntoDialog();
}

void Tfrm_set::btn_backClick() {
    hide();
}

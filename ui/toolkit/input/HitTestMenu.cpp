#include "ui/toolkit/input/HitTestMenu.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace toolkit {

namespace {
// The menu a carrier opens, kept on the carrier so binding it again only
// replaces the menu.
constexpr const char* kMenuProperty = "toolkitContextMenu";
}  // namespace

void setHitTest(QWidget* control, bool on) {
    control->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
}

bool hitTest(const QWidget* control) {
    return !control->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void bindContextMenu(QWidget* carrier, QMenu* menu) {
    const bool bound = carrier->property(kMenuProperty).isValid();
    carrier->setProperty(kMenuProperty, QVariant::fromValue(QPointer<QMenu>(menu)));
    carrier->setContextMenuPolicy(Qt::CustomContextMenu);
    if (bound)
        return;
    QObject::connect(
        carrier, &QWidget::customContextMenuRequested, carrier, [carrier](const QPoint& pos) {
            const auto target = carrier->property(kMenuProperty).value<QPointer<QMenu>>();
            if (target)
                target->popup(carrier->mapToGlobal(pos));
        });
}

// An accepted context-menu event stops at the control; an ignored one would
// travel on to the parent and open its menu.
void stopContextMenu(QWidget* control) {
    control->setContextMenuPolicy(Qt::PreventContextMenu);
}

}  // namespace toolkit

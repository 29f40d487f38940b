#include "ui/toolkit/input/HitTestMenu.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace toolkit {

namespace {
// The menu a carrier opens, kept on the carrier so binding it again only
// replaces the menu.
constexpr const char* kMenuProperty = "toolkitContextMenu";

class ToolTipPasser : public QObject {
public:
    explicit ToolTipPasser(QWidget* carrier) : QObject(carrier), m_carrier(carrier) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_carrier || event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QObjectList& children = m_carrier->children();
        // Topmost first: later children are drawn over earlier ones.
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            auto* child = qobject_cast<QWidget*>(*it);
            if (child == nullptr || child->isWindow() || !child->isVisible() || hitTest(child) ||
                !child->geometry().contains(help->pos()))
                continue;
            QHelpEvent passed(QEvent::ToolTip, child->mapFromParent(help->pos()),
                              help->globalPos());
            QCoreApplication::sendEvent(child, &passed);
            if (passed.isAccepted())
                return true;
        }
        return false;
    }

private:
    QWidget* m_carrier;
};

}  // namespace

void setHitTest(QWidget* control, bool on) {
    control->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
}

bool hitTest(const QWidget* control) {
    return !control->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void passToolTips(QWidget* carrier) {
    carrier->installEventFilter(new ToolTipPasser(carrier));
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

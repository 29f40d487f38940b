/*
 * Draws an antialiased ellipse filling the widget and emits clicked() when forwardClicks reports a
 * click. The setters store their values and call update(), so paintEvent shows them at the next
 * repaint.
 */
#include <QPainter>
#include <algorithm>

#include "ui/toolkit/input/ClickFilter.h"
#include "ui/toolkit/widgets/ShapeCircle.h"

namespace toolkit {

ShapeCircle::ShapeCircle(QWidget* parent) : QWidget(parent) {
    forwardClicks(this, [this] { emit clicked(); });
}

void ShapeCircle::setFill(QRgb argb) {
    m_fill = argb;
    update();
}

void ShapeCircle::setOutline(QRgb argb, double thickness) {
    m_outline = argb;
    m_outlineThickness = std::max(0.0, thickness);
    update();
}

void ShapeCircle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(m_fill));
    if (m_outlineThickness > 0)
        painter.setPen(QPen(QColor::fromRgba(m_outline), m_outlineThickness));
    else
        painter.setPen(Qt::NoPen);
    // Inset by half the outline so the whole outline stays inside the rect.
    const double inset = m_outlineThickness / 2;
    // An outline 4 thick insets by 2, so in a 20 by 20 widget the ellipse measures 16 by 16.
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

}  // namespace toolkit

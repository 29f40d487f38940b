/*
 * Paints a rectangle with optional fill and outline and keeps one content widget fitted inside it.
 * Colour setters only schedule a repaint, while setPadding places the content and is called again
 * by setContent and resizeEvent to refit it.
 */
#include <QPainter>
#include <algorithm>

#include "ui/toolkit/input/ClickFilter.h"
#include "ui/toolkit/widgets/ShapeRect.h"

namespace toolkit {

ShapeRect::ShapeRect(QWidget* parent) : QWidget(parent) {
    forwardClicks(this, [this] { emit clicked(); });
}

void ShapeRect::setFill(QRgb argb) {
    m_fill = argb;
    m_hasFill = true;
    update();
}

void ShapeRect::setNoFill() {
    // The colour is kept, so fill() still returns it; setFill turns filling back on.
    m_hasFill = false;
    update();
}

void ShapeRect::setStroke(QRgb argb, double thickness) {
    m_stroke = argb;
    m_strokeThickness = std::max(0.0, thickness);
    update();
}

void ShapeRect::setPadding(int padding) {
    m_padding = std::max(0, padding);
    if (m_content)
        m_content->setGeometry(
            rect().marginsRemoved(QMargins(m_padding, m_padding, m_padding, m_padding)));
}

void ShapeRect::setContent(QWidget* content) {
    // Without this check, setting the same content again would delete the widget being passed in.
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (!m_content)
        return;
    m_content->setParent(this);
    setPadding(m_padding);
    // setParent hides a widget, so it has to be shown again.
    m_content->show();
}

void ShapeRect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_hasFill ? QBrush(QColor::fromRgba(m_fill)) : QBrush(Qt::NoBrush));
    if (m_strokeThickness > 0)
        painter.setPen(QPen(QColor::fromRgba(m_stroke), m_strokeThickness, Qt::SolidLine,
                            Qt::SquareCap, Qt::MiterJoin));
    else
        painter.setPen(Qt::NoPen);
    // The outline lies inside the rect, so neighbours never paint over it.
    const double inset = m_strokeThickness / 2;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void ShapeRect::resizeEvent(QResizeEvent*) {
    setPadding(m_padding);
}

}  // namespace toolkit

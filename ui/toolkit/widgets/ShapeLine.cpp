#include <QPainter>
#include <algorithm>

#include "ui/toolkit/input/ClickFilter.h"
#include "ui/toolkit/widgets/ShapeLine.h"

namespace toolkit {

ShapeLine::ShapeLine(Qt::Orientation orientation, QRgb stroke, double thickness, QWidget* parent)
    : QWidget(parent),
      m_orientation(orientation),
      m_stroke(stroke),
      m_thickness(std::max(0.0, thickness)) {
    forwardClicks(this, [this] { emit clicked(); });
}

void ShapeLine::setStroke(QRgb argb) {
    m_stroke = argb;
    update();
}

void ShapeLine::setThickness(double thickness) {
    m_thickness = std::max(0.0, thickness);
    update();
}

void ShapeLine::paintEvent(QPaintEvent*) {
    if (m_thickness <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(m_stroke), m_thickness, Qt::SolidLine, Qt::RoundCap));
    // Half the thickness in from the edge, and from the ends for the round
    // caps, so the whole stroke stays inside the control.
    const double half = m_thickness / 2;
    if (m_orientation == Qt::Horizontal)
        painter.drawLine(QPointF(half, half), QPointF(std::max(half, width() - half), half));
    else
        painter.drawLine(QPointF(half, half), QPointF(half, std::max(half, height() - half)));
}

}  // namespace toolkit

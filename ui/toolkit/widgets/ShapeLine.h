// Each drawn control emits clicked() on a left click (ClickFilter.h) unless
// its hit-testing is off (HitTestMenu.h), in which case clicks pass to the
// control beneath.
#pragma once

#include <QRgb>
#include <QWidget>

namespace toolkit {

// A straight line along the top edge (horizontal) or the left edge (vertical)
// of its rectangle.
class ShapeLine : public QWidget {
    Q_OBJECT
public:
    ShapeLine(Qt::Orientation orientation, QRgb stroke, double thickness,
              QWidget* parent = nullptr);
    void setStroke(QRgb argb);
    QRgb stroke() const { return m_stroke; }
    void setThickness(double thickness);
    double thickness() const { return m_thickness; }
    Qt::Orientation orientation() const { return m_orientation; }
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Qt::Orientation m_orientation;
    QRgb m_stroke;
    double m_thickness;
};

}  // namespace toolkit

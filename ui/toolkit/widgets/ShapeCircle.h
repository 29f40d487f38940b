// Each drawn control emits clicked() on a left click (ClickFilter.h) unless
// its hit-testing is off (HitTestMenu.h), in which case clicks pass to the
// control beneath.
#pragma once

#include <QRgb>
#include <QWidget>

namespace toolkit {

// A filled circle (ellipse) with an outline, drawn inside its rectangle.
class ShapeCircle : public QWidget {
    Q_OBJECT
public:
    explicit ShapeCircle(QWidget* parent = nullptr);
    void setFill(QRgb argb);
    QRgb fill() const { return m_fill; }
    // Outline colour and thickness (0 = none); black, 1 by default.
    void setOutline(QRgb argb, double thickness);
    QRgb outline() const { return m_outline; }
    double outlineThickness() const { return m_outlineThickness; }
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRgb m_fill = 0xFFFFFF00;
    QRgb m_outline = 0xFF000000;
    double m_outlineThickness = 1;
};

}  // namespace toolkit

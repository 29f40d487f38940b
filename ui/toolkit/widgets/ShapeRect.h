// Each drawn control emits clicked() on a left click (ClickFilter.h) unless
// its hit-testing is off (HitTestMenu.h), in which case clicks pass to the
// control beneath.
#pragma once

#include <QRgb>
#include <QWidget>

namespace toolkit {

// A rectangle with an optional fill and outline; its one child (set with
// setContent) fills it less the inner padding.
class ShapeRect : public QWidget {
    Q_OBJECT
public:
    explicit ShapeRect(QWidget* parent = nullptr);
    void setFill(QRgb argb);
    void setNoFill();
    QRgb fill() const { return m_fill; }
    bool hasFill() const { return m_hasFill; }
    // Outline colour and thickness; 0 draws no outline.
    void setStroke(QRgb argb, double thickness);
    QRgb stroke() const { return m_stroke; }
    double strokeThickness() const { return m_strokeThickness; }
    void setPadding(int padding);
    int padding() const { return m_padding; }
    // Makes `content` the rectangle's child, filling it less the padding. A
    // previous content is deleted.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QRgb m_fill = 0xFFE0E0E0;
    bool m_hasFill = true;
    QRgb m_stroke = 0xFF000000;
    double m_strokeThickness = 0;
    int m_padding = 0;
    QWidget* m_content = nullptr;
};

}  // namespace toolkit

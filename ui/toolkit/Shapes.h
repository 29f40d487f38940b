// Simple drawn controls of the board: labels with a tag and a font colour,
// circles, lines and rectangles. Each emits clicked() on a left click
// (ClickRelease.h) unless its hit-testing is off (ContextMenu.h), in which
// case clicks pass to the control beneath.
#pragma once

#include <QLabel>
#include <QPen>
#include <QWidget>

namespace toolkit {

class TagLabel : public QLabel {
    Q_OBJECT
public:
    explicit TagLabel(const QString& text = {}, int tag = 0, QWidget* parent = nullptr);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Font size in pixels, kept within 1..512.
    static constexpr double kMinFontSize = 1;
    static constexpr double kMaxFontSize = 512;
    void setFontSize(double size);
    // The size last set, or the pixel size of the default font until then.
    double fontSize() const;
    // The pixel size the text is drawn at in the label's present width.
    double drawnFontSize() const;
    // Text colour as ARGB; the alpha is honoured.
    void setFontColor(QRgb argb);
    QRgb fontColor() const { return m_color; }
signals:
    // Left button pressed and released inside the label.
    void clicked();

protected:
    // Text wider than the label at its size is drawn just small enough to
    // fit, whole; text that fits is drawn at its size.
    void paintEvent(QPaintEvent* event) override;

private:
    int m_tag;
    QRgb m_color = 0xFF000000;
    double m_fontSize = 0;  // 0 until set: the default font's size
};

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

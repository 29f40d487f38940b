// Simple drawn controls of the board: labels with a tag and a font colour,
// circles, lines and rectangles. Each emits clicked() on a left click unless
// its hit-testing is off, in which case clicks pass to the control beneath.
#pragma once

#include <QLabel>
#include <QPen>
#include <QWidget>

class QMenu;

// Whether a control receives mouse clicks; off, clicks reach what is beneath.
void setHitTest(QWidget* control, bool on);
bool hitTest(const QWidget* control);

// A control that carries the context menu opens it on a right click.
void bindContextMenu(QWidget* carrier, QMenu* menu);
// A control that receives clicks but carries no menu stops the right click,
// so no menu of a control beneath opens.
void stopContextMenu(QWidget* control);

class TagLabel : public QLabel {
    Q_OBJECT
public:
    explicit TagLabel(const QString& text = {}, int tag = 0, QWidget* parent = nullptr);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Font size in pixels, kept within 1..512.
    void setFontSize(double size);
    double fontSize() const;
    void setFontColor(QRgb argb);
    QRgb fontColor() const { return m_color; }
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_tag;
    QRgb m_color = 0xFF000000;
};

// A filled circle (ellipse) with an outline, drawn inside its rectangle.
class ShapeCircle : public QWidget {
    Q_OBJECT
public:
    explicit ShapeCircle(QWidget* parent = nullptr);
    void setFill(QRgb argb);
    QRgb fill() const { return m_fill; }
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRgb m_fill = 0xFFFFFF00;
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
    double thickness() const { return m_thickness; }
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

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
    void setStroke(QRgb argb, double thickness);
    QRgb stroke() const { return m_stroke; }
    void setPadding(int padding);
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRgb m_fill = 0xFFE0E0E0;
    bool m_hasFill = true;
    QRgb m_stroke = 0xFF000000;
    double m_strokeThickness = 0;
    int m_padding = 0;
    QWidget* m_content = nullptr;
};

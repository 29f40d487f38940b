// A label of the board with a tag and a font colour.
// Each drawn control emits clicked() on a left click (ClickFilter.h) unless
// its hit-testing is off (HitTestMenu.h), in which case clicks pass to the
// control beneath.
#pragma once

#include <QLabel>
#include <QRgb>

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
    // Text too wide is drawn smaller, but not below `pixels` (nor above its
    // own size): there it is cut with "…" and shows whole as the tooltip.
    // 0, the default, shrinks as far as the text needs.
    void setSmallestSize(int pixels) { m_smallestSize = pixels; }
    // The text as drawn: whole, or cut with "…" at the smallest size.
    QString shownText() const;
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
    // A cut text's tooltip is the whole text.
    bool event(QEvent* event) override;

private:
    int m_tag;
    QRgb m_color = 0xFF000000;
    double m_fontSize = 0;  // 0 until set: the default font's size
    int m_smallestSize = 0;
};

}  // namespace toolkit

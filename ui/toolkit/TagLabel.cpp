/*
 * Keeps a label's font size and ARGB colour, applies them through the widget's font and palette,
 * and emits clicked() when the installed click filter reports a click.
 */
#include <algorithm>
#include <cmath>

#include "Shapes.h"
#include "ui/toolkit/ClickRelease.h"

TagLabel::TagLabel(const QString& text, int tag, QWidget* parent)
    : QLabel(text, parent), m_tag(tag) {
    setAlignment(Qt::AlignCenter);
    setFontColor(m_color);
    forwardClicks(this, [this] { emit clicked(); });
}

void TagLabel::setFontSize(double size) {
    // NaN needs its own case: comparisons with it are false, so std::clamp would not bound it.
    m_fontSize = std::isnan(size) ? kMinFontSize : std::clamp(size, kMinFontSize, kMaxFontSize);
    QFont f = font();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(m_fontSize))));
    setFont(f);
}

double TagLabel::fontSize() const {
    if (m_fontSize > 0)
        return m_fontSize;
    return QFontInfo(font()).pixelSize();  // not set yet: the default font's size
}

void TagLabel::setFontColor(QRgb argb) {
    m_color = argb;
    QPalette p = palette();
    const QColor color = QColor::fromRgba(argb);
    // Covers each group, so the colour also holds in an inactive window and on a disabled label.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::WindowText, color);
    setPalette(p);
}

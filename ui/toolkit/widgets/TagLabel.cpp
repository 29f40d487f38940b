#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "ui/toolkit/input/ClickFilter.h"
#include "ui/toolkit/widgets/TagLabel.h"

namespace toolkit {

TagLabel::TagLabel(const QString& text, int tag, QWidget* parent)
    : QLabel(text, parent), m_tag(tag) {
    setAlignment(Qt::AlignCenter);
    setFontColor(m_color);
    forwardClicks(this, [this] { emit clicked(); });
}

void TagLabel::setFontSize(double size) {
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
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::WindowText, color);
    setPalette(p);
}

namespace {

// A name read from a damaged file may run to megabytes, and measuring a
// line costs its whole length each time. Its first few thousand characters
// are wider than any screen at any size already: when they are, they stand
// for the line.
constexpr qsizetype kTellingLength = 4096;

// `line`, or its telling start when that alone is wider than `room`.
QString measuredPart(const QFontMetricsF& metrics, const QString& line, qreal room) {
    if (line.size() > kTellingLength) {
        QString start = line.first(kTellingLength);
        if (metrics.horizontalAdvance(start) > room)
            return start;
    }
    return line;
}

// The width of the widest line of `text` in `font`, or, when a line is
// wider than `room`, some width above `room`.
qreal widestLine(const QFont& font, const QString& text, qreal room) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(measuredPart(metrics, line, room)));
    return widest;
}

}  // namespace

double TagLabel::drawnFontSize() const {
    const int configured = font().pixelSize();
    const QString shown = text();
    const int room = contentsRect().width() - 2 * margin();
    if (shown.isEmpty() || room <= 0 || widestLine(font(), shown, room) <= room)
        return configured;
    // Text is not exactly proportional to the font size (hinting), so start
    // from the proportional guess and step to the largest size that fits.
    QFont f = font();
    int size = std::clamp(int(configured * room / widestLine(font(), shown, room)), 1, configured);
    f.setPixelSize(size);
    while (size > 1 && widestLine(f, shown, room) > room)
        f.setPixelSize(--size);
    while (size < configured) {
        f.setPixelSize(size + 1);
        if (widestLine(f, shown, room) > room)
            break;
        ++size;
    }
    // Below the smallest size the text is cut instead (shownText).
    return std::max(size, std::min(m_smallestSize, configured));
}

QString TagLabel::shownText() const {
    const QString whole = text();
    const int room = contentsRect().width() - 2 * margin();
    QFont f = font();
    f.setPixelSize(int(drawnFontSize()));
    if (whole.isEmpty() || room <= 0 || widestLine(f, whole, room) <= room)
        return whole;
    const QFontMetrics metrics(f);
    const QFontMetricsF measure(f);
    QStringList lines = whole.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = metrics.elidedText(measuredPart(measure, line, room), Qt::ElideRight, room);
    return lines.join(QLatin1Char('\n'));
}

bool TagLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void TagLabel::paintEvent(QPaintEvent* event) {
    const int drawn = int(drawnFontSize());
    const QString shown = shownText();
    if ((drawn == font().pixelSize() && shown == text()) || textFormat() == Qt::RichText) {
        QLabel::paintEvent(event);
        return;
    }
    // Too wide at its size: drawn smaller, whole, where QLabel would clip
    // both ends, or cut at the smallest size. The label's font, and so
    // fontSize(), stays as configured.
    QPainter painter(this);
    drawFrame(&painter);
    QFont f = font();
    f.setPixelSize(drawn);
    painter.setFont(f);
    const QRect area =
        contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    style()->drawItemText(&painter, area,
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}

}  // namespace toolkit

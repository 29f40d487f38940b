#include "ui/toolkit/widgets/NamedColorComboBox.h"

#include <QAbstractItemView>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace toolkit {

namespace {

// The narrowest the open list gets, however short its names.
constexpr int ListWidth = 200;
const QSize SwatchSize(16, 12);
// Mid grey: seen around white, black and every colour between.
constexpr QRgb SwatchBorder = 0xFF808080;

QList<NamedColor> buildNamedColors() {
    QList<NamedColor> colors;
    bool hasTransparent = false;
    for (const QString& name : QColor::colorNames()) {
        // Qt files "transparent" among the t's; the list shows it last, as Null.
        if (name == QLatin1String("transparent")) {
            hasTransparent = true;
            continue;
        }
        QString shown = name;
        shown[0] = shown[0].toUpper();
        colors.append({shown, QColor::fromString(name).rgba()});
    }
    if (hasTransparent) {
        colors.append({QStringLiteral("Null"), 0x00000000u});
    }
    return colors;
}

QIcon swatch(QRgb argb) {
    QPixmap pixmap(SwatchSize);
    pixmap.fill(QColor::fromRgba(argb));
    QPainter painter(&pixmap);
    painter.setPen(QColor::fromRgba(SwatchBorder));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

}  // namespace

NamedColorComboBox::NamedColorComboBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(SwatchSize);
    for (const NamedColor& entry : namedColors()) {
        addItem(swatch(entry.argb), entry.name, QVariant::fromValue<uint>(entry.argb));
    }
    view()->setMinimumWidth(ListWidth);
}

void NamedColorComboBox::showPopup() {
    // The widest row (swatch and name) with the frame and the scroll bar.
    QAbstractItemView* list = view();
    const int rows = list->sizeHintForColumn(0);
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(std::max(ListWidth, rows + scrollBar + 2 * list->frameWidth()));
    QComboBox::showPopup();
}

const QList<NamedColor>& NamedColorComboBox::namedColors() {
    static const QList<NamedColor> colors = buildNamedColors();
    return colors;
}

QRgb NamedColorComboBox::color() const {
    return currentData().toUInt();
}

bool NamedColorComboBox::setColor(QRgb argb) {
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toUInt() == argb) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

}  // namespace toolkit

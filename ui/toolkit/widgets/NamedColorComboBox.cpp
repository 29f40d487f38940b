#include "ui/toolkit/widgets/NamedColorComboBox.h"

#include <QAbstractItemView>
#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace toolkit {

namespace {

constexpr int ListWidth = 200;
const QSize SwatchSize(16, 12);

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

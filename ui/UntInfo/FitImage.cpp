/*
 * Draws a pixmap centred in its widget at the largest size that fits, worked out afresh at each
 * paint, so a resize needs no extra step.
 */
#include "ui/UntInfo/FitImage.h"

#include <QPainter>

FitImage::FitImage(const QPixmap& picture, QWidget* parent) : QWidget(parent), m_picture(picture) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect FitImage::pictureRect() const {
    if (m_picture.isNull()) {
        return {};
    }
    // A 200x100 picture in a 100x100 widget becomes 100x50, with 25 pixels free above and below.
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    QRect area(QPoint(0, 0), fitted);
    area.moveCenter(rect().center());
    return area;
}

void FitImage::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(pictureRect(), m_picture);
}

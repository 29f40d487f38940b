// A picture scaled to fit its rectangle with its aspect ratio kept, centred,
// like an image control in fit mode. Clicks pass to what is beneath.
#pragma once

#include <QPixmap>
#include <QWidget>

class FitImage : public QWidget {
    Q_OBJECT
public:
    explicit FitImage(const QPixmap& picture, QWidget* parent = nullptr);
    const QPixmap& picture() const { return m_picture; }
    // Where the picture is drawn inside the widget.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap m_picture;
};

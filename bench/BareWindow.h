// A bare full-screen Qt window that paints one number and raises it on
// Ctrl+A: the baseline the board's figures are compared with.
#pragma once

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace bench {

class NumberWindow : public QWidget {
public:
    NumberWindow() {
        QFont big = font();
        big.setPixelSize(100);
        setFont(big);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
            ++m_number;
            update();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    int m_number = 0;
};

}  // namespace bench

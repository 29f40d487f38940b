// A bare full-screen Qt window that paints the Chinese texts the board shows
// on a first start (team and player names, the match name) at the board's
// font sizes, with the points: the floor for the board's start-up, since a
// CJK font must be found and loaded before either can paint.
#pragma once

#include <QPainter>
#include <QWidget>

namespace bench {

class CjkTextsWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        struct Text {
            const char* utf8;
            int pointSize;
            double x, y;  // centre, as a fraction of the window
        };
        static constexpr Text texts[] = {
            {"参赛队1", 45, 0.25, 0.08},  {"参赛队2", 45, 0.75, 0.08}, {"选手1", 50, 0.25, 0.22},
            {"选手2", 50, 0.75, 0.22},    {"0", 100, 0.25, 0.50},      {"0", 100, 0.75, 0.50},
            {"比赛名称", 16, 0.10, 0.90}, {"选手1", 16, 0.10, 0.94},   {"选手2", 16, 0.10, 0.98},
        };
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        for (const Text& text : texts) {
            QFont font = painter.font();
            font.setPointSize(text.pointSize);
            painter.setFont(font);
            const QRect box(0, 0, width() / 2, height() / 8);
            painter.drawText(box.translated(int(text.x * width()) - box.width() / 2,
                                            int(text.y * height()) - box.height() / 2),
                             Qt::AlignCenter, QString::fromUtf8(text.utf8));
        }
    }
};

}  // namespace bench

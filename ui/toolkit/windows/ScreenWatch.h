// Noticing that the screens changed: a new resolution, a monitor plugged in,
// unplugged, moved or made primary. Qt reports one change as a burst of
// signals (screen added, primary changed, geometry changed, in any order),
// so the watch waits until the burst has settled and then tells once.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QScreen;
class QWidget;

namespace toolkit {

class ScreenWatch : public QObject {
    Q_OBJECT
public:
    explicit ScreenWatch(QObject* parent);

    // Whether the screen `window` stood on when the screens last settled has
    // gone away or become smaller since: the window is then better centred
    // again than left where it was.
    bool screenWentOrShrank(const QWidget* window) const;

signals:
    // The screens changed and have been quiet for a moment.
    void settled();

private:
    void watch(QScreen* screen);
    void changed();
    void remember();

    QTimer m_quiet;
    // Each screen and where it was at the last settle.
    QList<std::pair<QPointer<QScreen>, QRect>> m_before;
};

}  // namespace toolkit

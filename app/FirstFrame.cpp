#include "app/FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kNoFrameMs = 3000;

// Watches the application's paint events for the window's first; Qt paints
// the whole window and hands it to the window system within that one
// event's handling, so a call queued there runs once the frame is out.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), m_window(&window), m_work(std::move(work)) {
        qApp->installEventFilter(this);
        QTimer::singleShot(kNoFrameMs, this, &FirstFrameWatch::run);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_queued || event->type() != QEvent::Paint || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        m_queued = true;
        qApp->removeEventFilter(this);
        // Queued twice: behind the frame, then behind anything queued while
        // the frame was made.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMetaObject::invokeMethod(this, &FirstFrameWatch::run, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    void run() {
        if (!m_work)
            return;
        qApp->removeEventFilter(this);
        const std::function<void()> work = std::move(m_work);
        m_work = nullptr;
        work();
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
    bool m_queued = false;
};

}  // namespace

void afterFirstFrame(QWidget& window, std::function<void()> work) {
    new FirstFrameWatch(window, std::move(work));
}

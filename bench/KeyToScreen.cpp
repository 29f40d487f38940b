#include "KeyToScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include "BenchClock.h"

namespace bench {

PaintWatch::PaintWatch(QWidget* widget) : m_widget(widget) {
    widget->installEventFilter(this);
}

PaintWatch::~PaintWatch() {
    if (m_widget != nullptr) {
        m_widget->removeEventFilter(this);
    }
}

bool PaintWatch::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++m_paints;
    }
    return false;
}

std::int64_t timeToRepaint(QWidget* painted, const std::function<void()>& action) {
    PaintWatch watch(painted);
    const std::int64_t start = nowNs();
    action();
    const std::int64_t deadline = start + 2'000'000'000;
    // The repaint is posted by the change; processEvents returns only after
    // the event that painted has been handled.
    while (watch.paints() == 0) {
        if (nowNs() > deadline) {
            return -1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    const std::int64_t end = nowNs();
    return end - start;
}

std::int64_t keyToRepaint(QWidget* window, QWidget* painted, Qt::Key key,
                          Qt::KeyboardModifiers modifiers) {
    const std::int64_t ns =
        timeToRepaint(painted, [&] { QTest::keyPress(window, key, modifiers); });
    QTest::keyRelease(window, key, modifiers);
    return ns;
}

}  // namespace bench

/*
 * Measures how long an action takes to reach the screen. A watch counting Paint events is
 * installed first, then untilPainted runs the action and turns the event loop until the count
 * leaves zero. The two watches differ only in scope: one known widget, or whichever widget a test
 * accepts.
 */
#include "KeyToScreen.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include "BenchClock.h"

namespace bench {

PaintWatch::PaintWatch(QWidget* widget) : m_widget(widget) {
    widget->installEventFilter(this);
}

PaintWatch::~PaintWatch() {
    // The QPointer is null once the widget has been destroyed, and then there is no filter left to
    // remove.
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

namespace {

// Counts the Paint events that reach any widget chosen by a test.
class AnyPaintWatch : public QObject {
public:
    explicit AnyPaintWatch(const std::function<bool(QWidget*)>& isTarget) : m_isTarget(isTarget) {
        qApp->installEventFilter(this);
    }
    ~AnyPaintWatch() override { qApp->removeEventFilter(this); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The predicate is called only for Paint events on widgets, which also makes the cast
        // valid.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            m_isTarget(static_cast<QWidget*>(watched))) {
            ++m_paints;
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> m_isTarget;
    int m_paints = 0;
};

// Watch needs only paints(). It must be new, with a count of zero, or an earlier paint would end
// the wait at once.
template <typename Watch>
std::int64_t untilPainted(const Watch& watch, const std::function<void()>& action) {
    const std::int64_t start = nowNs();
    action();
    // Two seconds in nanoseconds, counted from before the action, so a slow action uses up part of
    // the limit.
    const std::int64_t deadline = start + 2'000'000'000;
    // The repaint is posted by the change; processEvents returns only after
    // the event that painted has been handled.
    while (watch.paints() == 0) {
        if (nowNs() > deadline) {
            return -1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return nowNs() - start;
}

}  // namespace

std::int64_t timeToRepaint(QWidget* painted, const std::function<void()>& action) {
    PaintWatch watch(painted);
    return untilPainted(watch, action);
}

std::int64_t timeToPaintOf(const std::function<bool(QWidget*)>& isTarget,
                           const std::function<void()>& action) {
    AnyPaintWatch watch(isTarget);
    return untilPainted(watch, action);
}

std::int64_t keyToRepaint(QWidget* window, QWidget* painted, Qt::Key key,
                          Qt::KeyboardModifiers modifiers) {
    // The release is sent even when the result is -1, so the key is not left down for the next
    // press.
    const std::int64_t ns =
        timeToRepaint(painted, [&] { QTest::keyPress(window, key, modifiers); });
    QTest::keyRelease(window, key, modifiers);
    return ns;
}

}  // namespace bench

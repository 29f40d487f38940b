// Times an input or a call until a given widget has been repainted.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace bench {

// Counts the Paint events that reach one widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget);
    ~PaintWatch() override;
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_widget;
    int m_paints = 0;
};

// Runs `action`, then lets the event loop work until `painted` has received
// a Paint event and the event carrying it has been handled in full (the
// repaint is then drawn and handed to the window system). Nanoseconds from
// the start of `action` to that moment; -1 when no repaint came within two
// seconds.
std::int64_t timeToRepaint(QWidget* painted, const std::function<void()>& action);

// Runs `action`, then lets the event loop work until a widget for which
// `isTarget` holds has received a Paint event and that event has been
// handled in full; the widget need not exist before `action` runs (a window
// made by the action). Nanoseconds as timeToRepaint gives them.
std::int64_t timeToPaintOf(const std::function<bool(QWidget*)>& isTarget,
                           const std::function<void()>& action);

// One key press on `window` through Qt's real key path (ShortcutOverride,
// then KeyPress to the window, where the window's own key handling runs),
// timed until `painted` has been repainted; the release follows untimed.
std::int64_t keyToRepaint(QWidget* window, QWidget* painted, Qt::Key key,
                          Qt::KeyboardModifiers modifiers);

}  // namespace bench

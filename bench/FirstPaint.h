// Detects the first completed paint of a window, for the start-up figures.
//
// Installed on the application before the window is shown. The first Paint
// event that reaches the window or any of its children marks the start of
// the window's first paint; Qt paints the whole tree and hands it to the
// window system inside that one event's handling, so a queued call made at
// that moment runs just after the paint has completed. There the probe
// prints the figures, with the window's size at that paint and its screen's
// (a window painted smaller than its screen pays less to paint, so the
// figures would not compare), and ends the event loop. With BENCH_EXEC_NS
// set by bench_exec it also prints the time from exec to the entry. On the
// way it notes the window's show and its first expose, which split the time
// into the program's own work and the window system's.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <cstdint>

namespace bench {

class FirstPaintProbe : public QObject {
    Q_OBJECT
public:
    FirstPaintProbe(QWidget* window, std::int64_t entryNs);
    ~FirstPaintProbe() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QPointer<QWidget> m_window;
    std::int64_t m_entryNs;
    bool m_seen = false;
    std::int64_t m_showNs = 0;
    std::int64_t m_exposeNs = 0;
    std::int64_t m_paintNs = 0;
    QSize m_paintSize;
    QSize m_screenSize;
};

// Shows a baseline window as the board shows itself: the screen's geometry,
// since without a window manager the full-screen state alone leaves Qt's
// default size, then the full-screen state.
void showAsTheBoard(QWidget& window);

}  // namespace bench

/*
 * Splits a window's start-up into stages by stamping the first show, expose and paint as they pass
 * an application-wide event filter. The paint queues finish(), which takes the closing time,
 * prints the stages and ends the event loop. The filter only observes: it returns false
 * throughout, so Qt delivers every event as usual.
 */
#include "FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <cstdio>

#include "BenchClock.h"
#include "PeakMemory.h"

namespace bench {

FirstPaintProbe::FirstPaintProbe(QWidget* window, std::int64_t entryNs)
    : m_window(window), m_entryNs(entryNs) {
    qApp->installEventFilter(this);
}

FirstPaintProbe::~FirstPaintProbe() {
    qApp->removeEventFilter(this);
}

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event) {
    // Zero means not yet seen, so a later show or expose leaves the first stamp alone.
    if (m_showNs == 0 && event->type() == QEvent::Show && watched == m_window)
        m_showNs = nowNs();
    // Expose goes to the QWindow behind the widget, not to the widget itself, hence the comparison
    // with windowHandle().
    if (m_exposeNs == 0 && event->type() == QEvent::Expose && m_window &&
        watched == m_window->windowHandle())
        m_exposeNs = nowNs();
    if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType()) {
        return false;
    }
    // Paints of other top-level windows are passed over; a child's paint counts because window()
    // climbs to its top level.
    if (static_cast<QWidget*>(watched)->window() != m_window) {
        return false;
    }
    m_seen = true;
    m_paintNs = nowNs();
    m_paintSize = m_window->size();
    if (const QScreen* screen = m_window->screen())
        m_screenSize = screen->geometry().size();
    // Runs once the event that carries this paint has been handled in full.
    QMetaObject::invokeMethod(this, &FirstPaintProbe::finish, Qt::QueuedConnection);
    return false;
}

void FirstPaintProbe::finish() {
    // Both clocks are read before any printing, so the output's cost stays out of the figures. The
    // four stages from show to done add up to entry_to_paint.
    const std::int64_t doneNs = nowNs();
    const std::int64_t doneWallNs = wallNs();
    printFigure("entry_to_paint", toMs(doneNs - m_entryNs), "ms");
    printFigure("entry_to_show", toMs(m_showNs - m_entryNs), "ms");
    printFigure("show_to_expose", toMs(m_exposeNs - m_showNs), "ms");
    printFigure("expose_to_paint", toMs(m_paintNs - m_exposeNs), "ms");
    printFigure("paint_to_done", toMs(doneNs - m_paintNs), "ms");
    // bench_exec's monotonic time just before it became this program.
    bool known = false;
    const qint64 execNs = qgetenv("BENCH_EXEC_NS").toLongLong(&known);
    if (known)
        printFigure("exec_to_entry", toMs(m_entryNs - execNs), "ms");
    std::printf("paint_size: %dx%d\nscreen_size: %dx%d\n", m_paintSize.width(),
                m_paintSize.height(), m_screenSize.width(), m_screenSize.height());
    std::printf("paint_wall_ns: %lld\n", static_cast<long long>(doneWallNs));
    printPeakMemory("peak_rss");
    QCoreApplication::exit(0);
}

void showAsTheBoard(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->geometry());
    window.showFullScreen();
}

}  // namespace bench

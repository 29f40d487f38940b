// Detects the first completed paint of a window, for the start-up figures.
//
// Installed on the application before the window is shown. The first Paint
// event that reaches the window or any of its children marks the start of
// the window's first paint; Qt paints the whole tree and hands it to the
// window system inside that one event's handling, so a queued call made at
// that moment runs just after the paint has completed. There the probe
// prints the figures and ends the event loop.
#pragma once

#include <QObject>
#include <QPointer>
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
};

}  // namespace bench

/*
 * Merges bursts of Qt screen signals into one settled(), sent after 150 ms without a further
 * signal. A snapshot of the screens' geometries, taken at construction and at each settle, lets
 * screenWentOrShrank() compare the old layout with the present one.
 */
#include "ui/toolkit/windows/ScreenWatch.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace toolkit {

namespace {

// Long enough for the X server's burst of notifications, short enough that
// the board is back well within a second.
constexpr int QuietMs = 150;

}  // namespace

ScreenWatch::ScreenWatch(QObject* parent) : QObject(parent) {
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, [this] {
        // Emitted before the snapshot is renewed, so directly connected slots can still ask
        // screenWentOrShrank() about the old layout.
        emit settled();
        remember();
    });
    auto* app = qGuiApp;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        changed();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &ScreenWatch::changed);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &ScreenWatch::changed);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    remember();
}

void ScreenWatch::watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &ScreenWatch::changed);
}

void ScreenWatch::changed() {
    m_quiet.start();  // restarted by every signal of the burst
}

void ScreenWatch::remember() {
    m_before.clear();
    for (QScreen* screen : QGuiApplication::screens())
        m_before.append({screen, screen->geometry()});
}

bool ScreenWatch::screenWentOrShrank(const QWidget* window) const {
    const QPoint centre = window->frameGeometry().center();
    for (const auto& [screen, before] : m_before) {
        if (!before.contains(centre))
            continue;
        if (screen.isNull() || !QGuiApplication::screens().contains(screen.data()))
            return true;
        // Only size counts: a 1920x1080 screen moved from x 0 to x 1920 gives false, one reduced
        // to 1280x1024 gives true.
        const QSize now = screen->geometry().size();
        return now.width() < before.width() || now.height() < before.height();
    }
    return false;
}

}  // namespace toolkit

// A stand-in for the desktop's screen-saver service
// (org.freedesktop.ScreenSaver) on a session bus: it records what it is
// asked, in order, and hands out one cookie.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    static constexpr uint kCookie = 42;

    // Takes the service's name and path on `bus`: whether it could.
    bool serveOn(QDBusConnection bus) {
        m_bus = bus;
        return bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), this,
                                  QDBusConnection::ExportAllSlots) &&
               bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
    }
    ~FakeScreenSaver() override {
        if (!m_bus)
            return;
        m_bus->unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        m_bus->unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    }

    QStringList calls;
    // Run inside each Inhibit call, before it returns.
    std::function<void()> onInhibit;

public slots:
    uint Inhibit(const QString&, const QString&) {
        calls << QStringLiteral("Inhibit");
        if (onInhibit)
            onInhibit();
        return kCookie;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }

private:
    std::optional<QDBusConnection> m_bus;
};

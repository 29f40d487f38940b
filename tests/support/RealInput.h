// Real input for tests that run inside a display session (tests/x11/
// session.sh): xdotool types and clicks into the X server, and KeyLog records
// which top-level window the server delivered each key press to. Under
// weston, keys still go through the X server (weston reads its keyboard
// there), but a Wayland client's windows have no place an X click can find,
// so clicks are delivered by Qt Test there.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "support/Session.h"

namespace real_input {

inline bool isWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

inline QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

inline bool typeKeys(const QString& keys) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}) ==
           0;
}

// A left click in the middle of `widget`, as a person's mouse gives it.
inline bool clickOn(QWidget* widget) {
    if (widget == nullptr || !widget->isVisible())
        return false;
    if (isWayland()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->click();
        } else {
            QTest::mouseClick(widget, Qt::LeftButton);
        }
        return true;
    }
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return QProcess::execute(
               QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")}) == 0;
}

// The key presses each top-level window receives from the display server.
class KeyLog : public QObject {
public:
    struct Key {
        QWindow* window;
        int key;
    };
    QList<Key> keys;
    KeyLog() { qApp->installEventFilter(this); }
    ~KeyLog() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window != nullptr && event->spontaneous() && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Control && key->key() != Qt::Key_Shift &&
                key->key() != Qt::Key_Alt && key->key() != Qt::Key_NumLock)
                keys.append({window, key->key()});
        }
        return false;
    }
};

// Types a key no window acts on until one arrives at `window`: true once the
// display server sends the keyboard there. Keys that reach another window,
// or none, are retried: the server may move the keyboard a moment late.
inline bool keyboardOn(KeyLog& log, QWindow* window, int tries = 20) {
    for (int i = 0; i < tries; ++i) {
        const qsizetype before = log.keys.size();
        if (!typeKeys(QStringLiteral("x")))
            return false;
        if (QTest::qWaitFor([&] { return log.keys.size() > before; }, 1000) &&
            log.keys.at(before).window == window)
            return true;
        QTest::qWait(100);
    }
    return false;
}

// Types `keys` and waits until the press reaches `window`.
inline bool typeInto(KeyLog& log, QWindow* window, const QString& keys) {
    const qsizetype before = log.keys.size();
    if (!typeKeys(keys))
        return false;
    if (!QTest::qWaitFor([&] { return log.keys.size() > before; }, 3000))
        return false;
    QCoreApplication::processEvents();
    return log.keys.at(before).window == window;
}

}  // namespace real_input

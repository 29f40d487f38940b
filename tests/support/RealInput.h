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
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

#include "support/Session.h"

namespace real_input {

inline bool isWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Types `keys` as xdotool names them ("ctrl+a"), whatever modifiers the
// server holds.
inline bool typeKeys(const QString& keys) {
    return xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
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
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// The input each top-level window receives from the display server: key
// presses other than a modifier alone, and right-button releases, so a test
// knows its key or click has arrived before it checks that nothing
// happened.
class KeyLog : public QObject {
public:
    struct Key {
        QWindow* window;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
    };
    QList<Key> keys;
    int rightReleases = 0;

    KeyLog() { qApp->installEventFilter(this); }
    ~KeyLog() override { qApp->removeEventFilter(this); }

    // The press at `index` of `keys`, once it has come (within 3 s).
    std::optional<Key> waitForKey(qsizetype index) {
        if (!QTest::qWaitFor([&] { return keys.size() > index; }, 3000))
            return std::nullopt;
        return keys.at(index);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || !event->spontaneous())
            return false;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
                case Qt::Key_Control:
                case Qt::Key_Shift:
                case Qt::Key_Alt:
                case Qt::Key_Meta:
                case Qt::Key_NumLock:
                    break;
                default:
                    keys.append({window, key->key(), key->modifiers(), key->nativeScanCode()});
            }
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            ++rightReleases;
        }
        return false;
    }
};

// Types a key no window acts on until one arrives at `window`: true once the
// display server sends the keyboard there. Qt may count a window active a
// moment before the server moves the keyboard, so keys that reach another
// window, or none, are retried.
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

// Runs `answer` once a message box is up and holds the keyboard; `answered`
// then holds what `answer` returned. The box runs its own event loop, so
// the answer comes from a timer inside it. A box that never holds the
// keyboard within `tries` polls of 50 ms is rejected, `answered` left false.
inline void whenBoxUp(std::function<bool(QMessageBox*)> answer, bool* answered, int tries = 200) {
    auto* poll = new QTimer;
    auto polls = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isActiveWindow()) {
            poll->deleteLater();
            QTest::qWait(200);  // the X server moves the keyboard a moment later
            *answered = answer(box);
        } else if (++*polls > tries) {
            poll->deleteLater();
            if (box != nullptr)
                box->reject();
        }
    });
    poll->start(50);
}

// Answers the next message box with a real key once the box holds the
// keyboard; `answered` tells whether the key was typed.
inline void answerBoxWithKey(const QString& key, bool* answered, int tries = 200) {
    whenBoxUp([key](QMessageBox*) { return typeKeys(key); }, answered, tries);
}

}  // namespace real_input

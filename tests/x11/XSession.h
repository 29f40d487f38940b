// Small helpers for tests that drive a real X display started by
// session.sh: running its tools, typing real keys with xdotool, and seeing
// which window the keys reach.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QProcess>
#include <QTest>
#include <QWindow>

namespace xsession {

// Runs a tool of the display: its standard output.
inline QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Runs a tool of the display: whether it ended with status 0.
inline bool succeeds(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

inline bool typeKeys(const QString& keys) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}) ==
           0;
}

inline QString kind() {
    return qEnvironmentVariable("SESSION_KIND");
}

// The key presses each top-level window receives from the display server.
class KeyLog : public QObject {
public:
    struct Key {
        QWindow* window;
        int key;
    };
    QList<Key> keys;
    KeyLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeyLog() override { QCoreApplication::instance()->removeEventFilter(this); }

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
// display server sends the keyboard there.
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

}  // namespace xsession

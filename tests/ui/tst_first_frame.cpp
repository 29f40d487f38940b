// The board's first frame comes first: keeping the display awake and the
// window icon wait for it, since either made before the frame holds it up.
// The program's own run (runScoreboard) on a private session bus
// (dbus-run-session), where this test plays the desktop's screen-saver
// service; the bus hands a call to a service of the same process at once,
// so the service sees how far the board had got when it was asked.
#include <QApplication>
#include <QDBusConnection>
#include <QTest>
#include <QTimer>

#include "app/Program.h"
#include "support/BoardHome.h"
#include "support/FakeScreenSaver.h"

namespace {

struct Paints {
    int count = 0;
    bool iconAtFirst = false;
};

// Counts the paint events of one window's widgets.
class PaintCount : public QObject {
public:
    PaintCount(QWidget& window, Paints& paints)
        : QObject(&window), m_window(window), m_paints(paints) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_window) {
            if (m_paints.count++ == 0)
                m_paints.iconAtFirst = !QApplication::windowIcon().isNull();
        }
        return false;
    }

private:
    QWidget& m_window;
    Paints& m_paints;
};

}  // namespace

class TestFirstFrame : public QObject {
    Q_OBJECT
private slots:
    void keepAwakeAndIconFollowTheFirstFrame() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "run under dbus-run-session");
        FakeScreenSaver service;
        QVERIFY(service.serveOn(bus));

        BoardHome home;
        Paints paints;
        int paintsAtInhibit = -1;
        bool iconAtInhibit = false;
        service.onInhibit = [&] {
            paintsAtInhibit = paints.count;
            iconAtInhibit = !QApplication::windowIcon().isNull();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        };
        // A board that never asks ends the run too, and fails below.
        QTimer::singleShot(10000, qApp, &QCoreApplication::quit);
        QCOMPARE(runScoreboard(*qApp, [&](Tfrmmain& board) { new PaintCount(board, paints); }), 0);

        QCOMPARE(service.calls,
                 (QStringList{QStringLiteral("Inhibit"), QStringLiteral("UnInhibit 42")}));
        QVERIFY2(paintsAtInhibit > 0, "the display was kept awake before the first frame");
        QVERIFY2(!paints.iconAtFirst, "the icon was made before the first frame");
        QVERIFY(iconAtInhibit);
    }
};

QTEST_MAIN(TestFirstFrame)
#include "tst_first_frame.moc"

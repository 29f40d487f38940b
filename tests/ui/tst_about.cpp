// The about window: its fixed texts, its layout, the contact number copied to
// the clipboard, the labels that do nothing, and closing that only hides.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <vector>

#include "support/Child.h"
#include "support/ModalAnswer.h"
#include "ui/UntInfo/FitImage.h"
#include "ui/UntInfo/UntInfo.h"
#include "ui/toolkit/widgets/TagLabel.h"

namespace {

// The hint text, character by character, one row per line.
const std::vector<std::vector<char16_t>> HintLines = {
    {0x4E3B, 0x8981, 0x64CD, 0x4F5C, 0x0028, 0x70B9, 0x51FB, 0x0029, 0xFF1A},
    {0x3000, 0x3000, 0x5C40, 0x5206, 0x6570, 0xFF1A, 0x002B, 0x0031, 0x5206},
    {0x3000, 0x3000, 0x4E24, 0x4FA7, 0xFF0D, 0xFF1A, 0x002D, 0x0031, 0x5206},
    {0x53D1, 0x7403, 0x6743, 0x5706, 0x5708, 0xFF1A, 0x5207, 0x6362, 0x53D1, 0x7403, 0x6743},
    {0x3000, 0x3000, 0x3000, 0x3000, 0xFF34, 0xFF1A, 0x76F8, 0x5E94, 0x4FA7, 0x6682, 0x505C, 0x8BA1,
     0x65F6},
    {0x3000, 0x0020, 0x2192, 0x002F, 0x6BD4, 0x5C40, 0x0031, 0xFF1A, 0x8FDB, 0x5165, 0x4E0B, 0x4E00,
     0x5C40},
    {0x3000, 0x0020, 0x21BB, 0x002F, 0x6BD4, 0x5C40, 0x0032, 0xFF1A, 0x91CD, 0x7F6E},
    {0x3000, 0x0020, 0x2507, 0x002F, 0x9009, 0x624B, 0x0031, 0xFF1A, 0x8BBE, 0x7F6E},
    {0x3000, 0x3000, 0x0020, 0x9009, 0x624B, 0x0032, 0xFF1A, 0x5173, 0x4E8E},
};

// Reads the 16-bit codes as QChar, which has the same size, and returns a QString with its own
// copy. A line number outside the table throws from at().
QString hintLine(int line) {
    const auto& codes = HintLines.at(line);
    return QString(reinterpret_cast<const QChar*>(codes.data()), qsizetype(codes.size()));
}

// What each answered box said, and what the clipboard held at that moment.
struct BoxSeen {
    QString text;
    QString clipboard;
    QMessageBox::StandardButtons buttons;
};

}  // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so every
// case starts with a new, still hidden window and a known clipboard. Tests that measure geometry
// or send clicks first show the window and wait until it is exposed.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void hintTextIsExact();
    void textsShownAtCreation();
    void windowFrame();
    void controlsFillTheirCells_data();
    void controlsFillTheirCells();
    void closeButtonSitsBottomCentre();
    void logoFitsItsCell();
    void telClickCopiesThenConfirms();
    void inertClicksChangeNothing_data();
    void inertClicksChangeNothing();
    void closingOnlyHides_data();
    void closingOnlyHides();

private:
    // Owns the about window through Qt's parent link, so resetting it deletes both.
    std::unique_ptr<QWidget> m_owner;
    // Becomes null when the window is deleted, which lets closingOnlyHides tell hiding from
    // deletion.
    QPointer<Tfrm_info> m_info;
};

// The text "before" marks the clipboard: a test that finds it unchanged knows that nothing was
// copied.
void TestAbout::init() {
    m_owner = std::make_unique<QWidget>();
    m_info = new Tfrm_info(m_owner.get());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestAbout::cleanup() {
    m_owner.reset();  // takes the about window with it
    QGuiApplication::clipboard()->clear();
}

void TestAbout::hintTextIsExact() {
    QString expected;
    for (int line = 0; line < int(HintLines.size()); ++line) {
        if (line > 0) {
            expected += QChar(u'\r');
        }
        expected += hintLine(line);
    }
    // Checks the table itself: its lines have 9, 9, 9, 11, 13, 13, 10, 10 and 9 characters, 93 in
    // all, and the 8 separators bring that to 101.
    QCOMPARE(expected.size(), 101);
    // The size has to be settled before the loop, which indexes HintText by the expected length.
    QCOMPARE(HintText.size(), 101);
    QCOMPARE(HintText.count(QChar(u'\r')), 8);
    QVERIFY(!HintText.contains(QChar(u'\n')));
    // Compared one by one so that a failure names the position and both code points. The
    // ideographic space U+3000 and the plain space U+0020 would be hard to tell apart in printed
    // text.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (HintText.at(i) != expected.at(i)) {
            QFAIL(qPrintable(QStringLiteral("character %1: U+%2, expected U+%3")
                                 .arg(i)
                                 .arg(HintText.at(i).unicode(), 4, 16, QChar(u'0'))
                                 .arg(expected.at(i).unicode(), 4, 16, QChar(u'0'))));
        }
    }
}

// Runs without showing the window, so the texts have to be in place once the constructor returns.
void TestAbout::textsShownAtCreation() {
    QCOMPARE(ProductTitle, QStringLiteral(u"岚禾乒乓球比赛记分工具 Ver 1.0"));
    QCOMPARE(m_info->windowTitle(), QStringLiteral(u"关于"));
    QCOMPARE(child<QLabel>(m_info, "lbl_Pname")->text(), ProductTitle);
    QCOMPARE(child<QLabel>(m_info, "Label2")->text(), QStringLiteral(u"主页："));
    QCOMPARE(child<toolkit::TagLabel>(m_info, "Label4")->text(), QStringLiteral("微信/Tel:"));
    // The address and the contact are compared with their constants, not with literals, so the
    // test follows whatever values those have.
    QCOMPARE(child<toolkit::TagLabel>(m_info, "lbl_url")->text(),
             QString::fromUtf8(SCOREBOARD_HOMEPAGE));
    QCOMPARE(child<toolkit::TagLabel>(m_info, "lbl_tel")->text(),
             QString::fromUtf8(SCOREBOARD_CONTACT));

    // Shown as nine lines, each with its indent, left-aligned.
    const QStringList shown = child<QLabel>(m_info, "Text1")->text().split(QChar(u'\n'));
    // HintText separates its lines with carriage returns, but the label is split at line feeds.
    // Getting nine parts shows that the separators were converted for display.
    QCOMPARE(shown.size(), int(HintLines.size()));
    for (int line = 0; line < shown.size(); ++line) {
        QCOMPARE(shown.at(line), hintLine(line));
    }
    QVERIFY(child<QLabel>(m_info, "Text1")->alignment() & Qt::AlignLeft);
    // The casts give the list one element type, which a braced list in a range loop needs.
    for (QLabel* label : {static_cast<QLabel*>(child<QLabel>(m_info, "Label2")),
                          static_cast<QLabel*>(child<toolkit::TagLabel>(m_info, "lbl_url")),
                          static_cast<QLabel*>(child<toolkit::TagLabel>(m_info, "Label4")),
                          static_cast<QLabel*>(child<toolkit::TagLabel>(m_info, "lbl_tel"))}) {
        // Tests the one flag, because an alignment can also hold a vertical part.
        QVERIFY2(label->alignment() & Qt::AlignHCenter, qPrintable(label->objectName()));
    }
}

void TestAbout::windowFrame() {
    QVERIFY(m_info->isWindow());
    // It has a parent and is still a window of its own: the parent link gives ownership, not
    // embedding.
    QCOMPARE(m_info->parentWidget(), m_owner.get());
    const Qt::WindowFlags flags = m_info->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes fix the window at 719 by 480, the numbers
    // closeButtonSitsBottomCentre calculates with.
    QCOMPARE(m_info->minimumSize(), QSize(719, 480));
    QCOMPARE(m_info->maximumSize(), QSize(719, 480));
    QCOMPARE(m_info->windowModality(), Qt::NonModal);
    QVERIFY(!m_info->testAttribute(Qt::WA_DeleteOnClose));

    // Centred with its title bar, once shown (a frame's size is known then).
    m_info->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_info));
    // The available geometry leaves out areas such as a task bar, so the centre may differ from
    // that of the full screen.
    const QPoint screen = m_info->screen()->availableGeometry().center();
    const QPoint centre = m_info->frameGeometry().center();
    // One pixel of play, because the centre of a whole-number rectangle is rounded.
    QVERIFY2(qAbs(centre.x() - screen.x()) <= 1, "centred across");
    QVERIFY2(qAbs(centre.y() - screen.y()) <= 1, "centred down");
}

void TestAbout::controlsFillTheirCells_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRectF>("cell");  // in percent of the parent grid

    // Grid lines as running sums of the column and row shares: the columns break at 15.92 and
    // 73.32 percent, the rows at 18.75 and 33.96.
    const double col[] = {0, 15.92, 15.92 + 57.40, 100};
    const double row[] = {0, 18.75, 18.75 + 15.21, 100};
    // Takes column, row and column span. For example, cell(0, 1, 3) runs from 0 to 100 percent
    // across and from 18.75 to 33.96 down.
    auto cell = [&](int c, int r, int cs) {
        return QRectF(QPointF(col[c], row[r]), QPointF(col[c + cs], row[r + 1]));
    };
    QTest::newRow("logo top left") << "Image1" << cell(0, 0, 1);
    QTest::newRow("title top middle") << "lbl_Pname" << cell(1, 0, 1);
    QTest::newRow("homepage line spans the second row") << "g_Homepage" << cell(0, 1, 3);
    QTest::newRow("hints bottom middle") << "Text1" << cell(1, 2, 1);

    // These shares are of the homepage line's own width, not the window's, because
    // controlsFillTheirCells measures against each control's parent.
    const double home[] = {0, 15, 50, 65, 100};
    auto homeCell = [&](int c) { return QRectF(QPointF(home[c], 0), QPointF(home[c + 1], 100)); };
    QTest::newRow("homepage heading first") << "Label2" << homeCell(0);
    QTest::newRow("homepage address second") << "lbl_url" << homeCell(1);
    QTest::newRow("contact heading third") << "Label4" << homeCell(2);
    QTest::newRow("contact number fourth") << "lbl_tel" << homeCell(3);
}

void TestAbout::controlsFillTheirCells() {
    QFETCH(QString, control);
    QFETCH(QRectF, cell);
    m_info->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_info));

    auto* widget = m_info->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    const QSize area = widget->parentWidget()->size();
    // Turns percentages into pixels. In a parent of 719 by 480, the title's cell runs from 114 to
    // 526 across and from 0 to 89 down. The 1 is taken off because QRect's right and bottom are
    // the last pixels inside.
    const QRect expected(
        QPoint(qRound(cell.left() * area.width() / 100), qRound(cell.top() * area.height() / 100)),
        QPoint(qRound(cell.right() * area.width() / 100) - 1,
               qRound(cell.bottom() * area.height() / 100) - 1));
    const QRect actual = widget->geometry();
    // Allows one pixel per edge, as a layout may round its shares differently.
    const auto near = [](int a, int b) { return qAbs(a - b) <= 1; };
    QVERIFY2(near(actual.left(), expected.left()) && near(actual.top(), expected.top()) &&
                 near(actual.right(), expected.right()) && near(actual.bottom(), expected.bottom()),
             qPrintable(QStringLiteral("%1,%2 %3x%4, expected %5,%6 %7x%8")
                            .arg(actual.x())
                            .arg(actual.y())
                            .arg(actual.width())
                            .arg(actual.height())
                            .arg(expected.x())
                            .arg(expected.y())
                            .arg(expected.width())
                            .arg(expected.height())));
}

void TestAbout::closeButtonSitsBottomCentre() {
    m_info->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_info));
    // Held as QRectF on purpose: its bottom is top plus height, so a button on the lower edge
    // gives 480, where QRect would give 479.
    const QRectF button = child<QToolButton>(m_info, "Button1")->geometry();
    QCOMPARE(button.size(), QSizeF(48, 48));
    // The cell: third column, third row.
    const double left = 719 * (15.92 + 57.40) / 100;
    // The third column starts at 73.32 percent of 719, about 527.2, so the button's centre belongs
    // near 623.1.
    QVERIFY2(qAbs(button.center().x() - (left + 719) / 2) <= 1, "centred across its cell");
    QVERIFY2(qAbs(button.bottom() - 480) <= 1, "on the bottom of its cell");
}

void TestAbout::logoFitsItsCell() {
    const QPixmap& logo = child<FitImage>(m_info, "Image1")->picture();
    QCOMPARE(logo.size(), QSize(64, 64));
    QVERIFY(logo.hasAlphaChannel());
    QCOMPARE(logo.toImage().pixelColor(0, 0).alpha(), 0);  // the corner is see-through

    m_info->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_info));
    const QRect drawn = child<FitImage>(m_info, "Image1")->pictureRect();
    const QSize cell = child<FitImage>(m_info, "Image1")->size();
    QCOMPARE(drawn.width(), drawn.height());  // aspect kept
    // The cell is about 114 by 90 pixels, so its height is the limit and the square picture is
    // drawn at about 90 by 90.
    QCOMPARE(drawn.height(), cell.height());  // the cell is wider than high
    QVERIFY(qAbs(drawn.center().x() - cell.width() / 2) <= 1);
}

void TestAbout::telClickCopiesThenConfirms() {
    m_info->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_info));
    const QString number = child<toolkit::TagLabel>(m_info, "lbl_tel")->text();
    std::vector<BoxSeen> boxes;
    // The callback runs while the box is open, so the clipboard text it records shows whether the
    // copy came before the box.
    ModalCloser answerer(QMessageBox::Ok, [&](QMessageBox& box) {
        boxes.push_back({box.text(), QGuiApplication::clipboard()->text(), box.standardButtons()});
    });
    // The second round shows that a click works again after the first box was answered.
    for (int click = 1; click <= 2; ++click) {
        // Puts the mark back, so the second round cannot pass on the number left by the first.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(child<toolkit::TagLabel>(m_info, "lbl_tel"), Qt::LeftButton);
        QCOMPARE(answerer.count(), click);  // the box held the click until answered
        QCOMPARE(int(boxes.size()), click);
        const auto& seen = boxes.back();
        QCOMPARE(seen.text, QStringLiteral(u"已复制"));
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen.clipboard, number);  // copied before the box opened
        QCOMPARE(QGuiApplication::clipboard()->text(), number);
    }
    QCOMPARE(child<toolkit::TagLabel>(m_info, "lbl_tel")->text(), number);
    QVERIFY(m_info->isVisible());
}

void TestAbout::inertClicksChangeNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("homepage address") << "lbl_url";
    // This label and the homepage address have the same class as the contact number, whose click
    // does copy, so these rows show that the class alone does not cause it.
    QTest::newRow("contact heading") << "Label4";
    QTest::newRow("homepage heading") << "Label2";
    QTest::newRow("title") << "lbl_Pname";
    QTest::newRow("hint text") << "Text1";
    QTest::newRow("logo") << "Image1";
}

void TestAbout::inertClicksChangeNothing() {
    QFETCH(QString, control);
    m_info->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_info));
    auto* widget = m_info->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);

    QStringList textsBefore;
    // The list is fetched once and read twice, so both text lists have the same order.
    const auto labels = m_info->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        textsBefore << label->text();
    }
    // Set up before the click: a box that opened by mistake would be answered and counted instead
    // of blocking the test.
    ModalCloser answerer(QMessageBox::Ok);
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::qWait(50);  // room for a box that should not open

    QCOMPARE(answerer.count(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QStringList textsAfter;
    for (const QLabel* label : labels) {
        textsAfter << label->text();
    }
    QCOMPARE(textsAfter, textsBefore);
    QVERIFY(m_info->isVisible());
}

void TestAbout::closingOnlyHides_data() {
    QTest::addColumn<bool>("byButton1");
    QTest::newRow("title bar close") << false;
    QTest::newRow("back button") << true;
}

void TestAbout::closingOnlyHides() {
    QFETCH(bool, byButton1);
    m_owner->show();
    m_info->show();
    m_info->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_info));
    // The about window has to be active first; otherwise the owner might have been active all
    // along, and the later check on it would prove nothing.
    QTRY_COMPARE(QApplication::activeWindow(), m_info.data());
    const QString hint = child<QLabel>(m_info, "Text1")->text();
    const QString title = child<QLabel>(m_info, "lbl_Pname")->text();
    const QString number = child<toolkit::TagLabel>(m_info, "lbl_tel")->text();

    if (byButton1) {
        QTest::mouseClick(child<QToolButton>(m_info, "Button1"), Qt::LeftButton);
    } else {
        m_info->close();
    }
    // Carries out pending deleteLater calls now. A window that deleted itself on closing would
    // otherwise still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_info.isNull());
    QVERIFY(!m_info->isVisible());
    // The owner gets the keyboard back, also without a window manager.
    QTRY_COMPARE(QApplication::activeWindow(), m_owner.get());

    m_info->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_info));
    // Still one about window under the owner, so showing it again reused the hidden one, and the
    // texts below are those it kept.
    QCOMPARE(m_owner->findChildren<Tfrm_info*>().size(), 1);
    QCOMPARE(child<QLabel>(m_info, "Text1")->text(), hint);
    QCOMPARE(child<QLabel>(m_info, "lbl_Pname")->text(), title);
    QCOMPARE(child<toolkit::TagLabel>(m_info, "lbl_tel")->text(), number);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"

/*
 * Checks a text label, a circle, a line and a rectangle that act as clickable shapes, looking at
 * mouse input, stored properties and painted pixels. The input tests show a window and send clicks
 * to its native handle, so Qt itself picks the widget under the point. Most paint tests render an
 * unshown widget into a transparent image and compare pixels within a tolerance. The last two
 * tests follow text too wide for its label: it is drawn smaller until it fits, and once a smallest
 * size is set it is cut with an ellipsis instead of shrinking further.
 */
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "ui/toolkit/input/HitTestMenu.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::hitTest;
using toolkit::setHitTest;
using toolkit::ShapeCircle;
using toolkit::ShapeLine;
using toolkit::ShapeRect;
using toolkit::TagLabel;

namespace {

// Renders a control alone on a transparent image, so alpha shows.
QImage renderAlone(QWidget* control) {
    QImage image(control->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The flags leave out DrawWindowBackground, so the palette's background stays out of the image
    // and pixels the control does not paint keep alpha 0.
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Each channel is compared by itself, alpha included, because blending half-transparent colours
// can shift a value by a step or two. With the default tolerance 0x80 matches 0x7D to 0x83.
bool near(QRgb actual, QRgb expected, int tolerance = 3) {
    return std::abs(qAlpha(actual) - qAlpha(expected)) <= tolerance &&
           std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

enum Kind { Label, Circle, Line, Rect };

// With a parent the new shape belongs to it; with nullptr the caller has to delete it. A kind
// other than the first three gives a rectangle.
QWidget* makeShape(int kind, QWidget* parent) {
    switch (kind) {
        case Label:
            return new TagLabel("T", 0, parent);
        case Circle:
            return new ShapeCircle(parent);
        case Line:
            return new ShapeLine(Qt::Horizontal, 0xFF000000, 2, parent);
        default:
            return new ShapeRect(parent);
    }
}

}  // namespace

class TestShapes : public QObject {
    Q_OBJECT
private slots:
    void leftClickInsideEmitsClicked_data();
    void leftClickInsideEmitsClicked();
    void hitTestOffPassesClickToParent();
    void fontSizeIsKeptInRange_data();
    void fontSizeIsKeptInRange();
    void fontColourKeepsAlpha();
    void paintsItsColoursWithAlpha_data();
    void paintsItsColoursWithAlpha();
    void rectContentFillsLessPadding();
    void longTextIsDrawnSmallerToFitWhole_data();
    void longTextIsDrawnSmallerToFitWhole();
    void smallestSizeCutsInsteadOfShrinking_data();
    void smallestSizeCutsInsteadOfShrinking();
};

void TestShapes::leftClickInsideEmitsClicked_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("label") << int(Label);
    QTest::newRow("circle") << int(Circle);
    QTest::newRow("line") << int(Line);
    QTest::newRow("rectangle") << int(Rect);
}

// Real events through the window, as the operator's mouse sends them.
void TestShapes::leftClickInsideEmitsClicked() {
    QFETCH(int, kind);
    QWidget window;
    window.resize(200, 200);
    QWidget* shape = makeShape(kind, &window);
    // The shape covers 50 to 149 both ways, so (60, 60) lies inside it and (190, 190) on the bare
    // window.
    shape->setGeometry(50, 50, 100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The pointer is a plain QWidget, which has no clicked signal, so the signal is looked up by
    // its text at run time.
    QSignalSpy clicked(shape, SIGNAL(clicked()));
    QWindow* handle = window.windowHandle();

    // The whole widget takes the click, not just what is painted: this point is about 57 px from
    // the centre of a circle with a radius of 50, and well below the line along the top edge.
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(handle, Qt::RightButton, {}, QPoint(60, 60));
    QCOMPARE(clicked.count(), 1);
    // Pressed inside, released outside: no click.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(60, 60));
    // The press makes the shape the mouse grabber, so it receives this release too and has to
    // check the position itself.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(190, 190));
    QCOMPARE(clicked.count(), 1);
}

void TestShapes::hitTestOffPassesClickToParent() {
    QWidget window;
    window.resize(200, 200);
    auto* cell = new ShapeRect(&window);
    cell->setGeometry(0, 0, 200, 200);
    auto* label = new TagLabel("5");
    cell->setContent(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy cellClicked(cell, &ShapeRect::clicked);
    QSignalSpy labelClicked(label, &TagLabel::clicked);

    // Hit testing is on by default: the label lies on top, takes the click and does not hand it on
    // to the cell.
    QVERIFY(hitTest(label));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(labelClicked.count(), 1);
    QCOMPARE(cellClicked.count(), 0);

    // The second click hits the same point, but now the label is passed over and the cell behind
    // it counts one. The label's count stays at the 1 from before.
    setHitTest(label, false);
    QVERIFY(!hitTest(label));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(labelClicked.count(), 1);
    QCOMPARE(cellClicked.count(), 1);
}

void TestShapes::fontSizeIsKeptInRange_data() {
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("kept");

    QTest::newRow("in range") << 136.0 << 136.0;
    QTest::newRow("lowest") << 1.0 << 1.0;
    QTest::newRow("zero becomes 1") << 0.0 << 1.0;
    QTest::newRow("negative becomes 1") << -20.0 << 1.0;
    QTest::newRow("highest") << 512.0 << 512.0;
    QTest::newRow("above 512 becomes 512") << 600.0 << 512.0;
    // Every comparison with NaN is false, so a clamp built from comparisons alone can let it
    // through.
    QTest::newRow("not a number becomes 1") << std::nan("") << 1.0;
}

void TestShapes::fontSizeIsKeptInRange() {
    QFETCH(double, asked);
    QFETCH(double, kept);
    TagLabel label;
    label.setFontSize(asked);
    QCOMPARE(label.fontSize(), kept);
    // The size is kept as a double, but a QFont takes whole pixels, so the font holds the rounded
    // value.
    QCOMPARE(label.font().pixelSize(), qRound(kept));
}

void TestShapes::fontColourKeepsAlpha() {
    TagLabel label("8", 108);
    QCOMPARE(label.fontColor(), QRgb(0xFF000000));
    QCOMPARE(label.alignment(), Qt::AlignCenter);
    label.setFontColor(0x80FF0000);
    QCOMPARE(label.fontColor(), QRgb(0x80FF0000));
    QCOMPARE(label.palette().color(QPalette::WindowText).rgba(), QRgb(0x80FF0000));
    QCOMPARE(label.tag(), 108);

    // The text is drawn in that colour: a solid block glyph shows it.
    label.setText(QString(QChar(0x2588)));
    label.setFontSize(100);
    label.resize(120, 120);
    const QImage image = renderAlone(&label);
    // Despite its name this ends up as the pixel with the highest alpha. The glyph's antialiased
    // border is fainter than its inside, so the most opaque pixel shows the text colour undiluted.
    QRgb darkest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::max(darkest, image.pixel(x, y),
                               [](QRgb a, QRgb b) { return qAlpha(a) < qAlpha(b); });
    QVERIFY2(near(darkest, 0x80FF0000, 4), qPrintable(QString::number(darkest, 16)));
}

void TestShapes::paintsItsColoursWithAlpha_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<uint>("expected");
    QTest::addColumn<int>("tolerance");  // antialiased edges blend a little

    // Each shape is 100 x 60 and uses the colours set in the test body.
    QTest::newRow("circle fill at the centre") << int(Circle) << QPoint(50, 30) << 0x80FFFF00u << 3;
    // The test body sets only the circle's fill, so the opaque black expected here is the outline
    // a new circle has. The curve is blended at this point, hence the wider tolerance.
    QTest::newRow("circle outline at the top") << int(Circle) << QPoint(50, 0) << 0xFF000000u << 12;
    QTest::newRow("circle leaves the corner clear") << int(Circle) << QPoint(1, 1) << 0u << 3;
    // The thickness is set to 4, so y = 1 lies within the stroke, while y = 10 in the next row is
    // clear of it.
    QTest::newRow("line along the top edge") << int(Line) << QPoint(50, 1) << 0x800000FFu << 3;
    QTest::newRow("line leaves the rest clear") << int(Line) << QPoint(50, 10) << 0u << 3;
    QTest::newRow("rectangle fill inside") << int(Rect) << QPoint(50, 30) << 0x8000FF00u << 3;
    // The stroke is 4 wide, so x = 1 lies in it. The colour must be pure, with none of the green
    // fill mixed in.
    QTest::newRow("rectangle stroke at the edge") << int(Rect) << QPoint(1, 30) << 0xFFFF00FFu << 3;
}

void TestShapes::paintsItsColoursWithAlpha() {
    QFETCH(int, kind);
    QFETCH(QPoint, at);
    QFETCH(uint, expected);
    QFETCH(int, tolerance);

    // Without a parent nothing else deletes the shape, so the unique_ptr owns it.
    std::unique_ptr<QWidget> shape(makeShape(kind, nullptr));
    // qobject_cast gives null for another class, so only the branch that fits the row's kind sets
    // its colours.
    if (auto* circle = qobject_cast<ShapeCircle*>(shape.get()))
        circle->setFill(0x80FFFF00);
    if (auto* line = qobject_cast<ShapeLine*>(shape.get())) {
        line->setStroke(0x800000FF);
        line->setThickness(4);
    }
    if (auto* rect = qobject_cast<ShapeRect*>(shape.get())) {
        rect->setFill(0x8000FF00);
        rect->setStroke(0xFFFF00FF, 4);
    }
    shape->resize(100, 60);
    const QRgb actual = renderAlone(shape.get()).pixel(at);
    QVERIFY2(near(actual, expected, tolerance), qPrintable(QString::number(actual, 16)));
}

void TestShapes::rectContentFillsLessPadding() {
    ShapeRect cell;
    // Without a stroke only the padding insets the content: 80 - 2 * 2 = 76 and 40 - 2 * 2 = 36.
    cell.setStroke(0xFF000000, 0);
    cell.setPadding(2);
    cell.resize(80, 40);
    // Qt holds back the resize event of a hidden widget until it is shown. The checks right after
    // resize() need it delivered at once.
    cell.show();
    auto* first = new TagLabel("11");
    cell.setContent(first);
    QCOMPARE(first->parentWidget(), &cell);
    QCOMPARE(first->geometry(), QRect(2, 2, 76, 36));

    cell.resize(50, 30);
    QCOMPARE(first->geometry(), QRect(2, 2, 46, 26));
    // New padding must move the content without a resize: 50 - 10 = 40 and 30 - 10 = 20.
    cell.setPadding(5);
    QCOMPARE(first->geometry(), QRect(5, 5, 40, 20));

    // A new content replaces the old one, which goes with it.
    QPointer<TagLabel> old(first);
    auto* second = new TagLabel("9");
    cell.setContent(second);
    // A QPointer turns null when its object is destroyed. No event loop runs in between, so the
    // old label has to be deleted inside setContent and not later.
    QVERIFY(old.isNull());
    QCOMPARE(cell.content(), second);
    QCOMPARE(second->geometry(), QRect(5, 5, 40, 20));
}

namespace {

// Leftmost and rightmost columns holding ink of `color`, or {-1, -1}.
std::pair<int, int> inkColumns(const QImage& image, QRgb color) {
    int left = -1, right = -1;
    // Columns are visited from left to right: the first one with ink fixes left, and each later
    // one moves right along. One matching pixel settles a column, hence the break.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // The wide tolerance lets grey antialiased pixels count as ink. For an opaque colour
            // it still demands an alpha of at least 135, so faint fringes are left out.
            if (qAlpha(image.pixel(x, y)) > 0 && near(image.pixel(x, y), color, 120)) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    return {left, right};
}

}  // namespace

void TestShapes::longTextIsDrawnSmallerToFitWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shrinks");

    QTest::newRow("short name keeps its size") << "Ma Long" << 400 << false;
    QTest::newRow("Latin name wider than its cell") << "Borussia Düsseldorf TTC" << 300 << true;
    QTest::newRow("Chinese name wider than its cell") << "上海浦东新区乒乓球俱乐部" << 300 << true;
    // The widest single line decides, not the text as a whole; "A" alone would fit.
    QTest::newRow("one line of several is too wide") << "A\nDimitrij Ovtcharov" << 200 << true;
}

void TestShapes::longTextIsDrawnSmallerToFitWhole() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, shrinks);

    TagLabel label(text);
    label.setFontSize(40);
    label.setFontColor(0xFF000000);
    label.resize(width, 60);

    // The configured size is what the label reports; only the drawing shrinks.
    QCOMPARE(label.fontSize(), 40.0);
    QCOMPARE(label.font().pixelSize(), 40);
    const double drawn = label.drawnFontSize();
    // Measures the text as the label should: split at line breaks, widest line counts. The cast
    // drops a fraction because a font's pixel size is whole.
    auto widest = [&](double pixels) {
        QFont f = label.font();
        f.setPixelSize(int(pixels));
        const QFontMetricsF metrics(f);
        qreal w = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            w = std::max(w, metrics.horizontalAdvance(line));
        return w;
    };
    if (!shrinks) {
        QCOMPARE(drawn, 40.0);
    } else {
        // The machine's fonts decide how wide the text is. If it already fitted at 40, the checks
        // below would prove nothing, so the row fails openly.
        QVERIFY2(widest(40) > width, "the row does not test a text too wide for its cell");
        QVERIFY(drawn < 40);
        // Just small enough: the text fits, one pixel more would not.
        QVERIFY(widest(drawn) <= width);
        QVERIFY(widest(drawn + 1) > width);
    }

    // Drawn whole: ink on both sides, inside the label, and the text spans most
    // of the cell when it had to shrink.
    const auto [left, right] = inkColumns(renderAlone(&label), 0xFF000000);
    // A label without ink gives -1 and fails here too. Together with the next check this keeps the
    // first and last columns free, so no glyph is cut at the border.
    QVERIFY(left > 0);
    QVERIFY(right < width - 1);
    // For a width of 300 the ink must span more than 225 px, which catches text that was shrunk
    // much too far.
    if (shrinks)
        QVERIFY2(right - left > width * 3 / 4,
                 qPrintable(QString("ink %1..%2").arg(left).arg(right)));
}

void TestShapes::smallestSizeCutsInsteadOfShrinking_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ownSize");
    QTest::addColumn<int>("drawn");  // 0: as far as it shrinks without a smallest size
    QTest::addColumn<bool>("cut");

    const QString club = QStringLiteral("上海浦东新区乒乓球俱乐部");
    QTest::newRow("fits at its size: untouched") << "Ma" << 40 << 40 << false;
    QTest::newRow("shrinks, still above the smallest: whole")
        << "Borussia Düsseldorf" << 40 << 0 << false;
    // The 24 characters would have about 6 px each in a width of 150, which is below the smallest
    // size of 10.
    QTest::newRow("would need less than the smallest: cut at it")
        << club + club << 40 << 10 << true;
    // The smallest size never enlarges text: 8 stays 8. At about 8 px each, 24 characters need
    // some 192 px, so the text is still cut.
    QTest::newRow("own size below the smallest: cut at its own size")
        << club + club << 8 << 8 << true;
}

void TestShapes::smallestSizeCutsInsteadOfShrinking() {
    QFETCH(QString, text);
    QFETCH(int, ownSize);
    QFETCH(int, drawn);
    QFETCH(bool, cut);
    constexpr int Width = 150;
    QWidget window;
    auto* label = new TagLabel(text, 0, &window);
    label->setFontSize(ownSize);
    label->setGeometry(0, 0, Width, 60);
    // Read before a smallest size is set, this is how far the label shrinks when nothing stops it.
    // Rows with drawn 0 compare against it.
    const double unbounded = label->drawnFontSize();
    label->setSmallestSize(10);
    window.resize(Width, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (drawn == 0) {
        // How far the text shrinks depends on the fonts at hand, so the row first proves that it
        // lands between the smallest size and its own.
        QVERIFY2(unbounded > 10 && unbounded < ownSize, "the row does not shrink above 10");
        QCOMPARE(label->drawnFontSize(), unbounded);
    } else {
        QCOMPARE(label->drawnFontSize(), double(drawn));
    }
    const QString shown = label->shownText();
    if (cut) {
        // U+2026 is the ellipsis, a single character. Without it the shown text must be the
        // beginning of the full one, so the cut is made at the end.
        QVERIFY2(shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1)),
                 qPrintable(shown));
        QFont f = label->font();
        f.setPixelSize(int(label->drawnFontSize()));
        // The ellipsis counts towards the width: the cut text has to fit with it, at the size it
        // is drawn in.
        QVERIFY(QFontMetrics(f).horizontalAdvance(shown) <= Width);
    } else {
        QCOMPARE(shown, text);
    }

    // The whole text is the tooltip of a cut text only.
    QToolTip::hideText();
    // The help event is built by hand, so no hovering mouse and no tooltip delay are needed.
    QHelpEvent help(QEvent::ToolTip, label->rect().center(),
                    label->mapToGlobal(label->rect().center()));
    QApplication::sendEvent(label, &help);
    // Tooltip and cut go together both ways: a whole text must not open one.
    QCOMPARE(QToolTip::isVisible(), cut);
    if (cut)
        QCOMPARE(QToolTip::text(), text);
    // The tooltip is shared by the application, so it is closed before the next row starts.
    QToolTip::hideText();
}

QTEST_MAIN(TestShapes)
#include "tst_shapes.moc"

/*
 * Checks the list of named colours and the combo box built on it: the order and values of the
 * entries, selection by exact ARGB value, the width of the opened list and the pixels of the
 * swatches. The list from namedColors() serves as the reference, and the combo's rows are compared
 * with it index by index. Every test makes its own combo, so no selection carries over from one to
 * the next. Style and font belong to the whole application, and the one test that changes them
 * puts them back.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <algorithm>

#include "ui/toolkit/widgets/NamedColorComboBox.h"

using toolkit::NamedColor;
using toolkit::NamedColorComboBox;

// QtTest finds the tests through the meta-object and runs the private slots in turn. A slot ending
// in _data is not a test: it supplies the rows, and the slot with the same stem runs once per row.
class TestNamedColors : public QObject {
    Q_OBJECT
private slots:
    void listRunsAliceblueToYellowgreenThenNull();
    void comboShowsEveryEntryInOrder();
    void setColorSelectsFirstExactMatch_data();
    void setColorSelectsFirstExactMatch();
    void unknownColourKeepsSelection();
    void openListShowsEveryNameWhole_data();
    void openListShowsEveryNameWhole();
    void swatchIsFramed_data();
    void swatchIsFramed();
};

void TestNamedColors::listRunsAliceblueToYellowgreenThenNull() {
    const QList<NamedColor>& colors = NamedColorComboBox::namedColors();
    // 147 colours and the closing Null make 148, so Yellowgreen sits at index 146 and Null at 147.
    QCOMPARE(colors.size(), 148);
    QCOMPARE(colors.first().name, QString("Aliceblue"));
    QCOMPARE(colors.first().argb, 0xFFF0F8FFu);
    QCOMPARE(colors[colors.size() - 2].name, QString("Yellowgreen"));
    QCOMPARE(colors.last().name, QString("Null"));
    QCOMPARE(colors.last().argb, 0x00000000u);

    // Alphabetical up to Yellowgreen; Null is the only transparent entry.
    for (int i = 1; i < colors.size() - 1; ++i) {
        // The strict comparison rules out duplicate names as well as wrong order. The loop stops
        // at index 146, since "Null" after "Yellowgreen" would break the order and its alpha of 0
        // the next check.
        QVERIFY2(colors[i - 1].name < colors[i].name, qPrintable(colors[i].name));
        QVERIFY2(qAlpha(colors[i].argb) == 255, qPrintable(colors[i].name));
        QVERIFY(colors[i].name[0].isUpper());
    }
}

void TestNamedColors::comboShowsEveryEntryInOrder() {
    NamedColorComboBox combo;
    const QList<NamedColor>& colors = NamedColorComboBox::namedColors();
    QCOMPARE(combo.count(), colors.size());
    for (int i = 0; i < combo.count(); ++i) {
        QCOMPARE(combo.itemText(i), colors[i].name);
        QVERIFY(!combo.itemIcon(i).isNull());
    }
    // A new combo stands on row 0 without a call to setColor, and color() already reports that
    // entry's value.
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.color(), 0xFFF0F8FFu);
}

void TestNamedColors::setColorSelectsFirstExactMatch_data() {
    QTest::addColumn<uint>("argb");
    QTest::addColumn<QString>("selected");

    // Two names share one value here, so the search has to run from the front and stop at the
    // first hit.
    QTest::newRow("aqua precedes cyan") << 0xFF00FFFFu << "Aqua";
    QTest::newRow("fuchsia precedes magenta") << 0xFFFF00FFu << "Fuchsia";
    QTest::newRow("gray precedes grey") << 0xFF808080u << "Gray";
    QTest::newRow("white") << 0xFFFFFFFFu << "White";
    QTest::newRow("yellowgreen") << 0xFF9ACD32u << "Yellowgreen";
    // Null is the last row, so zero must be searched for like another colour and not be taken as
    // "nothing to select".
    QTest::newRow("fully transparent is Null") << 0x00000000u << "Null";
}

void TestNamedColors::setColorSelectsFirstExactMatch() {
    QFETCH(uint, argb);
    QFETCH(QString, selected);

    NamedColorComboBox combo;
    QVERIFY(combo.setColor(argb));
    QCOMPARE(combo.currentText(), selected);
    QCOMPARE(combo.color(), QRgb(argb));
}

void TestNamedColors::unknownColourKeepsSelection() {
    NamedColorComboBox combo;
    // The starting point is deliberately not row 0: a failed call that reset the combo to its
    // first entry would show up below.
    QVERIFY(combo.setColor(0xFF00FF7F));  // springgreen
    // Near misses: another alpha, one unit off, transparent but not zero.
    for (QRgb miss : {0x7F00FF7Fu, 0xFF00FF7Eu, 0x00FFFFFFu}) {
        QVERIFY(!combo.setColor(miss));
        QCOMPARE(combo.currentText(), QString("Springgreen"));
        QCOMPARE(combo.color(), 0xFF00FF7Fu);
    }
}

void TestNamedColors::openListShowsEveryNameWhole_data() {
    QTest::addColumn<QString>("style");
    // 0 keeps the application's font; a positive number becomes its pixel size.
    QTest::addColumn<int>("fontPixels");
    // Fusion widens a list to its names by itself; the Windows styles show a
    // plain list that keeps the width it is given.
    QTest::newRow("Fusion, the system's font") << "Fusion" << 0;
    QTest::newRow("Fusion, a larger font of 20 px") << "Fusion" << 20;
    QTest::newRow("Windows, the system's font") << "Windows" << 0;
    QTest::newRow("Windows, a larger font of 20 px") << "Windows" << 20;
}

void TestNamedColors::openListShowsEveryNameWhole() {
    QFETCH(QString, style);
    QFETCH(int, fontPixels);
    const QFont systemFont = QApplication::font();
    const QString systemStyle = QApplication::style()->name();
    // The guard runs on every way out, including the early return of a failed QVERIFY. It is
    // declared before the window, so the window is already gone when style and font change back.
    const auto restore = qScopeGuard([&] {
        QApplication::setStyle(systemStyle);
        QApplication::setFont(systemFont);
    });
    // The result is null for a style name Qt does not know, so such a row fails here instead of
    // testing some other style.
    QVERIFY(QApplication::setStyle(style) != nullptr);
    if (fontPixels > 0) {
        QFont larger = systemFont;
        larger.setPixelSize(fontPixels);
        QApplication::setFont(larger);
    }
    QWidget window;
    auto* combo = new NamedColorComboBox(&window);
    combo->setFixedWidth(110);  // the closed box's width in the settings dialog
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // Opening the popup may take a few turns of the event loop, so its visibility is polled.
    QTRY_VERIFY(list->isVisible());

    const QFontMetrics metrics(list->font());
    int widestName = 0;
    int widestRow = 0;
    for (int row = 0; row < combo->count(); ++row) {
        // Two widths are gathered: the bare text in the list's own font, and below it the whole
        // row as the view's size hint gives it.
        widestName = std::max(widestName, metrics.horizontalAdvance(combo->itemText(row)));
        widestRow =
            std::max(widestRow, list->sizeHintForIndex(list->model()->index(row, 0)).width());
    }
    // "Lightgoldenrodyellow" and every other name with its swatch fit the
    // list's rows.
    const int room = list->viewport()->width();
    // The viewport excludes the frame and a scroll bar beside it, so this is the room the rows
    // really have. The second condition counts name plus swatch on its own and still catches a
    // list sized from a row hint that is too small.
    QVERIFY2(room >= widestRow && room >= widestName + combo->iconSize().width(),
             qPrintable(QString("list %1, widest row %2, widest name %3")
                            .arg(room)
                            .arg(widestRow)
                            .arg(widestName)));
    combo->hidePopup();
    // Only the list may widen; the closed box keeps its fixed width.
    QCOMPARE(combo->width(), 110);
}

void TestNamedColors::swatchIsFramed_data() {
    QTest::addColumn<uint>("argb");
    QTest::newRow("White shows on the white list") << 0xFFFFFFFFu;
    QTest::newRow("Null shows as an empty frame") << 0x00000000u;
    QTest::newRow("Black keeps its colour inside the frame") << 0xFF000000u;
}

void TestNamedColors::swatchIsFramed() {
    QFETCH(uint, argb);
    NamedColorComboBox combo;
    QVERIFY(combo.setColor(argb));
    const QImage image = combo.itemIcon(combo.currentIndex())
                             .pixmap(combo.iconSize())
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), combo.iconSize());
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // Every edge pixel is opaque and unlike white; the inside is the colour.
    for (const QPoint edge : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom),
                              QPoint(right, bottom), QPoint(right / 2, 0), QPoint(0, bottom / 2)}) {
        const QRgb pixel = image.pixel(edge);
        // The mask drops the alpha, so the colour alone is compared with white: an opaque white
        // frame would vanish on a white list and fails here.
        QVERIFY2(qAlpha(pixel) == 255 && (pixel & 0xFFFFFF) != 0xFFFFFF,
                 qPrintable(QString::number(pixel, 16)));
    }
    // The centre must match exactly. For Null that is 0, so the frame has to stay unfilled.
    QCOMPARE(image.pixel(right / 2, bottom / 2), QRgb(argb));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it, or
// the program does not link.
QTEST_MAIN(TestNamedColors)
#include "tst_namedcolors.moc"

#include <QAbstractItemView>
#include <QTest>
#include <algorithm>

#include "ui/toolkit/widgets/NamedColorComboBox.h"

using toolkit::NamedColor;
using toolkit::NamedColorComboBox;

class TestNamedColors : public QObject {
    Q_OBJECT
private slots:
    void listRunsAliceblueToYellowgreenThenNull();
    void comboShowsEveryEntryInOrder();
    void setColorSelectsFirstExactMatch_data();
    void setColorSelectsFirstExactMatch();
    void unknownColourKeepsSelection();
    void openListShowsEveryNameWhole();
};

void TestNamedColors::listRunsAliceblueToYellowgreenThenNull() {
    const QList<NamedColor>& colors = NamedColorComboBox::namedColors();
    QCOMPARE(colors.size(), 148);
    QCOMPARE(colors.first().name, QString("Aliceblue"));
    QCOMPARE(colors.first().argb, 0xFFF0F8FFu);
    QCOMPARE(colors[colors.size() - 2].name, QString("Yellowgreen"));
    QCOMPARE(colors.last().name, QString("Null"));
    QCOMPARE(colors.last().argb, 0x00000000u);

    // Alphabetical up to Yellowgreen; Null is the only transparent entry.
    for (int i = 1; i < colors.size() - 1; ++i) {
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
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.color(), 0xFFF0F8FFu);
}

void TestNamedColors::setColorSelectsFirstExactMatch_data() {
    QTest::addColumn<uint>("argb");
    QTest::addColumn<QString>("selected");

    QTest::newRow("aqua precedes cyan") << 0xFF00FFFFu << "Aqua";
    QTest::newRow("fuchsia precedes magenta") << 0xFFFF00FFu << "Fuchsia";
    QTest::newRow("gray precedes grey") << 0xFF808080u << "Gray";
    QTest::newRow("white") << 0xFFFFFFFFu << "White";
    QTest::newRow("yellowgreen") << 0xFF9ACD32u << "Yellowgreen";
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
    QVERIFY(combo.setColor(0xFF00FF7F));  // springgreen
    // Near misses: another alpha, one unit off, transparent but not zero.
    for (QRgb miss : {0x7F00FF7Fu, 0xFF00FF7Eu, 0x00FFFFFFu}) {
        QVERIFY(!combo.setColor(miss));
        QCOMPARE(combo.currentText(), QString("Springgreen"));
        QCOMPARE(combo.color(), 0xFF00FF7Fu);
    }
}

void TestNamedColors::openListShowsEveryNameWhole() {
    QWidget window;
    auto* combo = new NamedColorComboBox(&window);
    combo->setFixedWidth(110);  // the closed box's width in the settings dialog
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());

    int widest = 0;
    for (int row = 0; row < combo->count(); ++row)
        widest = std::max(widest, list->sizeHintForIndex(list->model()->index(row, 0)).width());
    // "Yellowgreen" and every other name with its swatch fit the list's rows.
    QVERIFY2(
        list->viewport()->width() >= widest,
        qPrintable(QString("list %1, widest entry %2").arg(list->viewport()->width()).arg(widest)));
    combo->hidePopup();
    QCOMPARE(combo->width(), 110);
}

QTEST_MAIN(TestNamedColors)
#include "tst_namedcolors.moc"

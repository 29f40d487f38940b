/*
 * Exercises a box that holds a whole number between 0 and the maximum passed to its constructor.
 * Content reaches it by setText followed by a loss of focus, by setValue, and by keys or an input
 * method. Text set by code stays as it is until focus leaves and is then turned into a number,
 * while typed text is filtered as it arrives. After each normalisation value() and text() are
 * checked together, so that the number and its display cannot drift apart.
 */
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QTest>

#include "ui/toolkit/widgets/NumberBox.h"

using toolkit::NumberBox;

class TestNumberBox : public QObject {
    Q_OBJECT
private slots:
    void normalisesOnFocusLoss_data();
    void normalisesOnFocusLoss();
    void setValueClamps_data();
    void setValueClamps();
    void typingKeepsOnlyDigitsAndSigns();
};

void TestNumberBox::normalisesOnFocusLoss_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");

    // The box holds 0..300 and showed 100 before the edit.
    QTest::newRow("number in range is kept") << "250" << 250;
    QTest::newRow("upper bound is kept") << "300" << 300;
    QTest::newRow("above maximum moves to maximum") << "350" << 300;
    // This number does not fit a 32-bit int. A plain int conversion would fail and give back 100
    // instead of the maximum.
    QTest::newRow("beyond int range moves to maximum") << "99999999999" << 300;
    QTest::newRow("negative moves to minimum") << "-5" << 0;
    QTest::newRow("plus sign is read") << "+42" << 42;
    QTest::newRow("leading zeros are dropped") << "007" << 7;
    QTest::newRow("surrounding blanks are ignored") << " 12 " << 12;
    QTest::newRow("fraction of one half rounds up") << "12.5" << 13;
    QTest::newRow("smaller fraction rounds down") << "12.4" << 12;
    // Empty and blank texts mean the minimum, while unreadable ones restore the old value, so the
    // two cases must be told apart.
    QTest::newRow("empty gives minimum") << "" << 0;
    QTest::newRow("blanks only give minimum") << "   " << 0;
    QTest::newRow("letters give back previous value") << "abc" << 100;
    QTest::newRow("lone sign gives back previous value") << "-" << 100;
    QTest::newRow("two signs give back previous value") << "+-3" << 100;
    QTest::newRow("digits then letters give back previous value") << "12a" << 100;
    // Pasted texts that a locale might read but are no plain number.
    QTest::newRow("grouped thousands give back previous value") << "1,000" << 100;
    // QString's conversion to double accepts "inf", and clamping the result would give 300, so it
    // has to be refused before that.
    QTest::newRow("infinity gives back previous value") << "inf" << 100;
}

void TestNumberBox::normalisesOnFocusLoss() {
    QFETCH(QString, typed);
    QFETCH(int, expected);

    NumberBox box(300);
    // This is the previous value that unreadable text brings back; the setText call that follows
    // must not replace it.
    box.setValue(100);
    box.setText(typed);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    // The event goes straight to the box, so neither a window nor real focus is needed, and its
    // handling is complete on return.
    QCoreApplication::sendEvent(&box, &focusOut);

    QCOMPARE(box.value(), expected);
    QCOMPARE(box.text(), QString::number(expected));
}

void TestNumberBox::setValueClamps_data() {
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside range") << 200 << 60 << 60;
    QTest::newRow("above maximum 200") << 200 << 201 << 200;
    QTest::newRow("above default maximum 100") << 100 << 150 << 100;
    QTest::newRow("below minimum") << 150 << -1 << 0;
    QTest::newRow("int minimum") << 300 << std::numeric_limits<int>::min() << 0;
}

void TestNumberBox::setValueClamps() {
    QFETCH(int, maximum);
    QFETCH(int, set);
    QFETCH(int, expected);

    NumberBox box(maximum);
    box.setValue(set);
    QCOMPARE(box.value(), expected);
    QCOMPARE(box.text(), QString::number(expected));
}

void TestNumberBox::typingKeepsOnlyDigitsAndSigns() {
    NumberBox box(300);
    box.clear();
    // Unwanted keys are dropped one at a time and the others stay in order. The position of a sign
    // is not judged here: "1+2-9" is no number, yet it stands while typing goes on.
    QTest::keyClicks(&box, "a1 b+2.-x9,");
    QCOMPARE(box.text(), QString("1+2-9"));

    // Editing keys still work.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QString("1+2-"));

    // Text committed by an input method is filtered the same way; full-width
    // digits are not the digits a number box holds.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("3a４-"));
    // From the committed text only "3" and "-" are appended; one bad character does not discard
    // the whole commit.
    QCoreApplication::sendEvent(&box, &commit);
    QCOMPARE(box.text(), QString("1+2-3-"));
}

QTEST_MAIN(TestNumberBox)
#include "tst_numberbox.moc"

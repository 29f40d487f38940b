#include <QFontMetrics>
#include <QLibraryInfo>
#include <QTest>
#include <QWidget>

#include "support/ModalAnswer.h"
#include "ui/toolkit/services/MessageBoxes.h"
#include "ui/toolkit/services/ProductName.h"
#include "ui/toolkit/services/QtTranslations.h"

using toolkit::confirmWarning;
using toolkit::loadQtTranslations;
using toolkit::productName;
using toolkit::showErrorBox;
using toolkit::showInfoBox;

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void confirmWarningAnswers_data();
    void confirmWarningAnswers();
    void singleButtonBoxes_data();
    void singleButtonBoxes();
    void qtButtonsInChineseOnAnEnglishSystem();
};

void TestDialogs::confirmWarningAnswers_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("confirmed");

    QTest::newRow("OK confirms") << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel declines") << int(QMessageBox::Cancel) << false;
    // NoButton makes the scripted answer close the box instead of pressing a button, as the
    // window's close button would.
    QTest::newRow("closing the box declines") << int(QMessageBox::NoButton) << false;
}

void TestDialogs::confirmWarningAnswers() {
    QFETCH(int, button);
    QFETCH(bool, confirmed);

    QWidget window;
    window.show();
    // Must come before confirmWarning: the answer runs from a timer inside the box's event loop,
    // and nothing after the call runs until the box is gone.
    const auto seen = answerNextModal(QMessageBox::StandardButton(button));
    QCOMPARE(confirmWarning(&window, "确认重置?"), confirmed);

    // The return value is not enough: with no Cancel button the helper would close the box, which
    // also declines, but would leave `answered` false.
    QVERIFY(seen->answered);
    QCOMPARE(seen->text, QString("确认重置?"));
    QCOMPARE(seen->icon, QMessageBox::Warning);
    QCOMPARE(seen->buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // The default button is the one Enter presses, so Enter confirms.
    QCOMPARE(seen->defaultButton, QMessageBox::Ok);
}

void TestDialogs::singleButtonBoxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("icon");

    QTest::newRow("error box is critical") << true << int(QMessageBox::Critical);
    QTest::newRow("info box is information") << false << int(QMessageBox::Information);
}

void TestDialogs::singleButtonBoxes() {
    QFETCH(bool, error);
    QFETCH(int, icon);

    QWidget window;
    window.show();
    const auto seen = answerNextModal(QMessageBox::Ok);
    if (error)
        showErrorBox(&window, "无法创建文件");
    else
        showInfoBox(&window, "已复制");

    QVERIFY(seen->answered);
    QCOMPARE(seen->text, QString(error ? "无法创建文件" : "已复制"));
    QCOMPARE(int(seen->icon), icon);
    QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The box is titled with the program's name and is wide enough for it:
    // an untitled box is as narrow as its short text, and the system's title
    // bar, showing the file name instead, cuts it.
    QCOMPARE(seen->title, productName());
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    QVERIFY2(seen->width >= titleFont.horizontalAdvance(seen->title),
             qPrintable(QStringLiteral("box %1 px wide, its title %2 px")
                            .arg(seen->width)
                            .arg(titleFont.horizontalAdvance(seen->title))));
}

void TestDialogs::qtButtonsInChineseOnAnEnglishSystem() {
    // Qt's translations folder points nowhere in this test (its qt.conf),
    // as on a Windows PC: the Chinese texts come from the program itself,
    // also where the system's language is English (a PC in code page 1252).
    QVERIFY(
        QLibraryInfo::path(QLibraryInfo::TranslationsPath).endsWith("nonexistent-qt-translations"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(loadQtTranslations());
    QWidget window;
    window.show();
    QStringList buttons;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons.append(button->text().remove(QLatin1Char('&')));
        box->button(QMessageBox::Cancel)->click();
    });
    QVERIFY(!confirmWarning(&window, QStringLiteral("您确认退出吗？")));
    QVERIFY(buttons.contains(QStringLiteral("确定")));
    QVERIFY(buttons.contains(QStringLiteral("取消")));
    // The program's own text is not translated.
    QCOMPARE(text, QStringLiteral("您确认退出吗？"));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"

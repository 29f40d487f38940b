// What the settings dialog's OK applies to the board and its strip, and a
// failed save: the dialog stays open, the board unchanged, and nothing of
// it reaches the file through a later flush.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <numeric>

#include "SettingsFixture.h"
#include "config/IniFile.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/Child.h"
#include "support/ModalAnswer.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/ChoiceGroup.h"
#include "ui/toolkit/widgets/NamedColorComboBox.h"
#include "ui/toolkit/widgets/NumberBox.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

using toolkit::NamedColorComboBox;
using toolkit::NumberBox;

class TestSettingsApplying : public QObject, private SettingsFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void failedSaveKeepsDialogOpenAndBoardUnchanged();
    void failedSaveLeavesNothingForALaterFlush();
    void okShowsOnBoardAndStrip();
};

void TestSettingsApplying::okShowsOnBoardAndStrip() {
    // Best of seven with game 1 won by A, 11-5.
    open({"mode=2", "cur_Game=2", "Score_Game1A=11", "Score_Game1B=5"});
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 7);
    parts::Action_set(m_board)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));

    // Best of three, a name of nine characters (long names), an orange win
    // colour and a blue window.
    child<QComboBox>(m_dialog, "cbb_mode")->setCurrentIndex(0);
    child<QLineEdit>(m_dialog, "name1")->setText("Alexander");
    child<NamedColorComboBox>(m_dialog, "Color_win")->setColor(0xFFFFA500);
    child<NamedColorComboBox>(m_dialog, "color_back")->setColor(0xFF0000FF);
    QTest::mouseClick(parts::btn_ok(m_dialog), Qt::LeftButton);

    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 3);
    QCOMPARE(parts::p1(m_board)->text(), QString("Alexander"));
    QCOMPARE(parts::P11(m_board)->text(), QString("Alexander"));
    // The strip fits three games and long names: 20.2, 22, 0.4, 9, then a
    // gap and a cell per game up to game 3, nothing after, 20.2.
    const double expected[19] = {20.2, 22, 0.4, 9, 0.4, 9, 0.4, 9, 0.4, 9,
                                 0,    0,  0,   0, 0,   0, 0,   0, 20.2};
    for (int column = 0; column < 19; ++column) {
        QVERIFY2(qFuzzyCompare(1 + parts::g_bottomLayout(m_board)->columnWeight(column),
                               1 + expected[column]),
                 qPrintable(QString("column %1").arg(column)));
    }
    QVERIFY(!parts::headers(m_board)[2]->isHidden());
    QVERIFY(parts::headers(m_board)[3]->isHidden());
    // The finished game is redrawn in the new colours: winner orange, the
    // loser's cell in the new window colour.
    QVERIFY(!parts::cellsA(m_board)[0]->isHidden());
    QCOMPARE(parts::cellsA(m_board)[0]->fill(), QRgb(0xFFFFA500));
    QCOMPARE(parts::cellsB(m_board)[0]->fill(), QRgb(0xFF0000FF));
    QCOMPARE(parts::labelsA(m_board)[0]->text(), QString("11"));
    QVERIFY(fileText().contains("\r\nname1=Alexander\r\n"));
}

void TestSettingsApplying::failedSaveKeepsDialogOpenAndBoardUnchanged() {
    open();
    m_dialog->show();
    // A file standing where the Documents folder should be: nothing can be
    // saved there.
    m_home->blockDocuments();

    const auto seen = answerNextModal(QMessageBox::Ok);
    m_dialog->btn_okClick();
    QVERIFY(seen->answered);
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QVERIFY2(seen->text.contains("config.ini"), qPrintable(seen->text));

    QVERIFY(m_dialog->isVisible());
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 7);  // not applied
    QCOMPARE(BoardProbe::winColor(*m_board), QRgb(0xFF008000));
    // Nothing of the failed OK stays in the store; the dialog keeps it.
    QCOMPARE(BoardProbe::store(*m_board).ReadInteger("SYS", "mode", -1), -1);
    QCOMPARE(child<QComboBox>(m_dialog, "cbb_mode")->currentIndex(), 1);

    m_home->unblockDocuments();
    m_dialog->btn_okClick();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 5);
    QVERIFY(fileText().startsWith("[SYS]\r\nfqqat1=1\r\n"));
}

void TestSettingsApplying::failedSaveLeavesNothingForALaterFlush() {
    open({"name1=Alice", "Term1=North"});
    m_dialog->show();
    m_home->blockDocuments();

    // A game whose save failed too: its keys wait in memory for a flush.
    for (int point = 0; point < 11; ++point) {
        parts::Act_A_inc(m_board)->trigger();
    }
    const auto gameSeen = answerNextModal(QMessageBox::Ok);
    parts::Action_NextJu(m_board)->trigger();
    QVERIFY(gameSeen->answered);
    QCOMPARE(parts::frm_timer(m_board), nullptr);  // the failed save opened no rest

    child<QLineEdit>(m_dialog, "name1")->setText("Zed");
    const auto seen = answerNextModal(QMessageBox::Ok);
    QTest::mouseClick(parts::btn_ok(m_dialog), Qt::LeftButton);
    QVERIFY(seen->answered);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(child<QLineEdit>(m_dialog, "name1")->text(), QString("Zed"));
    QCOMPARE(parts::p1(m_board)->text(), QString("Alice"));

    // The folder comes back and side A takes its time-out: that flush writes
    // the game and the time-out, and nothing the failed OK wrote.
    m_home->unblockDocuments();
    QVERIFY(QDir().mkpath(m_home->documents()));
    QTest::mouseClick(parts::T1(m_board), Qt::LeftButton);
    const QString text = fileText();
    QVERIFY2(!text.contains("Zed"), qPrintable(text));
    QVERIFY2(text.startsWith("[SYS]\r\nname1=Alice\r\nTerm1=North\r\ncur_Game=2\r\n"),
             qPrintable(text));
    QVERIFY2(text.endsWith("Score_Game7B=0\r\nPause1=1\r\n\r\n"), qPrintable(text));
    QVERIFY(!text.contains("mode="));
    QVERIFY(!text.contains("fqqat1"));
}

QTEST_MAIN(TestSettingsApplying)
#include "tst_settings_applying.moc"

// What the settings dialog's OK writes, key by key and in its order, and
// that Cancel, close and Esc write nothing; the dialog alone signals only a
// saved OK.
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

namespace {

// Every key OK writes, in its order, with values unlike any default. The
// colours are named ones, so the drop-downs can show them.
QStringList distinctSettings() {
    // The file holds a colour as a signed 32-bit decimal, so the cast matters: 0xFF0000FF becomes
    // -16776961, where the unsigned value would print as 4278190335.
    auto color = [](QRgb argb) { return QString::number(qint32(argb)); };
    // The order counts, because the result is compared as one text with the written file. The
    // percentages add up to 100, as the defaults do: 10 + 20 + 60 + 10.
    return {
        "fqqat1=0",
        "name1=王一",
        "name2=Bo",
        "Term1=东队",
        "Term2=West",
        "MatchName=Cup 2",
        "mode=0",
        "Color=" + color(0xFF0000FF),         // blue
        "Color_Font=" + color(0xFFFF0000),    // red
        "Color_B_J=" + color(0xFF000080),     // navy
        "Color_Win=" + color(0xFFFFA500),     // orange
        "Color_fqq=" + color(0xFF800080),     // purple
        "Color_Line=" + color(0xFF008080),    // teal
        "Color_L=" + color(0xFFC0C0C0),       // silver
        "Color_Score=" + color(0xFF800000),   // maroon
        "Color_BJ=" + color(0xFF808000),      // olive
        "Color_Person=" + color(0xFF00FF00),  // lime
        "Color_Term=" + color(0xFFFFD700),    // gold
        "PauseSeconds=30",
        "RestSeconds=90",
        "Size_person=51",
        "Size_BJ=52",
        "Size_Score=120",
        "Size_Bottom=17",
        "Size_Term=46",
        "Size_T=53",
        "Size_Timer=81",
        "percent1=10",
        "percent2=20",
        "percent3=60",
        "percent4=10",
    };
}

// The file as the program writes it: header, entries, an empty line.
QString fileOf(const QStringList& lines) {
    // join() puts CRLF between entries, so the first CRLF after it ends the last entry and the
    // second makes the empty line. An entry thus has CRLF on both sides, which the contains()
    // checks below use to match a whole line.
    return "[SYS]\r\n" + lines.join("\r\n") + "\r\n\r\n";
}

}  // namespace

// QObject stands first among the bases, as moc requires. The fixture is inherited privately and
// supplies the members the tests share, such as m_board and m_dialog.
class TestSettingsWriting : public QObject, private SettingsFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function and again around each data row,
    // so a row never sees the edits or the file of the one before.
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void okWithoutChangeWritesAllKeysInOrder();
    void okRoundTripsEveryKey();
    void okNormalisesBoxesBeingEdited();
    void cancelAndCloseKeepEditsAndWriteNothing();
    void escIsCancel_data();
    void escIsCancel();
    void dialogAloneSignalsOnlyASavedOk();
};

void TestSettingsWriting::okWithoutChangeWritesAllKeysInOrder() {
    open();
    m_dialog->show();
    QTest::mouseClick(parts::btn_ok(m_dialog), Qt::LeftButton);

    // No settings were passed to open(), so these are the defaults. Colours are signed ARGB: -1 is
    // opaque white, -16777216 opaque black, and -6632142 is 0xFF9ACD32, the colour checked on the
    // board below.
    const QStringList expected{
        "fqqat1=1",
        "name1=选手1",
        "name2=选手2",
        "Term1=参赛队1",
        "Term2=参赛队2",
        "MatchName=比赛名称",
        "mode=1",
        "Color=-1",
        "Color_Font=-16777216",
        "Color_B_J=-16711681",
        "Color_Win=-6632142",
        "Color_fqq=-256",
        "Color_Line=-16711681",
        "Color_L=-16711681",
        "Color_Score=-16777216",
        "Color_BJ=-16777216",
        "Color_Person=-16777216",
        "Color_Term=-16777216",
        "PauseSeconds=60",
        "RestSeconds=60",
        "Size_person=50",
        "Size_BJ=50",
        "Size_Score=100",
        "Size_Bottom=16",
        "Size_Term=45",
        "Size_T=50",
        "Size_Timer=80",
        "percent1=15",
        "percent2=15",
        "percent3=55",
        "percent4=15",
    };
    // Guards the list itself: a key dropped here by mistake is reported as a wrong count before
    // the long text comparison.
    QCOMPARE(expected.size(), 31);
    QCOMPARE(fileText(), fileOf(expected));

    QVERIFY(!m_dialog->isVisible());
    // Applied at once: five games now, and the dialog's winner colour.
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 5);
    QCOMPARE(BoardProbe::winColor(*m_board), QRgb(0xFF9ACD32));
}

void TestSettingsWriting::okRoundTripsEveryKey() {
    const QStringList settings = distinctSettings();
    open(settings);

    // The index is not the stored number: fqqat1=0 shows as index 1.
    QCOMPARE(child<toolkit::ChoiceGroup>(m_dialog, "rbg_fqq")->selectedIndex(), 1);
    QCOMPARE(child<QLineEdit>(m_dialog, "name1")->text(), QString("王一"));
    QCOMPARE(child<QLineEdit>(m_dialog, "term1")->text(), QString("东队"));
    QCOMPARE(child<QComboBox>(m_dialog, "cbb_mode")->currentIndex(), 0);
    QCOMPARE(child<NumberBox>(m_dialog, "nb_pause")->value(), 30);  // through the board's memory
    QCOMPARE(child<NamedColorComboBox>(m_dialog, "Color_L")->currentText(), QString("Silver"));

    // The slot is called directly, without showing the dialog. Comparing the whole file with the
    // list it was loaded from catches a key that is lost, moved, added or changed on the way
    // through a control.
    m_dialog->btn_okClick();
    QCOMPARE(fileText(), fileOf(settings));
    // The number of games follows from the mode as 2 * mode + 3: 0 gives 3 here, and the other
    // tests see 1 give 5 and 2 give 7.
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 3);
    QCOMPARE(BoardProbe::restSeconds(*m_board), 90);
}

void TestSettingsWriting::okNormalisesBoxesBeingEdited() {
    open();
    m_dialog->show();
    m_dialog->activateWindow();
    // Four kinds of unfinished text: a fraction is rounded, an empty box counts as 0, a lone minus
    // sign falls back to the earlier value, and 301 is cut to the limit of 300.
    child<NumberBox>(m_dialog, "Size_T")->setText("12.6");
    child<NumberBox>(m_dialog, "Size_person")->setText("");
    child<NumberBox>(m_dialog, "percent1")->setText("-");
    child<NumberBox>(m_dialog, "Size_Score")->setText("301");
    // One of the edited boxes holds the focus when OK is clicked and the other three do not, so
    // both situations are covered.
    child<NumberBox>(m_dialog, "Size_T")->setFocus();
    QTest::mouseClick(parts::btn_ok(m_dialog), Qt::LeftButton);

    const QString text = fileText();
    QVERIFY(text.contains("\r\nSize_T=13\r\n"));
    QVERIFY(text.contains("\r\nSize_person=0\r\n"));
    QVERIFY(text.contains("\r\npercent1=15\r\n"));  // the value it had
    QVERIFY(text.contains("\r\nSize_Score=300\r\n"));
    // OK corrects the text in the box as well as the value in the file.
    QCOMPARE(child<NumberBox>(m_dialog, "Size_T")->text(), QString("13"));
}

void TestSettingsWriting::cancelAndCloseKeepEditsAndWriteNothing() {
    open();
    // QPointer turns null when its object is destroyed, which lets the test below tell a hidden
    // dialog from a deleted one.
    QPointer<Tfrm_set> dialog = m_dialog;
    dialog->show();
    child<QLineEdit>(dialog, "name1")->setText("张三");
    child<NumberBox>(dialog, "Size_Score")->setValue(120);
    child<QComboBox>(dialog, "cbb_mode")->setCurrentIndex(2);
    child<NamedColorComboBox>(dialog, "Color_win")->setColor(0xFFFF0000);

    QTest::mouseClick(parts::btn_back(dialog), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!QFile::exists(configPath()));
    // ReadString returns its last argument for a missing key, so "none" shows that the edit did
    // not reach the store in memory either.
    QCOMPARE(BoardProbe::store(*m_board).ReadString("SYS", "name1", "none"), QString("none"));

    // Shown again, as the board's command does: the edits are still there.
    dialog->show();
    QVERIFY(dialog->close());
    QVERIFY(!dialog.isNull());  // hidden, not destroyed
    QVERIFY(!dialog->isVisible());
    QVERIFY(!QFile::exists(configPath()));

    dialog->show();
    QCOMPARE(child<QLineEdit>(dialog, "name1")->text(), QString("张三"));
    QCOMPARE(child<NumberBox>(dialog, "Size_Score")->value(), 120);
    QCOMPARE(child<QComboBox>(dialog, "cbb_mode")->currentIndex(), 2);
    QCOMPARE(child<NamedColorComboBox>(dialog, "Color_win")->currentText(), QString("Red"));

    // OK now writes the edits that survived both closings. Red, 0xFFFF0000, is stored as -65536.
    dialog->btn_okClick();
    const QString text = fileText();
    QVERIFY(text.contains("\r\nname1=张三\r\n"));
    QVERIFY(text.contains("\r\nSize_Score=120\r\n"));
    QVERIFY(text.contains("\r\nColor_Win=-65536\r\n"));
    QCOMPARE(BoardProbe::match(*m_board).GamesInMatch(), 7);
    QCOMPARE(BoardProbe::winColor(*m_board), QRgb(0xFFFF0000));
}

void TestSettingsWriting::escIsCancel_data() {
    // The rows hold object names, by which the test looks the controls up.
    QTest::addColumn<QString>("focus");  // the control Esc is typed into
    QTest::newRow("a text box") << "name1";
    QTest::newRow("a number box") << "Size_Score";
    QTest::newRow("a drop-down") << "cbb_mode";
    QTest::newRow("the OK button") << "btn_ok";
}

void TestSettingsWriting::escIsCancel() {
    // Whichever control has the keyboard, Esc hides the dialog and saves
    // nothing: no file, nothing in memory, nothing applied to the board.
    QFETCH(QString, focus);
    open();
    m_dialog->show();
    // Qt reports a focus widget only while one of its windows is active, so the wait for the focus
    // below depends on this one.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    // The edits differ from the defaults, so a save that should not happen would show in the file,
    // the store and the name on the board.
    child<QLineEdit>(m_dialog, "name1")->setText("张三");
    child<NumberBox>(m_dialog, "Size_Score")->setValue(120);
    int saved = 0;
    connect(m_dialog, &Tfrm_set::settingsSaved, this, [&] { ++saved; });
    QWidget* target = child<QWidget>(m_dialog, qPrintable(focus));
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(saved, 0);
    QVERIFY(!QFile::exists(configPath()));
    QCOMPARE(BoardProbe::store(*m_board).ReadString("SYS", "name1", "none"), QString("none"));
    QCOMPARE(parts::p1(m_board)->text(), QString("选手1"));
}

void TestSettingsWriting::dialogAloneSignalsOnlyASavedOk() {
    // The dialog needs no board: a store, the lengths it shows, an owner.
    QFile seed(configPath());
    // The seed is written and closed before the store is made, so that no text is still in QFile's
    // buffer when the store reads it.
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write("[SYS]\r\nname1=Ann\r\n");
    seed.close();
    config::IniFile store(configPath());
    // Declared before the dialog, so destroyed after it: the dialog leaves its parent first. In
    // the other order the owner would delete a child that lives on the stack.
    QWidget owner;
    // The seed has no PauseSeconds or RestSeconds, so the 45 and 75 shown below can come only from
    // these arguments.
    Tfrm_set dialog(store, 45, 75, &owner);
    QCOMPARE(child<QLineEdit>(&dialog, "name1")->text(), QString("Ann"));
    QCOMPARE(child<NumberBox>(&dialog, "nb_pause")->value(), 45);
    QCOMPARE(child<NumberBox>(&dialog, "nb_rest")->value(), 75);
    int saved = 0;
    connect(&dialog, &Tfrm_set::settingsSaved, this, [&] {
        ++saved;
        QVERIFY(!dialog.isVisible());  // hidden before the board applies
    });

    dialog.show();
    m_home->blockDocuments();
    // Must be set up before OK, because the error box is modal and btn_okClick() does not return
    // until it is answered.
    const auto seen = answerNextModal(QMessageBox::Ok);
    dialog.btn_okClick();
    QVERIFY(seen->answered);
    QCOMPARE(saved, 0);
    QVERIFY(dialog.isVisible());

    m_home->unblockDocuments();
    // The folder has to exist again before the second OK, which is expected to save.
    QVERIFY(QDir().mkpath(m_home->documents()));
    dialog.btn_okClick();
    QCOMPARE(saved, 1);
    // The default of -1 would give away a missing key. The lengths passed to the constructor are
    // now stored, though the seed file lacked them.
    QCOMPARE(store.ReadInteger("SYS", "PauseSeconds", -1), 45);
    QCOMPARE(store.ReadInteger("SYS", "RestSeconds", -1), 75);
    QVERIFY(fileText().contains("\r\nname1=Ann\r\n"));
}

QTEST_MAIN(TestSettingsWriting)
#include "tst_settings_writing.moc"

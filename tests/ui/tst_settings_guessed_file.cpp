// The settings dialog's OK on a file whose names were read without a mark:
// names the file's own encoding holds are kept byte for byte, and a save
// that would have to write them in another encoding asks first.
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "support/BoardHome.h"
#include "support/BoardProbe.h"
#include "support/Child.h"
#include "support/ModalAnswer.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"

class TestSettingsGuessedFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void notepadFileSavesWithoutAsking();
    void guessedNamesAskBeforeTheEncodingChanges();

private:
    void open(const QByteArray& file);
    void typeMatchName(const QString& name);

    std::unique_ptr<BoardHome> m_home;
    std::unique_ptr<Tfrmmain> m_board;
    Tfrm_set* m_dialog = nullptr;
};

void TestSettingsGuessedFile::init() {
    m_home = std::make_unique<BoardHome>();
}

void TestSettingsGuessedFile::cleanup() {
    m_board.reset();
    m_dialog = nullptr;
    m_home.reset();
}

void TestSettingsGuessedFile::open(const QByteArray& file) {
    QFile out(m_home->configPath());
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(file), file.size());
    out.close();
    m_board = openBoard();
    m_dialog = BoardProbe::settingsDialog(*m_board);
    m_dialog->show();
}

void TestSettingsGuessedFile::typeMatchName(const QString& name) {
    auto* edit = child<QLineEdit>(m_dialog, "MatchName");
    QVERIFY(edit);
    edit->setText(name);
}

void TestSettingsGuessedFile::notepadFileSavesWithoutAsking() {
    open(
        u"[SYS]\r\nname1=张三丰\r\nname2=李小龙\r\nTerm1=北京队\r\nTerm2=上海队\r\n"
        u"MatchName=决赛\r\nmode=2\r\n"_qs.toUtf8());
    QCOMPARE(child<QLineEdit>(m_dialog, "name1")->text(), u"张三丰"_qs);
    typeMatchName(u"王者"_qs);
    const ModalCloser boxes(QMessageBox::Ok);
    m_dialog->btn_okClick();
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!m_dialog->isVisible());
    const QByteArray written = m_home->bytes();
    QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(written);
    for (const QString& line :
         {u"name1=张三丰\r\n"_qs, u"Term2=上海队\r\n"_qs, u"MatchName=王者\r\n"_qs})
        QVERIFY2(text.contains(line), qPrintable(text));
}

void TestSettingsGuessedFile::guessedNamesAskBeforeTheEncodingChanges() {
    // UTF-8 with one stray byte: only a code page that takes any bytes reads
    // it, so 张三 shows as mojibake, which the operator may not notice.
    const QByteArray file = "[SYS]\r\nname1=\xE5\xBC\xA0\xE4\xB8\x89\r\nname2=\xFF\r\n";
    open(file);
    const QString misread = child<QLineEdit>(m_dialog, "name1")->text();
    QVERIFY(misread != u"张三"_qs);
    typeMatchName(u"王者🏓"_qs);

    // Cancel: nothing written, nothing applied, the dialog keeps the edit.
    auto seen = answerNextModal(QMessageBox::Cancel);
    m_dialog->btn_okClick();
    QVERIFY(seen->answered);
    QCOMPARE(seen->icon, QMessageBox::Warning);
    QVERIFY2(seen->text.contains(u"推测"_qs), qPrintable(seen->text));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_home->bytes(), file);
    QCOMPARE(BoardProbe::store(*m_board).ReadString("SYS", "MatchName", "-"), u"-"_qs);
    QCOMPARE(child<QLineEdit>(m_dialog, "MatchName")->text(), u"王者🏓"_qs);

    // OK: saved, the names kept as they read.
    seen = answerNextModal(QMessageBox::Ok);
    m_dialog->btn_okClick();
    QVERIFY(seen->answered);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(m_home->bytes().startsWith("\xEF\xBB\xBF[SYS]\r\n"));
    const config::IniFile restarted(m_home->configPath());
    QCOMPARE(restarted.ReadString("SYS", "name1", "?"), misread);
    QCOMPARE(restarted.ReadString("SYS", "MatchName", "?"), u"王者🏓"_qs);
}

QTEST_MAIN(TestSettingsGuessedFile)
#include "tst_settings_guessed_file.moc"

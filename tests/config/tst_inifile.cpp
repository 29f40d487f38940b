// Loading, reading, writing and the text a flush produces.
#include <QTemporaryDir>
#include <QTest>

#include "IniTestFiles.h"
#include "config/IniFile.h"
#include "support/Files.h"

using config::IniFile;

// Checks an INI store from end to end: raw bytes go to a scratch file, an IniFile loads them, and
// the tests look at what its readers return or at the exact bytes flush leaves on disk. The rows
// pin down the parsing rules, the fallback to a default, the case-blind matching of names and the
// layout of the output. The tests share one path inside a temporary folder that is renewed before
// each run, so no test sees another's file. Paired slots work together: the one ending in _data
// supplies the rows, and its partner fetches them by column name.
class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void loadThenFlush_data();
    void loadThenFlush();
    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void write_data();
    void write();
    void newFileAfterFirstTimeOut();
    void readingNeverAddsAKey();
    void matchByLocaleUpperCase_data();
    void matchByLocaleUpperCase();
    void manySectionsLoad();

private:
    // Puts the bytes at m_path and hands the path back, so a test can fill the file and construct
    // an IniFile in one expression.
    QString loaded(const QByteArray& bytes);
    // Owns the folder on disk; replacing or destroying it removes the folder with everything in
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Every read test looks at this one file; its name is in the system's code page.
static QByteArray readFile() {
    return "[SYS]\r\n"
           "mode=0x2\r\n"
           "dollar=$2\r\n"
           "letter=2a\r\n"
           "empty=\r\n"
           "bare line\r\n"
           "black=-16777216\r\n"
           "unsignedBlack=4278190080\r\n"
           "FQQAT1=0\r\n"
           "dup=1\r\n"
           "DUP=2\r\n"
           "word=true\r\n"
           "two=2\r\n"
           "name1=" +
           initest::systemBytes(u"选手"_qs) +
           "\r\n"
           "[SYS]\r\n"
           "hidden=9\r\n";
}

void TestIniFile::init() {
    // Runs before every test function and again before every data row, so each starts with an
    // empty folder and no config.ini.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("config.ini");
}

QString TestIniFile::loaded(const QByteArray& bytes) {
    // QVERIFY leaves its function with a bare return, which a function returning QString can't do,
    // so a failed write aborts the whole run instead.
    if (!writeAll(m_path, bytes))
        qFatal("cannot write %s", qPrintable(m_path));
    return m_path;
}

void TestIniFile::loadThenFlush_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("flushed");
    QTest::newRow("empty file stays empty") << QByteArray("") << QByteArray("");
    // The second header matches the first apart from case, so its whole body goes: mode=2 doesn't
    // replace mode=1, and name1 is lost although the first section has no such key.
    QTest::newRow("comment and repeated section dropped")
        << QByteArray("; note\r\n[SYS]\r\nmode=1\r\n[sys]\r\nmode=2\r\nname1=x\r\n")
        << QByteArray("[SYS]\r\nmode=1\r\n\r\n");
    QTest::newRow("lines before any section dropped")
        << QByteArray("orphan=1\r\nalso orphan\r\n[SYS]\r\na=1")
        << QByteArray("[SYS]\r\na=1\r\n\r\n");
    // Blank lines vanish as well; the only one in the output is the one flush puts after each
    // section.
    QTest::newRow("lone LF and lone CR end lines")
        << QByteArray("[SYS]\na=1\rb=2\r\n\r\n\nc=3")
        << QByteArray("[SYS]\r\na=1\r\nb=2\r\nc=3\r\n\r\n");
    // The 0x7F byte isn't trimmed, so it shields the blank before it, while the blank after it
    // goes.
    QTest::newRow("blanks and controls trimmed around line, name, key and value")
        << QByteArray("\t [ SYS\x01 ] \x01\r\n \x1f key \t= \t value \x7f \r\n")
        << QByteArray("[SYS]\r\nkey=value \x7f\r\n\r\n");
    QTest::newRow("blanks inside key and value kept")
        << QByteArray("[SYS]\r\nmy key = my value\r\n")
        << QByteArray("[SYS]\r\nmy key=my value\r\n\r\n");
    // A lone [ or ] is no header, just a line without a value. Neither line is lost, and both are
    // written back without an added equals sign.
    QTest::newRow("value-less lines and duplicate keys kept in order")
        << QByteArray("[SYS]\r\njust text\r\na=1\r\nA=2\r\n[\r\n]\r\n")
        << QByteArray("[SYS]\r\njust text\r\na=1\r\nA=2\r\n[\r\n]\r\n\r\n");
    // The split is at the first equals sign: "a = =b=c" gives key "a" and value "=b=c", which are
    // joined again as "a==b=c".
    QTest::newRow("value keeps later equals signs")
        << QByteArray("[SYS]\r\na = =b=c\r\n") << QByteArray("[SYS]\r\na==b=c\r\n\r\n");
    // Skipping ends at the next new header: y=2 under [a] is dropped, then [B] is stored as usual.
    QTest::newRow("section after a repeated one is read again")
        << QByteArray("[A]\r\nx=1\r\n[a]\r\ny=2\r\n[B]\r\nz=3")
        << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\nz=3\r\n\r\n");
    QTest::newRow("empty sections and empty name kept")
        << QByteArray("[A]\r\n[]\r\n[B]\r\n") << QByteArray("[A]\r\n\r\n[]\r\n\r\n[B]\r\n\r\n");
    // The explicit lengths are needed because QByteArray would otherwise stop at the first NUL.
    // The input's 17 counts the literal's own terminator too, so the file ends in a line holding
    // just a NUL, which is trimmed to nothing. The NUL after v is trimmed, while the one inside
    // the key stays.
    QTest::newRow("NUL bytes are ordinary characters inside a line")
        << QByteArray("[SYS]\r\nk\0ey=v\0\r\n", 17) << QByteArray("[SYS]\r\nk\0ey=v\r\n\r\n", 17);
}

void TestIniFile::loadThenFlush() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, flushed);
    IniFile ini(loaded(file));
    // flush returns an error text on failure, so nullopt means success. Nothing was changed here,
    // yet the file must still come out in normalised form.
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(m_path), flushed);
}

void TestIniFile::readString_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty value is empty text, not the default") << "SYS"
                                                                << "empty"
                                                                << "";
    // Unlike "empty=", this line has no value at all, so it reads as if the key were missing.
    QTest::newRow("line without = gives the default") << "SYS"
                                                      << "bare line"
                                                      << "default";
    QTest::newRow("missing key gives the default") << "SYS"
                                                   << "nope"
                                                   << "default";
    QTest::newRow("missing section gives the default") << "OTHER"
                                                       << "mode"
                                                       << "default";
    QTest::newRow("text returned as stored") << "SYS"
                                             << "mode"
                                             << "0x2";
    QTest::newRow("non-ASCII text decoded") << "SYS"
                                            << "name1" << QString::fromUtf8("选手");
    QTest::newRow("first of duplicate keys wins") << "SYS"
                                                  << "Dup"
                                                  << "1";
    QTest::newRow("section matched regardless of case") << "sYs"
                                                        << "two"
                                                        << "2";
    QTest::newRow("repeated section's keys never read") << "SYS"
                                                        << "hidden"
                                                        << "default";
}

void TestIniFile::readString() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const IniFile ini(loaded(readFile()));
    QCOMPARE(ini.ReadString(section, key, "default"), expected);
}

void TestIniFile::readInteger_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint32>("expected");
    QTest::newRow("0x prefix") << "mode" << 2;
    QTest::newRow("dollar prefix") << "dollar" << 2;
    QTest::newRow("negative colour") << "black" << -16777216;
    QTest::newRow("letter after digit gives default") << "letter" << 77;
    QTest::newRow("empty value gives default") << "empty" << 77;
    QTest::newRow("line without = gives default") << "bare line" << 77;
    // 4278190080 has the same 32 bits as -16777216 but exceeds the qint32 maximum of 2147483647;
    // it must not wrap round to the negative number.
    QTest::newRow("unsigned black out of range gives default") << "unsignedBlack" << 77;
    QTest::newRow("missing key gives default") << "nope" << 77;
    QTest::newRow("capital-letter key found") << "fqqat1" << 0;
}

void TestIniFile::readInteger() {
    QFETCH(QString, key);
    QFETCH(qint32, expected);
    const IniFile ini(loaded(readFile()));
    // 77 appears nowhere in the file as a value, so getting it back proves that the default was
    // used.
    QCOMPARE(ini.ReadInteger("SYS", key, 77), expected);
}

void TestIniFile::readBool_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");
    // The default is the opposite of the expected result, so the answer can only come from the
    // stored 0.
    QTest::newRow("zero is false") << "FQQat1" << true << false;
    QTest::newRow("two is true") << "two" << false << true;
    // Text that isn't a number counts as no value, even "true"; asking with both defaults shows
    // that the result follows the default.
    QTest::newRow("word true gives default false") << "word" << false << false;
    QTest::newRow("word true gives default true") << "word" << true << true;
    QTest::newRow("missing gives default true") << "nope" << true << true;
    QTest::newRow("missing gives default false") << "nope" << false << false;
}

void TestIniFile::readBool() {
    QFETCH(QString, key);
    QFETCH(bool, def);
    QFETCH(bool, expected);
    const IniFile ini(loaded(readFile()));
    QCOMPARE(ini.ReadBool("SYS", key, def), expected);
}

void TestIniFile::write_data() {
    // writes: "section|key|value" each, applied in order.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QByteArray>("flushed");
    QTest::newRow("loaded spelling kept over writer's")
        << QByteArray("[SYS]\r\nFQQAT1=0\r\n") << QStringList{"sys|fqqat1|1"}
        << QByteArray("[SYS]\r\nFQQAT1=1\r\n\r\n");
    // The first write creates both section and key, fixing their spelling as sys and FQQat1; the
    // second finds them despite the case and changes just the value to 0.
    QTest::newRow("first written spelling kept")
        << QByteArray("") << QStringList{"sys|FQQat1|1", "SYS|fqqat1|0"}
        << QByteArray("[sys]\r\nFQQat1=0\r\n\r\n");
    QTest::newRow("new keys appended at the end of their section in write order")
        << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n") << QStringList{"a|z|3", "A|w|4"}
        << QByteArray("[A]\r\nx=1\r\nz=3\r\nw=4\r\n\r\n[B]\r\ny=2\r\n\r\n");
    QTest::newRow("missing section appended after the others")
        << QByteArray("[A]\r\nx=1\r\n") << QStringList{"SYS|k|v"}
        << QByteArray("[A]\r\nx=1\r\n\r\n[SYS]\r\nk=v\r\n\r\n");
    // The bare line keeps its place ahead of b=2 rather than being joined by a second Pause1 at
    // the end.
    QTest::newRow("value-less line becomes an entry in place")
        << QByteArray("[SYS]\r\nPause1\r\nb=2\r\n") << QStringList{"SYS|pause1|0"}
        << QByteArray("[SYS]\r\nPause1=0\r\nb=2\r\n\r\n");
    QTest::newRow("only the first duplicate replaced")
        << QByteArray("[SYS]\r\na=1\r\nA=2\r\n") << QStringList{"SYS|a|9"}
        << QByteArray("[SYS]\r\na=9\r\nA=2\r\n\r\n");
    QTest::newRow("empty value written as empty")
        << QByteArray("[SYS]\r\nname1=x\r\n") << QStringList{"SYS|name1|"}
        << QByteArray("[SYS]\r\nname1=\r\n\r\n");
}

void TestIniFile::write() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, writes);
    QFETCH(QByteArray, flushed);
    IniFile ini(loaded(file));
    for (const QString& w : writes) {
        // Empty parts are kept by split, so "SYS|name1|" still gives three parts, the last one
        // empty. Every entry needs both bars, or parts[2] is out of range.
        const QStringList parts = w.split(u'|');
        ini.WriteString(parts[0], parts[1], parts[2]);
    }
    QCOMPARE(readAll(m_path), file);  // nothing reaches the disk before a flush
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(m_path), flushed);
}

void TestIniFile::newFileAfterFirstTimeOut() {
    // No file exists yet, since init only makes the folder; a missing file must load as an empty
    // store.
    IniFile ini(m_path);
    QVERIFY(!QFile::exists(m_path));  // opening writes nothing
    ini.WriteBool("SYS", "Pause1", true);
    QVERIFY(!QFile::exists(m_path));
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(m_path), QByteArray("[SYS]\r\nPause1=1\r\n\r\n"));
}

void TestIniFile::readingNeverAddsAKey() {
    IniFile ini(loaded("[SYS]\r\na=1\r\n"));
    QCOMPARE(ini.ReadString("SYS", "b", "x"), "x");
    QCOMPARE(ini.ReadInteger("SYS", "c", 5), 5);
    QCOMPARE(ini.ReadBool("OTHER", "d", true), true);
    // Had the first read stored its default "x" or created the section, this read or the flushed
    // text below would show it.
    QCOMPARE(ini.ReadString("OTHER", "b", "y"), "y");  // still absent on a second read
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(m_path), QByteArray("[SYS]\r\na=1\r\n\r\n"));
}

void TestIniFile::matchByLocaleUpperCase_data() {
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("sharp s upper-cases to SS")
        << QLocale::German << u"straße"_qs << "STRASSE" << true;
    QTest::newRow("English i matches I") << QLocale::English << "Size_Timer"
                                         << "SIZE_TIMER" << true;
    // Under Turkish rules the small i becomes a dotted capital, so the stored name upper-cases to
    // "SİZE_TİMER", which differs from "SIZE_TIMER".
    QTest::newRow("Turkish i upper-cases to dotted I") << QLocale::Turkish << "Size_Timer"
                                                       << "SIZE_TIMER" << false;
    QTest::newRow("Turkish i matches i") << QLocale::Turkish << "Size_Timer"
                                         << "size_timer" << true;
}

void TestIniFile::matchByLocaleUpperCase() {
    QFETCH(QLocale::Language, language);
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(bool, found);
    // A default-constructed QLocale takes the current default, kept here so it can be put back.
    const QLocale previous;
    // The default locale is process-wide and must be set before the IniFile is built, so that
    // loading and lookup both run under it.
    QLocale::setDefault(QLocale(language));
    // UTF-8 with its mark: the key reads the same under any system code page.
    const IniFile ini(loaded("\xEF\xBB\xBF[SYS]\r\n" + stored.toUtf8() + "=1\r\n"));
    // The stored value is 1 and the default 0, so the comparison is true just when the key was
    // found.
    const bool readBack = ini.ReadInteger("sys", asked, 0) == 1;
    // Restored before the check, because a failing QCOMPARE returns at once and would leave the
    // language set for later tests.
    QLocale::setDefault(previous);
    QCOMPARE(readBack, found);
}

void TestIniFile::manySectionsLoad() {
    QByteArray file;
    // Every name is new, so each header has to be told apart from all earlier ones; comparing pair
    // by pair would take about 200 million comparisons.
    for (int i = 0; i < 20000; ++i)
        file += "[S" + QByteArray::number(i) + "]\r\nk=" + QByteArray::number(i) + "\r\n";
    const IniFile ini(loaded(file));
    QCOMPARE(ini.ReadInteger("s0", "K", -1), 0);
    // The last section is asked for in the other case, so matching must hold at this size too; -1
    // would mean it wasn't found.
    QCOMPARE(ini.ReadInteger("s19999", "K", -1), 19999);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"

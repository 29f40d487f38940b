// The file keeps the encoding and byte-order mark it was loaded with.
#include <QDir>
#include <QRandomGenerator>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>

#include "IniTestFiles.h"
#include "SystemCodePage.h"
#include "config/IniEncoding.h"
#include "config/IniFile.h"

using config::IniFile;
using initest::readHere;
using initest::systemCodePage;

Q_DECLARE_METATYPE(QStringConverter::Encoding)

class TestIniEncoding : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void hostileBytes_data();
    void hostileBytes();
    void noMarkFileKeepsItsBytes_data();
    void noMarkFileKeepsItsBytes();
    void filesFromAnyPc_data();
    void filesFromAnyPc();
    void randomBytesDoNotGrow();
    void guessedFileKeepsItsBytesWhenALineDrops();
    void notepadFileKeepsItsNamesThroughAnEdit();
    void guessedNamesAreRewrittenOnlyWithLeave();
    void unrepresentableTextMovesToUtf8WithMark();
    void fileMovedToUtf8StaysThere();
};

static QByteArray encoded(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

// A file without mark is read as UTF-8 on every system when its bytes are
// valid UTF-8 and that reading is the more plausible text; otherwise Linux,
// which has no ANSI code page, reads it in the first of GB18030 and the
// detector's guess that gives its bytes back, and Windows in its ANSI code
// page, else byte for byte as Latin-1. The Windows rows say what a Chinese
// PC (code page 936) and a Western one (1252) read.
void TestIniEncoding::initTestCase() {
    QVERIFY(!readHere({u"UTF-8"_qs, u"936"_qs, u"1252"_qs}).isEmpty());
}

void TestIniEncoding::roundTrip_data() {
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QStringConverter::Encoding>("encoding");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") << QStringConverter::Utf8;
    QTest::newRow("UTF-16LE with mark") << QByteArray("\xFF\xFE") << QStringConverter::Utf16LE;
    QTest::newRow("UTF-16BE with mark") << QByteArray("\xFE\xFF") << QStringConverter::Utf16BE;
    QTest::newRow("no mark: system code page") << QByteArray() << QStringConverter::System;
}

void TestIniEncoding::roundTrip() {
    QFETCH(QByteArray, mark);
    QFETCH(QStringConverter::Encoding, encoding);
    if (mark.isEmpty() && systemCodePage() == 1252)
        QSKIP("a Western PC's code page holds no Chinese: filesFromAnyPc has its files");
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeAll(path, mark + encoded(u"[SYS]\r\nname1=选手1\r\n"_qs, encoding)));

    IniFile ini(path);
    QCOMPARE(ini.ReadString("SYS", "name1", "?"), u"选手1"_qs);
    ini.WriteString("SYS", "Term1", u"参赛队①"_qs);
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(path),
             mark + encoded(u"[SYS]\r\nname1=选手1\r\nTerm1=参赛队①\r\n\r\n"_qs, encoding));
}

void TestIniEncoding::hostileBytes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("value");
    QTest::newRow("odd-length UTF-16LE: last byte becomes a replacement")
        << QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0!", 17) << u"v\uFFFD"_qs;
    QTest::newRow("bytes no multi-byte code page takes: guessed ISO-8859-13, read as 1257")
        << QByteArray("[S]\nk=a\xC3\x28z\xFF")
        << readHere({u"a\u0106(z\u02D9"_qs, u"a\u00C3(z\u00FF"_qs, u"a\u00C3(z\u00FF"_qs});
    QTest::newRow("GBK without mark: GB18030 here, the code page on Windows")
        << QByteArray("[S]\nk=\xD5\xC5\xC8\xFD") << readHere({u"张三"_qs, u"张三"_qs, u"ÕÅÈý"_qs});
    QTest::newRow("mark alone gives an empty UTF-8 file") << QByteArray("\xEF\xBB\xBF") << "-";
    QTest::newRow("second UTF-8 mark is text, so the header is not one")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[S]\nk=v") << "-";
}

void TestIniEncoding::hostileBytes() {
    QFETCH(QByteArray, file);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeAll(path, file));
    const IniFile ini(path);
    QCOMPARE(ini.ReadString("S", "k", "-"), value);
}

void TestIniEncoding::noMarkFileKeepsItsBytes_data() {
    // Files without mark, most of them not valid in the system's code page:
    // each must come back byte for byte after another key is written and
    // flushed.
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("name");
    QTest::newRow("Chinese Windows code page 936")
        << QByteArray("name1=\xD5\xC5\xC8\xFD\r\n")
        << readHere({u"张三"_qs, u"张三"_qs, u"ÕÅÈý"_qs});
    QTest::newRow("Western cp1252 that GB18030 takes as uncommon characters")
        << QByteArray("name1=M\xFCller\r\n")
        << readHere({u"Müller"_qs, u"M黮ler"_qs, u"Müller"_qs});
    QTest::newRow("Western cp1252 that GB18030 refuses")
        << QByteArray("name1=Caf\xE9 \x80\r\n")
        << readHere({u"Caf\u00E9 \u20AC"_qs, u"Caf\u00E9 \u0080"_qs, u"Caf\u00E9 \u20AC"_qs});
    QTest::newRow("UTF-8 that 936 and 1252 read too, as rare characters and symbols")
        << QByteArray("name1=\xE9\x80\x89\xE6\x89\x8B\r\n") << u"选手"_qs;
    QTest::newRow("invalid in UTF-8 and GB18030 alike")
        << QByteArray("name1=\xFF\xC3\x28\x80\r\nTerm1=\xD5\r\n")
        << readHere(
               {u"\u00FF\u00C3(\u0080"_qs, u"\u00FF\u00C3(\u0080"_qs, u"\u00FF\u00C3(\u20AC"_qs});
    QTest::newRow("NUL and control bytes inside a value")
        << QByteArray("name1=a\0b\x01\xFE\r\n", 13) << QString::fromLatin1("a\0b\x01\xFE", 5);
    // Guessed ISO-8859-3: read as 1252, whose undefined bytes are kept as
    // U+0080 and up, as Windows reads them.
    QTest::newRow("Western 1252: apostrophe and the five bytes 1252 leaves undefined")
        << QByteArray("name1=Fran\xE7ois d\x92\x41rc \x81\x8D\x8F\x90\x9D\r\n")
        << readHere({u"François d’Arc \u0081\u008D\u008F\u0090\u009D"_qs,
                     u"François d\u0092Arc \u0081\u008D\u008F\u0090\u009D"_qs,
                     u"François d’Arc \u0081\u008D\u008F\u0090\u009D"_qs});
    QTest::newRow("guessed ISO-8859-2 with a byte in 0x80-0x9F: read as 1250")
        << QByteArray("name1=Caf\xE9 d\x92\x81\r\n")
        << readHere({u"Café d’\u0081"_qs, u"Café d\u0092\u0081"_qs, u"Café d’\u0081"_qs});
    QTest::newRow("guessed ISO-8859-13 with quotes 1257 leaves undefined stays ISO-8859-13")
        << QByteArray(
               "name1=\xA5\xDE"
               "algiris\xA1 Kaunas\r\nname2=Dainius \xD0imkus\r\n")
        << readHere({u"„Žalgiris” Kaunas"_qs, u"\u00A5\u00DEalgiris\u00A1 Kaunas"_qs,
                     u"\u00A5\u00DEalgiris\u00A1 Kaunas"_qs});
    // Without a byte in 0x80-0x9F the ISO guess stands: 1250 would read
    // Latin-2's ą (0xB1) as ±.
    QTest::newRow("Latin-2 guessed ISO-8859-2 without 0x80-0x9F stays Latin-2")
        << QByteArray(
               "name1=Pawe\xB3 W\xB1sowicz\r\nname2=\xA3ucja \xA6l\xB1zak\r\n"
               "Term1=\xA3\xF3"
               "d\xBC\r\n")
        << readHere({u"Paweł Wąsowicz"_qs, u"Pawe\u00B3 W\u00B1sowicz"_qs,
                     u"Pawe\u00B3 W\u00B1sowicz"_qs});
}

void TestIniEncoding::noMarkFileKeepsItsBytes() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeAll(path, "[SYS]\r\n" + lines));

    IniFile ini(path);
    QCOMPARE(ini.ReadString("SYS", "name1", "?"), name);
    ini.WriteBool("SYS", "Pause1", true);
    QCOMPARE(ini.flush(), std::nullopt);
    const QByteArray written = readAll(path);
    QCOMPARE(written, "[SYS]\r\n" + lines + "Pause1=1\r\n\r\n");
    QVERIFY(!written.contains("\xEF\xBF\xBD"));

    // The next start reads the same text, and its flush changes nothing.
    IniFile again(path);
    QCOMPARE(again.ReadString("SYS", "name1", "?"), name);
    QCOMPARE(again.flush(), std::nullopt);
    QCOMPARE(readAll(path), written);
}

void TestIniEncoding::filesFromAnyPc_data() {
    // A file as a PC of that language writes it, without mark: its names as
    // the board reads them, and its bytes kept when a number changes and a
    // name with an apostrophe is typed.
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QStringList>("names");  // name1, name2, Term1, Term2, MatchName
    QTest::addColumn<QStringList>("shown");  // as read, when not the names
    QTest::addColumn<QByteArray>("readAs");  // the encoding the board takes it in
    // Windows reads such a file in its ANSI code page unless it is UTF-8:
    // only UTF-8 files and the files of a PC with its own code page (936,
    // whose text GB18030 holds alike, or 1252) show their names there, and
    // it makes the latter's bytes itself. How it reads other PCs' bytes is
    // in noMarkFileKeepsItsBytes.
    const auto row = [](const char* name, const char* encoding, QStringList names,
                        QStringList shown = {}, const char* readAs = nullptr) {
        const int page = systemCodePage();
        if (page != 65001 && qstrcmp(encoding, "UTF-8") != 0) {
            const char* own = page == 936 ? "GB18030" : "windows-1252";
            if (qstrcmp(encoding, own) != 0)
                return;
            encoding = "Locale";
            readAs = nullptr;
        }
        QTest::newRow(name) << QByteArray(encoding) << names << (shown.isEmpty() ? names : shown)
                            << QByteArray(readAs ? readAs : encoding);
    };
    row("Western code page 1252", "windows-1252",
        {u"Müller"_qs, u"Jürgen Weiß"_qs, u"Köln"_qs, u"München"_qs, u"Stadtpokal Köln"_qs});
    row("Cyrillic code page 1251", "windows-1251",
        {u"Иванов"_qs, u"Петров"_qs, u"Спартак"_qs, u"Динамо"_qs, u"Кубок города"_qs});
    row("Japanese Shift-JIS", "Shift_JIS",
        {u"山田太郎"_qs, u"鈴木一郎"_qs, u"東京クラブ"_qs, u"大阪クラブ"_qs, u"全日本選手権"_qs});
    row("Taiwanese Big5", "Big5",
        {u"張三豐"_qs, u"李小龍"_qs, u"臺北隊"_qs, u"高雄隊"_qs, u"全國錦標賽"_qs});
    row("Chinese GBK", "GB18030",
        {u"张三"_qs, u"李四"_qs, u"北京队"_qs, u"上海队"_qs, u"全国锦标赛"_qs});
    row("UTF-8 without mark", "UTF-8",
        {u"Müller"_qs, u"Иванов"_qs, u"東京クラブ"_qs, u"臺北隊"_qs, u"全国锦标赛"_qs});
    // As Notepad saves it.
    row("Notepad UTF-8: the day's Chinese names", "UTF-8",
        {u"张三丰"_qs, u"李小龙"_qs, u"北京队"_qs, u"上海队"_qs, u"决赛"_qs});
    row("Notepad UTF-8: Chinese, Western and Cyrillic names", "UTF-8",
        {u"José Müller"_qs, u"Иванов"_qs, u"Köln"_qs, u"王"_qs, u"Coupe d’Europe"_qs});
    row("Notepad UTF-8: one Western name", "UTF-8",
        {u"Zoé"_qs, u"B"_qs, u"T1"_qs, u"T2"_qs, u"M"_qs});
    row("Notepad UTF-8: one Chinese name", "UTF-8",
        {u"选手"_qs, u"B"_qs, u"T1"_qs, u"T2"_qs, u"M"_qs});
    // Short files: one or two names are all the non-ASCII text there is.
    row("short 1252: one name", "windows-1252",
        {u"Müller"_qs, u"B"_qs, u"Köln"_qs, u"T2"_qs, u"M"_qs});
    // Its six bytes are also common Chinese in GB18030, which keeps winning
    // there: the bytes stay, the name shows as Chinese.
    row("short 1251: one name alone is read as plausible Chinese", "windows-1251",
        {u"Иванов"_qs, u"B"_qs, u"T1"_qs, u"T2"_qs, u"M"_qs},
        {u"肉囗钼"_qs, u"B"_qs, u"T1"_qs, u"T2"_qs, u"M"_qs}, "GB18030");
    row("short 1251: two names", "windows-1251",
        {u"Иванов"_qs, u"B"_qs, u"Спартак"_qs, u"T2"_qs, u"M"_qs});
    row("short Shift-JIS: two names", "Shift_JIS",
        {u"山田太郎"_qs, u"B"_qs, u"東京クラブ"_qs, u"T2"_qs, u"M"_qs});
    row("short GBK: 王 alone", "GB18030", {u"王"_qs, u"B"_qs, u"T1"_qs, u"T2"_qs, u"M"_qs});
    row("short GBK: 张三 alone", "GB18030", {u"张三"_qs, u"B"_qs, u"T1"_qs, u"T2"_qs, u"M"_qs});
    // GBK bytes that are valid UTF-8 as well: 肖 is UTF-8's Ф, 魏伟 κΰ,
    // 毛平 ëƽ. A reading as plausible as the code page's does not win.
    row("short GBK that is UTF-8 too: 肖 alone", "GB18030",
        {u"肖"_qs, u"B"_qs, u"T1"_qs, u"T2"_qs, u"M"_qs});
    row("short GBK that is UTF-8 too: 魏伟 alone", "GB18030",
        {u"魏伟"_qs, u"B"_qs, u"T1"_qs, u"T2"_qs, u"M"_qs});
    row("short GBK that is UTF-8 too: 毛平 and 肖", "GB18030",
        {u"毛平"_qs, u"肖"_qs, u"T1"_qs, u"T2"_qs, u"M"_qs});
    // uchardet names ISO-8859 code pages that no Windows PC writes: the
    // apostrophe (1252's 0x92) must not become a control character.
    row("Western 1252 with an apostrophe, guessed ISO-8859-3", "windows-1252",
        {u"Jörg Müller"_qs, u"François Lefèvre"_qs, u"Équipe de France"_qs, u"Österreich"_qs,
         u"Championnat d’Europe"_qs});
    row("Western 1252 whose only non-ASCII character is the apostrophe", "windows-1252",
        {u"Paul"_qs, u"Marc"_qs, u"Lyon"_qs, u"Paris"_qs, u"Championnat d’Europe"_qs});
    row("Central European 1250 with an apostrophe", "windows-1250",
        {u"Jiří Dvořák"_qs, u"Paweł Łukasiewicz"_qs, u"Slavia Praha"_qs, u"Śląsk Wrocław"_qs,
         u"Puchar Europy ’24"_qs});
    row("Baltic 1257 with an apostrophe, guessed ISO-8859-13", "windows-1257",
        {u"Jonas Žukauskas"_qs, u"Dainius Šimkus"_qs, u"Kauno Žalgiris"_qs, u"Rīgas Dinamo"_qs,
         u"Baltijos taurė ’24"_qs});
    row("Turkish 1254 with an apostrophe, guessed ISO-8859-9", "windows-1254",
        {u"Yılmaz Öztürk"_qs, u"Şükrü Çelik"_qs, u"Galatasaray"_qs, u"Fenerbahçe"_qs,
         u"Türkiye Kupası ’24"_qs});
}

void TestIniEncoding::filesFromAnyPc() {
    QFETCH(QByteArray, encoding);
    QFETCH(QStringList, names);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, readAs);
    const QStringList keys{"name1", "name2", "Term1", "Term2", "MatchName"};
    const auto fileText = [&](const QStringList& values, int games) {
        QString text = u"[SYS]\r\n"_qs;
        for (int i = 0; i < keys.size(); ++i)
            text += keys[i] + u'=' + values[i] + u"\r\n"_qs;
        return text + u"Games=%1\r\nScore1=3\r\nScore2=11\r\n\r\n"_qs.arg(games);
    };
    QStringEncoder encoder(encoding.constData());
    QVERIFY(encoder.isValid());
    const QByteArray bytes = encoder.encode(fileText(names, 5));
    QVERIFY(!encoder.hasError());
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeAll(path, bytes));

    IniFile ini(path);
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(ini.ReadString("SYS", keys[i], "?"), shown[i]);
    // The operator types a name with an apostrophe, which every one of these
    // code pages holds, and a game ends.
    QStringList typed = shown;
    typed[1] = u"O’Neill"_qs;
    ini.WriteString("SYS", "name2", typed[1]);
    ini.WriteInteger("SYS", "Games", 7);
    QCOMPARE(ini.flush(), std::nullopt);
    // The same encoding, no mark: only the name and the number changed.
    QStringEncoder savedIn(readAs.constData());
    QCOMPARE(readAll(path), savedIn.encode(fileText(typed, 7)));

    IniFile restarted(path);
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(restarted.ReadString("SYS", keys[i], "?"), typed[i]);
}

void TestIniEncoding::randomBytesDoNotGrow() {
    QRandomGenerator rng(13);
    QByteArray bytes = "[SYS]\n";
    for (int i = 0; i < 64 * 1024; ++i)
        bytes += char(rng.bounded(256));
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeAll(path, bytes));

    IniFile ini(path);
    ini.WriteBool("SYS", "Pause1", true);
    QCOMPARE(ini.flush(), std::nullopt);
    const QByteArray written = readAll(path);
    // A kept line may gain a CR or an LF, as every line ends with both.
    const qsizetype lineEnds = bytes.count('\r') + bytes.count('\n');
    QVERIFY2(
        written.size() <= bytes.size() + lineEnds + qsizetype(sizeof "Pause1=1\r\n"),
        qPrintable(QStringLiteral("%1 bytes became %2").arg(bytes.size()).arg(written.size())));
    QVERIFY(!written.contains("\xEF\xBF\xBD"));
}

void TestIniEncoding::guessedFileKeepsItsBytesWhenALineDrops() {
    // The comment's lone 0xE9 rules out UTF-8, so the file is read by a
    // guess: the detector's 1252 on Linux, the code page on a Western PC,
    // Latin-1 on a Chinese one. The flush drops the comment; the bytes left
    // are UTF-8 "选手", and they stay: re-encoding the name as it read would
    // lose it. The next start reads it as its writer meant.
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeAll(path, "; caf\xE9\r\n[SYS]\r\nname1=\xE9\x80\x89\xE6\x89\x8B\r\n"));
    IniFile ini(path);
    QCOMPARE(
        ini.ReadString("SYS", "name1", "?"),
        readHere({QStringDecoder("windows-1252").decode(QByteArray("\xE9\x80\x89\xE6\x89\x8B")),
                  u"é\u0080\u0089æ\u0089\u008B"_qs, u"é€‰æ‰‹"_qs}));
    ini.WriteBool("SYS", "Pause1", true);
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(path),
             QByteArray("[SYS]\r\nname1=\xE9\x80\x89\xE6\x89\x8B\r\nPause1=1\r\n\r\n"));
    QCOMPARE(IniFile(path).ReadString("SYS", "name1", "?"), u"选手"_qs);
}

void TestIniEncoding::notepadFileKeepsItsNamesThroughAnEdit() {
    // The day's names prepared in Notepad (UTF-8, no mark, CR LF); the
    // operator types a Chinese match name and saves.
    const auto file = [](const QString& matchName) {
        return (u"[SYS]\r\nname1=张三丰\r\nname2=李小龙\r\nTerm1=北京队\r\nTerm2=上海队\r\n"
                u"MatchName="_qs +
                matchName + u"\r\nmode=2\r\n"_qs)
            .toUtf8();
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeAll(path, file(u"决赛"_qs)));
    IniFile ini(path);
    QCOMPARE(ini.ReadString("SYS", "name1", "?"), u"张三丰"_qs);
    QCOMPARE(ini.ReadString("SYS", "Term2", "?"), u"上海队"_qs);
    QCOMPARE(ini.flushRewritesGuessedText(), false);
    ini.WriteString("SYS", "MatchName", u"王者"_qs);
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(path), file(u"王者"_qs) + "\r\n");

    IniFile restarted(path);
    for (const auto& [key, name] : {std::pair{"name1", u"张三丰"_qs},
                                    {"name2", u"李小龙"_qs},
                                    {"Term1", u"北京队"_qs},
                                    {"MatchName", u"王者"_qs}})
        QCOMPARE(restarted.ReadString("SYS", key, "?"), name);
}

void TestIniEncoding::guessedNamesAreRewrittenOnlyWithLeave() {
    // UTF-8 with one stray byte: nothing reads it exactly but a code page
    // that takes any bytes, so its names read as mojibake. A typed name the
    // code page cannot hold would make that mojibake the file's text.
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    const QByteArray bytes = "[SYS]\r\nname1=\xE5\xBC\xA0\xE4\xB8\x89\r\nname2=\xFF\r\n";
    QVERIFY(writeAll(path, bytes));
    IniFile ini(path);
    const QString misread = ini.ReadString("SYS", "name1", "?");
    QVERIFY(misread != u"张三"_qs);

    // A number any code page holds: saved, the names' bytes untouched.
    ini.WriteInteger("SYS", "Score1", 3);
    QCOMPARE(ini.flushRewritesGuessedText(), false);
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(path), bytes + "Score1=3\r\n\r\n");

    // Text it cannot hold: the flush refuses without leave, and writes nothing.
    ini.WriteString("SYS", "MatchName", u"王者🏓"_qs);
    QCOMPARE(ini.flushRewritesGuessedText(), true);
    const std::optional<QString> refused = ini.flush();
    QVERIFY(refused);
    QVERIFY2(refused->contains(QDir::toNativeSeparators(path)), qPrintable(*refused));
    QCOMPARE(readAll(path), bytes + "Score1=3\r\n\r\n");

    // With the operator's leave the names are kept as they read.
    ini.allowRewritingGuessedText();
    QCOMPARE(ini.flush(), std::nullopt);
    QVERIFY(readAll(path).startsWith("\xEF\xBB\xBF[SYS]\r\n"));
    IniFile restarted(path);
    QCOMPARE(restarted.ReadString("SYS", "name1", "?"), misread);
    QCOMPARE(restarted.ReadString("SYS", "MatchName", "?"), u"王者🏓"_qs);
    QCOMPARE(restarted.flushRewritesGuessedText(), false);
}

void TestIniEncoding::unrepresentableTextMovesToUtf8WithMark() {
    using config::detail::encodeIni;
    // Latin-1 stands in for a Western code page: "é" fits, Chinese does not.
    const config::detail::EncodedIni fits = encodeIni(u"k=é\r\n"_qs, "ISO-8859-1", false);
    QCOMPARE(fits.bytes, QByteArray("k=\xE9\r\n"));
    QCOMPARE(fits.withBom, false);
    QCOMPARE(fits.encoding, QByteArray("ISO-8859-1"));

    const config::detail::EncodedIni moved = encodeIni(u"k=选手\r\n"_qs, "ISO-8859-1", false);
    QCOMPARE(moved.bytes, QByteArray("\xEF\xBB\xBFk=\xE9\x80\x89\xE6\x89\x8B\r\n"));
    QCOMPARE(moved.withBom, true);
    QCOMPARE(moved.encoding, QByteArray("UTF-8"));
}

void TestIniEncoding::fileMovedToUtf8StaysThere() {
    // Here the code page is UTF-8, which still cannot hold a lone surrogate.
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    IniFile ini(path);
    ini.WriteString("SYS", "k", QString(QChar(0xD800)));
    QCOMPARE(ini.flush(), std::nullopt);
    QVERIFY(readAll(path).startsWith("\xEF\xBB\xBF[SYS]\r\n"));

    ini.WriteString("SYS", "k", "plain");
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readAll(path), QByteArray("\xEF\xBB\xBF[SYS]\r\nk=plain\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestIniEncoding)
#include "tst_iniencoding.moc"

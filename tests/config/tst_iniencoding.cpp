// The file keeps the encoding and byte-order mark it was loaded with.
#include <QRandomGenerator>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>

#include "IniTestFiles.h"
#include "config/IniEncoding.h"
#include "config/IniFile.h"

using config::IniFile;
using initest::readBytes;
using initest::writeBytes;

Q_DECLARE_METATYPE(QStringConverter::Encoding)

class TestIniEncoding : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void hostileBytes_data();
    void hostileBytes();
    void noMarkFileKeepsItsBytes_data();
    void noMarkFileKeepsItsBytes();
    void randomBytesDoNotGrow();
    void textStaysTheSameAfterARestart();
    void unrepresentableTextMovesToUtf8WithMark();
    void fileMovedToUtf8StaysThere();
};

static QByteArray encoded(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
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
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeBytes(path, mark + encoded(u"[SYS]\r\nname1=选手1\r\n"_qs, encoding)));

    IniFile ini(path);
    QCOMPARE(ini.ReadString("SYS", "name1", "?"), u"选手1"_qs);
    ini.WriteString("SYS", "Term1", u"参赛队①"_qs);
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readBytes(path),
             mark + encoded(u"[SYS]\r\nname1=选手1\r\nTerm1=参赛队①\r\n\r\n"_qs, encoding));
}

void TestIniEncoding::hostileBytes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("value");
    QTest::newRow("odd-length UTF-16LE: last byte becomes a replacement")
        << QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0!", 17) << u"v\uFFFD"_qs;
    QTest::newRow("bytes no multi-byte code page takes are read as Latin-1")
        << QByteArray("[S]\nk=a\xC3\x28z\xFF") << u"a\u00C3(z\u00FF"_qs;
    QTest::newRow("GBK without mark is read as GB18030")
        << QByteArray("[S]\nk=\xD5\xC5\xC8\xFD") << u"张三"_qs;
    QTest::newRow("mark alone gives an empty UTF-8 file") << QByteArray("\xEF\xBB\xBF") << "-";
    QTest::newRow("second UTF-8 mark is text, so the header is not one")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[S]\nk=v") << "-";
}

void TestIniEncoding::hostileBytes() {
    QFETCH(QByteArray, file);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeBytes(path, file));
    const IniFile ini(path);
    QCOMPARE(ini.ReadString("S", "k", "-"), value);
}

void TestIniEncoding::noMarkFileKeepsItsBytes_data() {
    // Files without mark that are not valid in the system's code page: each
    // must come back byte for byte after another key is written and flushed.
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("name");
    QTest::newRow("Chinese Windows code page 936")
        << QByteArray("name1=\xD5\xC5\xC8\xFD\r\n") << u"张三"_qs;
    QTest::newRow("Western cp1252 that GB18030 takes: shown oddly, kept exactly")
        << QByteArray("name1=M\xFCller\r\n") << u"M黮ler"_qs;
    QTest::newRow("Western cp1252 that GB18030 refuses is read as Latin-1")
        << QByteArray("name1=Caf\xE9 \x80\r\n") << u"Caf\u00E9 \u0080"_qs;
    QTest::newRow("invalid in UTF-8 and GB18030 alike")
        << QByteArray("name1=\xFF\xC3\x28\x80\r\nTerm1=\xD5\r\n") << u"\u00FF\u00C3(\u0080"_qs;
    QTest::newRow("NUL and control bytes inside a value")
        << QByteArray("name1=a\0b\x01\xFE\r\n", 13) << QString::fromLatin1("a\0b\x01\xFE", 5);
}

void TestIniEncoding::noMarkFileKeepsItsBytes() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeBytes(path, "[SYS]\r\n" + lines));

    IniFile ini(path);
    QCOMPARE(ini.ReadString("SYS", "name1", "?"), name);
    ini.WriteBool("SYS", "Pause1", true);
    QCOMPARE(ini.flush(), std::nullopt);
    const QByteArray written = readBytes(path);
    QCOMPARE(written, "[SYS]\r\n" + lines + "Pause1=1\r\n\r\n");
    QVERIFY(!written.contains("\xEF\xBF\xBD"));

    // The next start reads the same text, and its flush changes nothing.
    IniFile again(path);
    QCOMPARE(again.ReadString("SYS", "name1", "?"), name);
    QCOMPARE(again.flush(), std::nullopt);
    QCOMPARE(readBytes(path), written);
}

void TestIniEncoding::randomBytesDoNotGrow() {
    QRandomGenerator rng(13);
    QByteArray bytes = "[SYS]\n";
    for (int i = 0; i < 64 * 1024; ++i)
        bytes += char(rng.bounded(256));
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeBytes(path, bytes));

    IniFile ini(path);
    ini.WriteBool("SYS", "Pause1", true);
    QCOMPARE(ini.flush(), std::nullopt);
    const QByteArray written = readBytes(path);
    // A kept line may gain a CR or an LF, as every line ends with both.
    const qsizetype lineEnds = bytes.count('\r') + bytes.count('\n');
    QVERIFY2(
        written.size() <= bytes.size() + lineEnds + qsizetype(sizeof "Pause1=1\r\n"),
        qPrintable(QStringLiteral("%1 bytes became %2").arg(bytes.size()).arg(written.size())));
    QVERIFY(!written.contains("\xEF\xBF\xBD"));
}

void TestIniEncoding::textStaysTheSameAfterARestart() {
    // The comment's lone 0xE9 rules out UTF-8 and GB18030, so the file reads
    // as Latin-1. The flush drops the comment; the bytes left would read as
    // UTF-8 "选手" at the next start, so the file goes to UTF-8 with its mark.
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QVERIFY(writeBytes(path, "; caf\xE9\r\n[SYS]\r\nname1=\xE9\x80\x89\xE6\x89\x8B\r\n"));
    IniFile ini(path);
    const QString name = ini.ReadString("SYS", "name1", "?");
    QCOMPARE(name, QString::fromLatin1("\xE9\x80\x89\xE6\x89\x8B"));
    ini.WriteBool("SYS", "Pause1", true);
    QCOMPARE(ini.flush(), std::nullopt);
    QVERIFY(readBytes(path).startsWith("\xEF\xBB\xBF[SYS]\r\n"));
    QCOMPARE(IniFile(path).ReadString("SYS", "name1", "?"), name);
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
    QVERIFY(readBytes(path).startsWith("\xEF\xBB\xBF[SYS]\r\n"));

    ini.WriteString("SYS", "k", "plain");
    QCOMPARE(ini.flush(), std::nullopt);
    QCOMPARE(readBytes(path), QByteArray("\xEF\xBB\xBF[SYS]\r\nk=plain\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestIniEncoding)
#include "tst_iniencoding.moc"

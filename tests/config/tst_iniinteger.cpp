// The integer reader behind integers, Booleans and colours.
#include <QTest>

#include "config/IniFile.h"

using config::parseIniInteger;

// Pins down which texts parseIniInteger turns into a signed 32-bit number and which it refuses.
// Two tables feed two short checks: Qt Test runs valid() once per row of valid_data() and
// invalid() once per row of invalid_data(), pairing them by the _data suffix. Accepted text is
// decimal or prefixed hex, with leading spaces and one sign allowed in front; a refusal is an
// empty optional, which a caller can tell from a stored zero.
class TestIniInteger : public QObject {
    Q_OBJECT
private slots:
    void valid_data();
    void valid();
    void invalid_data();
    void invalid();
};

void TestIniInteger::valid_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("expected");
    QTest::newRow("plain decimal") << "2" << 2;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative colour black") << "-16777216" << -16777216;
    QTest::newRow("explicit plus") << "+7" << 7;
    QTest::newRow("leading spaces") << "   15" << 15;
    QTest::newRow("leading zeros") << "0007" << 7;
    QTest::newRow("largest int") << "2147483647" << 2147483647;
    // 2147483648 does not fit an int, so a plain -2147483648 would have a wider type than the
    // qint32 column; the subtraction stays within int.
    QTest::newRow("smallest int") << "-2147483648" << qint32(-2147483647 - 1);
    QTest::newRow("0x prefix") << "0x2" << 2;
    QTest::newRow("0X prefix upper") << "0X1f" << 31;
    QTest::newRow("dollar prefix") << "$2" << 2;
    QTest::newRow("x prefix") << "x10" << 16;
    QTest::newRow("X prefix") << "X10" << 16;
    QTest::newRow("hex mixed case digits") << "$aBcD" << 0xABCD;
    QTest::newRow("eight F is minus one") << "$FFFFFFFF" << -1;
    QTest::newRow("0x eight F is minus one") << "0xffffffff" << -1;
    // Eight hex digits are a bit pattern: 0xFF000000 is 4278190080, and less 4294967296 that is
    // -16777216.
    QTest::newRow("hex black is negative") << "$FF000000" << -16777216;
    // The value decides, not the digit count: twelve digits pass here, while the nine of
    // $100000000 are refused.
    QTest::newRow("hex leading zeros beyond 8 digits") << "$000000000001" << 1;
    QTest::newRow("negated hex") << "-$10" << -16;
    QTest::newRow("space then sign then hex") << " +$10" << 16;
    QTest::newRow("sign then 0x") << "-0x10" << -16;
}

void TestIniInteger::valid() {
    QFETCH(QString, text);
    QFETCH(qint32, expected);
    const std::optional<qint32> value = parseIniInteger(text);
    QVERIFY(value.has_value());
    QCOMPARE(*value, expected);
}

void TestIniInteger::invalid_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("letter after digit") << "2a";
    QTest::newRow("trailing space") << "2 ";
    QTest::newRow("space between sign and digits") << "- 2";
    QTest::newRow("only a sign") << "-";
    QTest::newRow("two signs") << "--2";
    QTest::newRow("one past largest int") << "2147483648";
    QTest::newRow("one past smallest int") << "-2147483649";
    // The same bits as $FF000000, but decimal text does not wrap and must fit the signed range.
    QTest::newRow("unsigned black out of range") << "4278190080";
    QTest::newRow("hex wider than 32 bits") << "$100000000";
    QTest::newRow("dollar alone") << "$";
    QTest::newRow("bare 0x") << "0x";
    QTest::newRow("0x without digits after sign") << "-0x";
    QTest::newRow("hex with bad digit") << "$12G";
    QTest::newRow("sign after dollar") << "$-1";
    QTest::newRow("word true") << "true";
    QTest::newRow("word false") << "false";
    QTest::newRow("decimal point") << "1.0";
    QTest::newRow("tab before digits") << "\t5";
    QTest::newRow("fullwidth digit") << QString::fromUtf8("\xEF\xBC\x95");
}

void TestIniInteger::invalid() {
    QFETCH(QString, text);
    QCOMPARE(parseIniInteger(text), std::nullopt);
}

QTEST_GUILESS_MAIN(TestIniInteger)
#include "tst_iniinteger.moc"

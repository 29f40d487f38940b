// The key table: readers disagree only where they always have, names are
// not spelled twice, and a read gives the reader's own default.
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "config/IniFile.h"
#include "config/KeyTable.h"

using config::Key;
using config::Reader;
using config::ReaderDefault;

// Guards the table of configuration keys from two sides. The first two slots walk
// config::allKeys() and check the entries themselves: who reads a key, whether names repeat,
// whether defaults suit the key's kind. The data-driven slot then goes through readColor and
// readInteger with a store that has no file, so the value returned can only be the reader's own
// default. The metatype declarations let its table hold key pointers and readers as columns.
Q_DECLARE_METATYPE(const Key*)
Q_DECLARE_METATYPE(Reader)

class TestKeyTable : public QObject {
    Q_OBJECT
private slots:
    void readersDisagreeOnlyOnTheFiveKeys();
    void namesAreDistinctAndDefaultsFitTheirKind();
    void missingKeyGivesEachReaderItsDefault_data();
    void missingKeyGivesEachReaderItsDefault();
};

void TestKeyTable::readersDisagreeOnlyOnTheFiveKeys() {
    QStringList disagree;
    for (const Key* key : config::allKeys()) {
        // Number and text are joined into one string, so a difference in either adds an entry.
        // Mode, with 2 for the board and 1 for the dialog, gives two and counts as a disagreement.
        // Readers that do not use the key are left out, as their default means nothing.
        QSet<QString> values;
        for (const ReaderDefault* def : {&key->board, &key->dialog, &key->countdown}) {
            if (def->reads) {
                values.insert(QString::number(def->number) + '|' + QString::fromUtf8(def->text));
            }
        }
        QVERIFY2(!values.isEmpty(), key->name.data());  // every key has a reader
        if (values.size() > 1) {
            disagree.append(key->name);
        }
    }
    // Sorting makes the result independent of the table's order. Capitals sort before small
    // letters, so "mode" comes last.
    disagree.sort();
    QCOMPARE(disagree, (QStringList{"Color_B_J", "Color_L", "Color_Win", "Size_Score", "mode"}));
}

void TestKeyTable::namesAreDistinctAndDefaultsFitTheirKind() {
    QSet<QString> names;
    for (const Key* key : config::allKeys()) {
        // Names that differ only in case count as the same name.
        const QString upper = QString(key->name).toUpper();
        QVERIFY2(!names.contains(upper), key->name.data());
        names.insert(upper);
        for (const ReaderDefault* def : {&key->board, &key->dialog, &key->countdown}) {
            if (!def->reads) {
                continue;
            }
            switch (key->kind) {
                case config::ValueKind::Boolean:
                    QVERIFY2(def->number == 0 || def->number == 1, key->name.data());
                    break;
                case config::ValueKind::Colour:
                    // Colours are held unsigned: an opaque one such as 0xFF008000 must be positive
                    // here, not the negative number its bits give as a qint32.
                    QVERIFY2(def->number >= 0 && def->number <= 0xFFFFFFFF, key->name.data());
                    break;
                case config::ValueKind::Integer:
                    // The dialog's default lies within the bounds it keeps,
                    // from 0 to the key's maximum.
                    if (def == &key->dialog) {
                        QVERIFY2(def->number >= 0 && def->number <= key->maximum, key->name.data());
                    }
                    break;
                case config::ValueKind::Text:
                    QVERIFY2(*def->text != '\0', key->name.data());
                    break;
            }
        }
    }
}

void TestKeyTable::missingKeyGivesEachReaderItsDefault_data() {
    QTest::addColumn<const Key*>("key");
    QTest::addColumn<Reader>("reader");
    // Wide enough for integers and unsigned colours alike. Each row casts to qint64 because Qt
    // Test requires the exact column type.
    QTest::addColumn<qint64>("value");

    using namespace config::keys;
    QTest::newRow("board plays seven games") << &Mode << Reader::Board << qint64(2);
    QTest::newRow("dialog offers five games") << &Mode << Reader::Dialog << qint64(1);
    QTest::newRow("board's points size 100") << &SizeScore << Reader::Board << qint64(100);
    QTest::newRow("countdown's letter size 80") << &SizeScore << Reader::Countdown << qint64(80);
    QTest::newRow("board's winner green") << &ColorWin << Reader::Board << qint64(0xFF008000);
    QTest::newRow("dialog's winner yellow green")
        << &ColorWin << Reader::Dialog << qint64(0xFF9ACD32);
    QTest::newRow("board's games cells sky blue")
        << &ColorBJBack << Reader::Board << qint64(0xFF87CEEB);
    QTest::newRow("board's frame white") << &ColorFrame << Reader::Board << qint64(0xFFFFFFFF);
    QTest::newRow("dialog's frame aqua") << &ColorFrame << Reader::Dialog << qint64(0xFF00FFFF);
}

void TestKeyTable::missingKeyGivesEachReaderItsDefault() {
    QFETCH(const Key*, key);
    QFETCH(Reader, reader);
    QFETCH(qint64, value);
    QTemporaryDir dir;
    // Nothing creates this file, so every lookup misses.
    const config::IniFile empty(dir.filePath("config.ini"));
    if (key->kind == config::ValueKind::Colour) {
        // Widening the colour before the comparison keeps 0xFFFFFFFF at 4294967295 and not -1.
        QCOMPARE(qint64(config::readColor(empty, *key, reader)), value);
    } else {
        QCOMPARE(qint64(config::readInteger(empty, *key, reader)), value);
    }
}

QTEST_APPLESS_MAIN(TestKeyTable)
#include "tst_keytable.moc"

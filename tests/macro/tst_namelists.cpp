/*
 * Tests NameLists, which keeps one list of names per numeric type in the INI file
 * setting/name.bin. updataNameList stores a list for a type and getNameList reads it back. A list
 * of exactly one name comes back with "loaderdorsil" appended, an empty list removes its key, and
 * type 4 is neither written nor read. init deletes the file before each test and each data row.
 */
#include "NameLists.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestNameLists : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // The setting subfolder is never created by the tests, so writing must create it.
    QString path() const { return tmp.filePath("setting/name.bin"); }

    // What a restart sees: the file as parsed by a fresh process-independent reader.
    QByteArray fileText() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Only the file is removed; the temporary folder lives as long as the test object.
    void init() { QFile::remove(path()); }

    void roundTrip_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QVariantList>("read");
        QTest::newRow("one name gets the sentinel")
            << 0u << QStringList{"Macro_0"} << QVariantList{"Macro_0", "loaderdorsil"};
        QTest::newRow("three names, no sentinel")
            << 1u << QStringList{"M416", "AKM", "UNP9"} << QVariantList{"M416", "AKM", "UNP9"};
        QTest::newRow("names with commas")
            << 2u << QStringList{"a, b0", "c,d1", "'e'2"} << QVariantList{"a, b0", "c,d1", "'e'2"};
        // A list that already ends in "loaderdorsil" reads back without a second copy.
        QTest::newRow("name and sentinel")
            << 3u << QStringList{"x", "loaderdorsil"} << QVariantList{"x", "loaderdorsil"};
        QTest::newRow("non-ASCII")
            << 0u << QStringList{"宏一", "►"} << QVariantList{"宏一", "►"};
    }

    void roundTrip()
    {
        QFETCH(uint, type);
        QFETCH(QStringList, stored);
        QFETCH(QVariantList, read);
        NameLists names(path());
        QCOMPARE(names.updataNameList(type, stored), true);
        QCOMPARE(names.getNameList(type), read);

        // The file itself holds a plain list that another reader parses the same way.
        QSettings fresh(path(), QSettings::IniFormat);
        // The raw list in the file has as many elements as getNameList returns, so the appended
        // value is on disk rather than added on reading.
        QCOMPARE(fresh.value(NameLists::keyFor(type)).toStringList().size(), read.size());
    }

    void listsAreIndependentAndEmptyRemovesKey()
    {
        NameLists names(path());
        names.updataNameList(0, {"m1", "m2"});
        names.updataNameList(2, {"Standard0"});
        QCOMPARE(names.getNameList(0), QVariantList({"m1", "m2"}));
        QCOMPARE(names.updataNameList(0, {}), true);
        QCOMPARE(names.getNameList(0), QVariantList());
        // Checks the raw text, because the key for type 0 must be gone from the file, not just
        // read as empty.
        QVERIFY(!fileText().contains("macroName"));
        // List 2 is untouched, and its single name still comes back with the appended value.
        QCOMPARE(names.getNameList(2), QVariantList({"Standard0", "loaderdorsil"}));
    }

    void unknownTypeIgnored()
    {
        NameLists names(path());
        // An unknown type reports success but creates no file at all.
        QCOMPARE(names.updataNameList(4, {"a", "b"}), true);
        QVERIFY(!QFile::exists(path()));
        QCOMPARE(names.getNameList(4), QVariantList());
        QCOMPARE(names.getNameList(0), QVariantList());
    }

    // A single text written by hand reads as one name, not as its characters.
    void plainSingleValue()
    {
        const QString solo = tmp.filePath("solo.bin");
        QFile f(solo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[macro]\nmacroName=Solo\n");
        f.close();
        // A hand-written single value reads as one name, without the value that a written one-name
        // list gets.
        QCOMPARE(NameLists(solo).getNameList(0), QVariantList({"Solo"}));
    }
};

QTEST_GUILESS_MAIN(TestNameLists)
#include "tst_namelists.moc"

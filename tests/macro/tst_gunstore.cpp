#include "GunStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestGunStore : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    QString path;

private slots:
    void init()
    {
        path = tmp.filePath(QString("gun%1.bin").arg(QRandomGenerator::global()->generate()));
        QVERIFY(QFile::copy(KORVA_SOURCE_DIR "/modules/gun/gunData.bin", path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    void shippedRecords()
    {
        GunStore guns(path);
        const QStringList names = {"M416", "AKM", "M16A4", "SCAR-L", "UNP9", "Thomson"};
        QCOMPARE(guns.getGunDataKey(), QStringList({"0", "1", "2", "3", "4", "5"}));
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(guns.getGunData(i), QVariantList({names[i], "L-Click", "10", "0", "10", "0"}));
        QCOMPARE(guns.getGunData(6), QVariantList());
        QCOMPARE(guns.getGunData("M416"), QVariantList());
    }

    void savedRecordReadsBackAsTexts()
    {
        GunStore guns(path);
        guns.mouseSaveGundata(2, {"M16A4", "L-Click", 9, 0, 8, 30, "ignored"});
        QCOMPARE(guns.getGunData(2), QVariantList({"M16A4", "L-Click", "9", "0", "8", "30"}));
        QCOMPARE(guns.getGunData("2"), guns.getGunData(2));
        QSettings disk(path, QSettings::IniFormat);
        QCOMPARE(disk.value("gunData/2").toStringList(),
                 QStringList({"M16A4", "L-Click", "9", "0", "8", "30"}));

        guns.mouseSaveGundata(3, {"short", "L-Click", 9});
        QCOMPARE(guns.getGunData(3), QVariantList({"SCAR-L", "L-Click", "10", "0", "10", "0"}));
    }

    void modify()
    {
        GunStore guns(path);
        guns.modifyGundata(0, {"5"});
        QVERIFY(!guns.getGunDataKey().contains("5"));
        guns.modifyGundata(1, {"Rifle", "L-Click", 12, 0, 6, 0, "4"});
        QCOMPARE(guns.getGunDataKey(), QStringList({"0", "1", "2", "3", "Rifle"}));
        QCOMPARE(guns.getGunData("Rifle"), QVariantList({"L-Click", "12", "0", "6", "0"}));
        guns.modifyGundata(1, {"Short", "L-Click"});   // fewer than seven values: nothing
        guns.modifyGundata(7, {"0"});                  // unknown type: nothing
        QCOMPARE(guns.getGunDataKey().size(), 5);
    }

    void nothingWithoutTheFile()
    {
        const QString missing = tmp.filePath("none/gunData.bin");
        GunStore guns(missing);
        guns.mouseSaveGundata(0, {"M416", "L-Click", 10, 0, 10, 0});
        guns.modifyGundata(1, {"a", "L-Click", 1, 2, 3, 4, "0"});
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(guns.getGunData(0), QVariantList());
        QCOMPARE(guns.getGunDataKey(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestGunStore)
#include "tst_gunstore.moc"

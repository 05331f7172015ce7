// The keyed store: values as QML passes them, read back by a fresh store; factory reads;
// the current profile; restoring apConfig.bin.
#include "SettingsFixture.h"

#include "SettingsStore.h"
#include "StoreAccess.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

// Slots with the view's signatures, so the QML engine converts arguments as it does for
// the view.
class QmlFacade : public QObject
{
    Q_OBJECT
public:
    // Exercises SettingsStore and StoreAccess on a fixture directory. Values set through QmlFacade
    // from a QQmlEngine arrive with the engine's conversions, such as JavaScript arrays as
    // QJSValue, and must be written as plain INI text that a fresh store reads back. Other tests
    // cover defaults of absent keys, factory reads from pD.bin, and the current index choosing
    // p(n+1).bin or falling back to 0. Further tests cover flags read once from apConfig.bin,
    // restoring apConfig.bin from apConfigD.bin, and pending writes reaching disk when the store
    // is destroyed. QmlFacade records the metatype of each single value before forwarding it.
    explicit QmlFacade(StoreAccess &a) : access(a) {}
    // Only setData and setGlobalData append here, in call order.
    QList<QMetaType> incoming;

public slots:
    void setData(QVariant key, QVariant data) { incoming << data.metaType(); access.setData(key, data); }
    void setDataList(QVariant key, QVariantList datalist) { access.setDataList(key, datalist); }
    void setGlobalData(QVariant key, QVariant tmpdata) { incoming << tmpdata.metaType(); access.setGlobalData(key, tmpdata); }
    void setXYSensitive(QVariant index, QVariant xyData) { access.setXYSensitive(index, xyData); }
    void setSelectGun(QVariant index, QVariant xyData) { access.setSelectGun(index, xyData); }

private:
    // Held by reference, so the facade must not outlive the StoreAccess it forwards to.
    StoreAccess &access;
};

namespace {
// Turns each value into text so that numbers, booleans and strings compare against one expected
// QStringList.
QStringList texts(const QVariantList &list)
{
    QStringList out;
    for (const QVariant &v : list)
        out << v.toString();
    return out;
}

// An unopenable file gives an empty array, so a missing file fails the contains checks instead of
// stopping the test.
QByteArray fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestStore : public QObject
{
    Q_OBJECT
private slots:
    void valuesFromQmlRoundTrip_data();
    void valuesFromQmlRoundTrip();
    void jsArraysReachQVariantAsJsValues();
    void defaultsOfAbsentKeys();
    void recoveryReadsFactoryProfile();
    void currentProfileSelectsFile();
    void currentProfileStaysInRange_data();
    void currentProfileStaysInRange();
    void flagsReadOnce();
    void resetApconfigCopiesFactoryFile();
    void resetApconfigWithoutFactoryFileKeepsFile();
    void pendingWritesReachDiskOnDestruction();
};

void TestStore::valuesFromQmlRoundTrip_data()
{
    QTest::addColumn<QString>("script");        // what the scene runs
    QTest::addColumn<QString>("key");           // where it lands in p1.bin
    QTest::addColumn<QByteArray>("onDisk");      // the line in the file ("" = not checked)
    QTest::addColumn<QStringList>("asList");     // getDataList from a fresh store

    QTest::newRow("number") << "view.setData('mouse/reportRate', 2)" << "mouse/reportRate"
                            << QByteArray("reportRate=2") << QStringList{"2"};
    QTest::newRow("fraction") << "view.setData('mouse/x', 2.5)" << "mouse/x"
                              << QByteArray("x=2.5") << QStringList{"2.5"};
    QTest::newRow("boolean") << "view.setData('mouse/lodEn', true)" << "mouse/lodEn"
                             << QByteArray("lodEn=true") << QStringList{"true"};
    QTest::newRow("text") << "view.setData('mouseMacroKey/3', 'fire one')" << "mouseMacroKey/3"
                          << QByteArray("3=fire one") << QStringList{"fire one"};
    // A numeric key becomes the top-level key "7", outside any group.
    QTest::newRow("number key") << "view.setData(7, 11)" << "7" << QByteArray("7=11") << QStringList{"11"};
    // No file line is checked for one-element arrays, only the value read back.
    QTest::newRow("array of one via QVariant") << "view.setData('a/one', [7])" << "a/one"
                                               << QByteArray() << QStringList{"7"};
    QTest::newRow("array of two via QVariant") << "view.setData('a/two', [1, 2])" << "a/two"
                                               << QByteArray("two=1, 2") << QStringList{"1", "2"};
    QTest::newRow("array of three via QVariant") << "view.setData('mouse/lightValue', [9, 2, 4])"
                                                 << "mouse/lightValue" << QByteArray("lightValue=9, 2, 4")
                                                 << QStringList{"9", "2", "4"};
    QTest::newRow("list of one") << "view.setDataList('b/one', [5])" << "b/one" << QByteArray()
                                 << QStringList{"5"};
    QTest::newRow("list of two") << "view.setDataList('b/two', [5, 6])" << "b/two"
                                 << QByteArray("two=5, 6") << QStringList{"5", "6"};
    QTest::newRow("list of three") << "view.setDataList('mouse/dpiValueArray', [400, 800, 1600])"
                                   << "mouse/dpiValueArray" << QByteArray("dpiValueArray=400, 800, 1600")
                                   << QStringList{"400", "800", "1600"};
    QTest::newRow("xy sensitivity array") << "view.setXYSensitive(0, [3, 5])" << "XYSensitive/0"
                                          << QByteArray("0=3, 5") << QStringList{"3", "5"};
    QTest::newRow("select gun") << "view.setSelectGun(1, 2)" << "selectGun/1" << QByteArray("1=2")
                                << QStringList{"2"};
}

void TestStore::valuesFromQmlRoundTrip()
{
    QFETCH(QString, script);
    QFETCH(QString, key);
    QFETCH(QByteArray, onDisk);
    QFETCH(QStringList, asList);

    SettingsFixture fx;
    {
        // The store is scoped so that its destruction writes pending values to p1.bin before the
        // file is read.
        SettingsStore store(fx.dir());
        StoreAccess access(store);
        QmlFacade facade(access);
        QQmlEngine engine;
        engine.globalObject().setProperty(QStringLiteral("view"), engine.newQObject(&facade));
        QQmlEngine::setObjectOwnership(&facade, QQmlEngine::CppOwnership);
        const QJSValue result = engine.evaluate(script);
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
    }
    const QByteArray text = fileText(fx.path(QStringLiteral("p1.bin")));
    // A serialized QJSValue in the file would mean that an array was stored unconverted.
    QVERIFY2(!text.contains("QJSValue"), text.constData());
    if (!onDisk.isEmpty())
        QVERIFY2(text.contains(onDisk), text.constData());

    // A fresh store can see only what reached disk.
    SettingsStore fresh(fx.dir());
    StoreAccess access(fresh);
    QCOMPARE(texts(access.getDataList(key, false)), asList);
    // getData is also compared for single values, except on the a/ and b/ keys.
    if (asList.size() == 1 && !key.startsWith(QLatin1String("a/")) && !key.startsWith(QLatin1String("b/")))
        QCOMPARE(access.getData(key, false).toString(), asList.first());
}

void TestStore::jsArraysReachQVariantAsJsValues()
{
    // The conversion the store must undo: without it the arrays above would be blobs.
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    StoreAccess access(store);
    QmlFacade facade(access);
    QQmlEngine engine;
    engine.globalObject().setProperty(QStringLiteral("view"), engine.newQObject(&facade));
    QQmlEngine::setObjectOwnership(&facade, QQmlEngine::CppOwnership);
    engine.evaluate(QStringLiteral("view.setData('a/b', [1, 2]); view.setGlobalData('mouse/selectGun', [0, 1, 2])"));
    // Both calls are recorded, and the first arrives as a QJSValue, not as a list.
    QCOMPARE(facade.incoming.size(), 2);
    QCOMPARE(facade.incoming.at(0), QMetaType::fromType<QJSValue>());
    // Global values go to apConfig.bin, where the array must appear as comma-separated text.
    store.sync();
    QVERIFY(fileText(fx.path(QStringLiteral("apConfig.bin"))).contains("selectGun=0, 1, 2"));
}

void TestStore::defaultsOfAbsentKeys()
{
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    StoreAccess access(store);
    // An absent XY sensitivity reads as 4, and an absent gun selection reads as empty text.
    QCOMPARE(access.getXYSensitive(5), QVariant(4));
    QCOMPARE(access.getselectGun(7).toString(), QString(""));
    QVERIFY(access.getselectGun(7).toString().isEmpty());
    QVERIFY(!access.getData(QStringLiteral("mouse/absent"), false).isValid());
    QVERIFY(access.getDataList(QStringLiteral("mouse/absent"), false).isEmpty());
    QVERIFY(!access.getGlobalData(QStringLiteral("mouse/absent")).isValid());
    // The installed XY sensitivity is read, not the default.
    access.setXYSensitive(0, 9);
    QCOMPARE(access.getXYSensitive(0).toInt(), 9);
}

void TestStore::recoveryReadsFactoryProfile()
{
    SettingsFixture fx;
    const QByteArray factory = fx.bytes(QStringLiteral("pD.bin"));
    {
        SettingsStore store(fx.dir());
        StoreAccess access(store);
        access.setData(QStringLiteral("mouse/dpiCount"), 5);
        access.setDataList(QStringLiteral("mouse/dpiValueArray"), {100, 200});
        QCOMPARE(access.getData(QStringLiteral("mouse/dpiCount"), false).toInt(), 5);
        // With true the value comes from pD.bin: 8, while the current profile holds 5.
        QCOMPARE(access.getData(QStringLiteral("mouse/dpiCount"), true).toInt(), 8);
        QCOMPARE(texts(access.getDataList(QStringLiteral("mouse/dpiValueArray"), true)),
                 (QStringList{"400", "800", "1600", "3200", "4800", "6400", "8000", "12000"}));
    }
    // Factory reads never write pD.bin, even after the store is destroyed.
    QCOMPARE(fx.bytes(QStringLiteral("pD.bin")), factory);
}

void TestStore::currentProfileSelectsFile()
{
    SettingsFixture fx;
    const QByteArray p1 = fx.bytes(QStringLiteral("p1.bin"));
    {
        SettingsStore store(fx.dir());
        StoreAccess access(store);
        // Index 2 is p3.bin, so the write goes there, and switching back to 0 reads the untouched
        // 3 from p1.bin.
        store.setCurrentProfileIndex(2);
        access.setData(QStringLiteral("mouse/reportRate"), 1);
        QCOMPARE(access.getData(QStringLiteral("mouse/reportRate"), false).toInt(), 1);
        store.setCurrentProfileIndex(0);
        QCOMPARE(access.getData(QStringLiteral("mouse/reportRate"), false).toInt(), 3);
    }
    QCOMPARE(fx.bytes(QStringLiteral("p1.bin")), p1);
    QVERIFY(fx.bytes(QStringLiteral("p3.bin")).contains("reportRate=1"));
}

void TestStore::currentProfileStaysInRange_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("current");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 9 << 9;
    // Any index outside 0 to 9, including -1 from a missing answer, selects profile 0.
    QTest::newRow("no answer from the mouse") << -1 << 0;
    QTest::newRow("beyond the ten files") << 10 << 0;
    QTest::newRow("far beyond") << 254 << 0;
}

void TestStore::currentProfileStaysInRange()
{
    QFETCH(int, requested);
    QFETCH(int, current);
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    // Setting 5 first shows that a bad index falls back to 0 instead of leaving the previous
    // choice.
    store.setCurrentProfileIndex(5);
    store.setCurrentProfileIndex(requested);
    QCOMPARE(store.currentProfile(), current);
    // A settings object exists for whatever index results.
    QVERIFY(store.currentProfileSettings() != nullptr);
}

void TestStore::flagsReadOnce()
{
    SettingsFixture fx(QStringLiteral("560"), {QStringLiteral("560"), true, true, true});
    SettingsStore store(fx.dir());
    QVERIFY(store.is560());
    QVERIFY(store.isColorful());
    QVERIFY(store.isGun());
    QVERIFY(store.is55328());
    // Changing icType afterwards does not change is560.
    StoreAccess(store).setGlobalData(QStringLiteral("mouse/icType"), QStringLiteral("553"));
    QVERIFY(store.is560());

    SettingsFixture other;
    // Without apConfig.bin every flag is false and icType is empty.
    QFile::remove(other.path(QStringLiteral("apConfig.bin")));
    SettingsStore empty(other.dir());
    QVERIFY(!empty.is560());
    QVERIFY(empty.icType().isEmpty());
    QVERIFY(!empty.isColorful() && !empty.isGun() && !empty.is55328());
}

void TestStore::resetApconfigCopiesFactoryFile()
{
    SettingsFixture fx(QStringLiteral("553"), {QStringLiteral("553"), true, false, false});
    {
        // Scoped so that QSettings writes apConfigD.bin before its bytes are captured.
        QSettings factory(fx.path(QStringLiteral("apConfigD.bin")), QSettings::IniFormat);
        factory.setValue(QStringLiteral("mouse/isColorful"), false);
        factory.setValue(QStringLiteral("0/vid"), QStringLiteral("04d9"));
    }
    const QByteArray factoryBytes = fx.bytes(QStringLiteral("apConfigD.bin"));
    SettingsStore store(fx.dir());
    StoreAccess access(store);
    access.setGlobalData(QStringLiteral("mouse/profileNo"), 2);
    // Copies apConfigD.bin over apConfig.bin: the global profileNo disappears and vid from the
    // factory file appears.
    access.resetApconfig();
    QCOMPARE(fx.bytes(QStringLiteral("apConfig.bin")), factoryBytes);
    QVERIFY(!access.getGlobalData(QStringLiteral("mouse/profileNo")).isValid());
    QCOMPARE(access.getGlobalData(QStringLiteral("0/vid")).toString(), QStringLiteral("04d9"));
    QVERIFY(store.isColorful());  // until the next start
    // The released object's pending write must not come back into the new file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fx.bytes(QStringLiteral("apConfig.bin")), factoryBytes);
}

void TestStore::resetApconfigWithoutFactoryFileKeepsFile()
{
    SettingsFixture fx;
    // Without apConfigD.bin the reset keeps apConfig.bin and its values.
    QFile::remove(fx.path(QStringLiteral("apConfigD.bin")));
    SettingsStore store(fx.dir());
    StoreAccess access(store);
    access.resetApconfig();
    QCOMPARE(access.getGlobalData(QStringLiteral("common/name")).toString(), QStringLiteral("korva"));
    QVERIFY(fx.bytes(QStringLiteral("apConfig.bin")).contains("icType=553"));
}

void TestStore::pendingWritesReachDiskOnDestruction()
{
    SettingsFixture fx;
    {
        // Leaving the block destroys access first and the store after it, which must flush every
        // pending write.
        auto store = std::make_unique<SettingsStore>(fx.dir());
        StoreAccess access(*store);
        access.setData(QStringLiteral("mouse/mouseRate"), 300);
        access.setGlobalData(QStringLiteral("mouse/profileNo"), 1);
        // Writes before the switch go to p1.bin, writes after it to p10.bin, and the global value
        // to apConfig.bin.
        store->setCurrentProfileIndex(9);
        access.setData(QStringLiteral("mouse/scrollRate"), 1000);
    }
    QVERIFY(fx.bytes(QStringLiteral("p1.bin")).contains("mouseRate=300"));
    QVERIFY(fx.bytes(QStringLiteral("p10.bin")).contains("scrollRate=1000"));
    QVERIFY(fx.bytes(QStringLiteral("apConfig.bin")).contains("profileNo=1"));
}

QTEST_MAIN(TestStore)
#include "tst_store.moc"

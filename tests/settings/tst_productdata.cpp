// The installed profile files of both products: every profile key present, values that fit
// the product's sensor, buttons and lighting, and the firmware matrix in step with the
// scene's default matrix.
#include "KeyMatrixCodes.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

namespace {
// Holds the values each product's apConfig.bin must carry; is560 picks the family encoding for
// toDevice.
struct Product {
    const char *folder;
    const char *sensorType;
    int minDpi, maxDpi, dpiBase, keyCount;
    bool colorful, gun, v55328;
    bool is560;
};

// What each product's apConfig.bin says under mouse/.
const Product kProducts[] = {
    {"553", "3360", 200, 12000, 100, 8, true, false, false, false},
    {"560", "3389", 200, 16000, 50, 8, false, true, false, true},
};

// Every profile file must hold exactly these 16 entries under mouseKeyMatrix.
const int kSceneDefault[16][4] = {
    {0, 0, 0xF0, 0}, {0, 0, 0xF1, 0}, {0, 0, 0xF2, 0}, {0, 0, 0xF4, 0}, {0, 0, 0xF3, 0},
    {5, 0, 1, 0}, {5, 0, 2, 0}, {0, 0xF0, 0x1E, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0xFF, 0, 1, 0}, {0xFF, 0, 2, 0},
};

// Any item that is not an integer makes the whole result empty, so the size checks that follow
// fail.
QList<int> ints(const QVariant &v)
{
    QList<int> out;
    for (const QString &t : v.toStringList()) {
        bool ok = false;
        out << t.toInt(&ok);
        if (!ok)
            return {};
    }
    return out;
}

// −99999 marks a missing or non-numeric key and lies outside every range checked, so such a key
// fails.
int number(const QSettings &s, const char *key)
{
    bool ok = false;
    const int v = s.value(QLatin1String(key)).toString().toInt(&ok);
    return ok ? v : -99999;
}
} // namespace

class TestProductData : public QObject
{
    Q_OBJECT
private slots:
    void profiles_data();
    void profiles();
    void apConfigAgrees_data();
    void apConfigAgrees();
};

// Eleven files per product (pD.bin and p1.bin to p10.bin) give 22 rows named like "553 p4.bin".
void TestProductData::profiles_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("file");
    for (int p = 0; p < 2; ++p) {
        QStringList files{QStringLiteral("pD.bin")};
        for (int i = 1; i <= 10; ++i)
            files << QStringLiteral("p%1.bin").arg(i);
        for (const QString &f : files)
            QTest::addRow("%s %s", kProducts[p].folder, qPrintable(f)) << p << f;
    }
}

void TestProductData::profiles()
{
    QFETCH(int, product);
    QFETCH(QString, file);
    const Product &pr = kProducts[product];
    const QString path = QStringLiteral(KORVA_SOURCE_DIR "/modules/products/%1/setting/%2").arg(pr.folder, file);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const QSettings s(path, QSettings::IniFormat);
    QCOMPARE(s.status(), QSettings::NoError);

    const int rate = number(s, "mouse/reportRate");
    QVERIFY(rate >= 0 && rate <= 3);
    const int lod = number(s, "mouse/lod");
    QVERIFY(lod >= 3 && lod <= 89);
    const QString lodEn = s.value("mouse/lodEn").toString();
    QVERIFY(lodEn == "true" || lodEn == "false");
    const int dpiCount = number(s, "mouse/dpiCount");
    QVERIFY(dpiCount >= 1 && dpiCount <= 8);
    const int current = number(s, "mouse/currentDpiCount");
    // currentDpiCount is one-based and may not exceed dpiCount.
    QVERIFY(current >= 1 && current <= dpiCount);

    const QList<int> dpi = ints(s.value("mouse/dpiValueArray"));
    QCOMPARE(dpi.size(), 8);
    for (int d : dpi) {
        QVERIFY2(d >= pr.minDpi && d <= pr.maxDpi, qPrintable(QString::number(d)));
        // Every DPI must also sit on the product's step, for example 1600 % 100 on 553 or 1650 %
        // 50 on 560.
        QCOMPARE(d % pr.dpiBase, 0);
    }

    const QList<int> light = ints(s.value("mouse/lightValue"));
    QCOMPARE(light.size(), 3);
    // Four base effects, plus 7 for a colorful product and 1 for a 55328 one: 553 allows 0 to 10,
    // 560 allows 0 to 3.
    const int effects = 4 + (pr.colorful ? 7 : 0) + (pr.v55328 ? 1 : 0);
    QVERIFY(light[0] >= 0 && light[0] < effects);
    QVERIFY(light[1] >= 0 && light[1] <= 4);
    QVERIFY(light[2] >= 0 && light[2] <= 4);

    const QList<int> colours = ints(s.value("mouse/colorValue"));
    QCOMPARE(colours.size(), 24);
    for (int c : colours)
        QVERIFY(c >= 0 && c <= 255);

    for (const char *key : {"mouse/mouseRate", "mouse/doubleRate"}) {
        const int v = number(s, key);
        QVERIFY2(v >= 3 && v <= 337, key);
    }
    const int scroll = number(s, "mouse/scrollRate");
    // Scroll lines are 1 to 100, or 1000, which the pointer tests pass through as "one screen".
    QVERIFY((scroll >= 1 && scroll <= 100) || scroll == 1000);

    for (int k = 0; k < 16; ++k) {
        const QList<int> scene = ints(s.value(QStringLiteral("mouseKeyMatrix/%1").arg(k)));
        QCOMPARE(scene, (QList<int>{kSceneDefault[k][0], kSceneDefault[k][1], kSceneDefault[k][2], kSceneDefault[k][3]}));
    }
    // The mouse's own default is the scene's default as the mouse receives it.
    keymatrix::Matrix device{};
    for (int k = 0; k < 16; ++k)
        device[size_t(k)] = keymatrix::toDevice({uint8_t(kSceneDefault[k][0]), uint8_t(kSceneDefault[k][1]),
                                                 uint8_t(kSceneDefault[k][2]), uint8_t(kSceneDefault[k][3])}, pr.is560);
    keymatrix::applyFixedEntries(device);
    for (int k = 0; k < 16; ++k) {
        const QList<int> fw = ints(s.value(QStringLiteral("mouseFwKeyMatrix/%1").arg(k)));
        const auto &e = device[size_t(k)];
        QCOMPARE(fw, (QList<int>{e[0], e[1], e[2], e[3]}));
    }
    // Only the presence of these keys is checked, not their values.
    for (int slot = 0; slot < 12; ++slot)
        QVERIFY(s.contains(QStringLiteral("mouseMacroKey/%1").arg(slot)));
    QVERIFY(s.contains("XYSensitive/0") && s.contains("XYSensitive/1"));
    QVERIFY(s.contains("selectGun/0") && s.contains("selectGun/2"));
}

void TestProductData::apConfigAgrees_data()
{
    QTest::addColumn<int>("product");
    QTest::newRow("553") << 0;
    QTest::newRow("560") << 1;
}

void TestProductData::apConfigAgrees()
{
    QFETCH(int, product);
    const Product &pr = kProducts[product];
    const QString path = QStringLiteral(KORVA_SOURCE_DIR "/modules/products/%1/setting/apConfig.bin").arg(pr.folder);
    // Skipped rather than failed when a product's apConfig.bin is absent from the source tree.
    if (!QFile::exists(path))
        QSKIP("apConfig.bin of this product is not in the tree");
    const QSettings s(path, QSettings::IniFormat);
    // icType must equal the product's folder name.
    QCOMPARE(s.value("mouse/icType").toString(), QString(pr.folder));
    QCOMPARE(s.value("mouse/sensorType").toString(), QString(pr.sensorType));
    QCOMPARE(number(s, "mouse/minDPI"), pr.minDpi);
    QCOMPARE(number(s, "mouse/maxDPI"), pr.maxDpi);
    QCOMPARE(number(s, "mouse/dpiBase"), pr.dpiBase);
    QCOMPARE(number(s, "mouse/keyCount"), pr.keyCount);
    QCOMPARE(s.value("mouse/isColorful").toBool(), pr.colorful);
    QCOMPARE(s.value("mouse/isGun").toBool(), pr.gun);
    QCOMPARE(s.value("mouse/is55328").toBool(), pr.v55328);
}

QTEST_MAIN(TestProductData)
#include "tst_productdata.moc"

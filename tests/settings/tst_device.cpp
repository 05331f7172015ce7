// Device setting operations: DPI codes per sensor, DPI stages, lighting effects and colours,
// report rate, current stage and keyboard options, checked as the virtual mouse got them.
#include "DeviceRig.h"

#include "DeviceCodes.h"
#include "DeviceSettings.h"

#include <QtTest>

namespace {
// Builds the QVariantList of ints that the view's operations take.
QVariantList ints(std::initializer_list<int> list)
{
    QVariantList out;
    for (int v : list)
        out << v;
    return out;
}

// Twenty-four values, eight RGB triples. colours55328 replaces the last triple at indexes 21 to
// 23.
const QVariantList kColours = ints({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255,
                                    0, 255, 255, 255, 127, 0, 96, 0, 255, 1, 2, 3});

// Each value is cut to 8 bits, matching what the mouse stores.
std::vector<uint8_t> toBytes(const QVariantList &list)
{
    std::vector<uint8_t> out;
    for (const QVariant &v : list)
        out.push_back(uint8_t(v.toInt()));
    return out;
}
} // namespace

class TestDevice : public QObject
{
    Q_OBJECT
private slots:
    void dpiCodes_data();
    void dpiCodes();
    void dpiCodesAsTheMouseGetsThem();
    void dpiStages553_data();
    void dpiStages553();
    void dpiStages560();
    void dpiStages560SendsOnlyCurrentImage();
    void dpiWithoutImageForProfile();
    void maxDpi();
    void lightingTables();
    void effect553_data();
    void effect553();
    void effect560Colourful();
    void effect560PlainGunSendsFourImages();
    void effect560PlainSendsCurrentImage();
    void colours553SentTwice();
    void colours55328_data();
    void colours55328();
    void colours560();
    void reportRateAndCurrentStage();
    void currentStageReadBack();
    void keyboardOptions();
    void debugLines();
};

// Each row gives a sensor, a DPI value, the expected code, and whether the high-range flag must be
// set. The unknown sensor "9800" and the empty name give the same results as "4090", e.g. 5200
// gives 0x5A. For 3389, 12799 is the last low-range value (255), and 12800 sets the flag with the
// code starting again at 0. For 3050, 4500 gives 0.
void TestDevice::dpiCodes_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("high");
    QTest::newRow("3360 400") << "3360" << 400 << 3 << false;
    QTest::newRow("3360 800") << "3360" << 800 << 7 << false;
    QTest::newRow("3360 1600") << "3360" << 1600 << 15 << false;
    QTest::newRow("3360 3200") << "3360" << 3200 << 31 << false;
    QTest::newRow("4090 5000") << "4090" << 5000 << 0x31 << false;
    QTest::newRow("4090 5200") << "4090" << 5200 << 0x5A << false;
    QTest::newRow("unknown uses 4090") << "9800" << 5200 << 0x5A << false;
    QTest::newRow("empty uses 4090") << "" << 1000 << 9 << false;
    QTest::newRow("3327 6200") << "3327" << 6200 << 0x3E << false;
    QTest::newRow("3327 6400") << "3327" << 6400 << 0x60 << false;
    QTest::newRow("3050 200") << "3050" << 200 << 0x01 << false;
    QTest::newRow("3050 250") << "3050" << 250 << 0x01 << false;
    QTest::newRow("3050 251") << "3050" << 251 << 0x02 << false;
    QTest::newRow("3050 1100") << "3050" << 1100 << 0x05 << false;
    QTest::newRow("3050 2000") << "3050" << 2000 << 0x08 << false;
    QTest::newRow("3050 2200") << "3050" << 2200 << 0x45 << false;
    QTest::newRow("3050 4000") << "3050" << 4000 << 0x48 << false;
    QTest::newRow("3050 4500") << "3050" << 4500 << 0 << false;
    QTest::newRow("3389 12700") << "3389" << 12700 << 254 << false;
    QTest::newRow("3389 12799") << "3389" << 12799 << 255 << false;
    QTest::newRow("3389 12800") << "3389" << 12800 << 0 << true;
    QTest::newRow("3389 16000") << "3389" << 16000 << 64 << true;
}

void TestDevice::dpiCodes()
{
    QFETCH(QString, sensor);
    QFETCH(int, dpi);
    QFETCH(int, code);
    QFETCH(bool, high);
    // Starting from the opposite of the expected value proves that dpiCode writes the flag both
    // ways, rather than leaving it unchanged.
    bool highRange = !high;
    QCOMPARE(int(devicecodes::dpiCode(sensor, dpi, &highRange)), code);
    QCOMPARE(highRange, high);
}

void TestDevice::dpiCodesAsTheMouseGetsThem()
{
    // Each sensor rule through the page's operation, as the mouse stores the codes.
    struct Case { const char *sensor; QVariantList values; std::vector<uint8_t> codes; };
    // One case per sensor rule, plus an unknown sensor, all sent through mouseSetDpi with eight
    // stages.
    const Case cases[] = {
        {"3360", ints({400, 800, 1600, 3200}), bytes({3, 7, 15, 31})},
        {"4090", ints({5000, 5200}), bytes({0x31, 0x5A})},
        {"3327", ints({6200, 6400}), bytes({0x3E, 0x60})},
        {"3050", ints({200, 1100, 2200, 4500}), bytes({0x01, 0x05, 0x45, 0})},
        {"3389", ints({12700, 12800}), bytes({254, 0})},
        {"9800", ints({5200}), bytes({0x5A})},
    };
    DeviceRig rig(flagsFor(false));
    QVERIFY(rig.connected);
    DeviceSettings device(rig.store, rig.hid.get());
    for (const Case &c : cases) {
        // The same rig is reused for every case; each call rewrites all eight stages on the mouse.
        device.mouseSetDpi(8, QLatin1String(c.sensor), c.values);
        auto expected = c.codes;
        // Stages without a value are expected as 0, so each list is padded to eight.
        expected.resize(8, 0);
        QVERIFY2(hex(vec(rig.mouse->state().dpiSet)) == hex(expected), c.sensor);
    }
}

void TestDevice::dpiStages553_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QByteArray>("codes");
    // A stage inside the count gets its code; a stage past the count that still has a value gets
    // 0x80; a stage with no value stays 0. A list longer than eight is cut at eight, as the "long
    // list" row shows.
    QTest::newRow("three of eight") << 3 << ints({400, 800, 1600, 3200, 4800, 6400, 8000, 12000})
                                    << hex(bytes({3, 7, 15, 0x80, 0x80, 0x80, 0x80, 0x80}));
    QTest::newRow("all eight") << 8 << ints({400, 800, 1600, 3200, 4800, 6400, 8000, 12000})
                               << hex(bytes({3, 7, 15, 31, 47, 63, 79, 119}));
    QTest::newRow("short list") << 1 << ints({400, 800})
                                << hex(bytes({3, 0x80, 0, 0, 0, 0, 0, 0}));
    QTest::newRow("long list") << 2 << ints({400, 800, 1600, 3200, 4800, 6400, 8000, 12000, 500})
                               << hex(bytes({3, 7, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}));
}

void TestDevice::dpiStages553()
{
    QFETCH(int, count);
    QFETCH(QVariantList, values);
    QFETCH(QByteArray, codes);
    DeviceRig rig(flagsFor(false));
    QVERIFY(rig.connected);
    DeviceSettings device(rig.store, rig.hid.get());
    device.mouseSetDpi(count, QStringLiteral("3360"), values);
    // A 553 mouse gets a single 0x11 command. Frame byte 2 holds the stage count and byte 3 holds
    // 8.
    QCOMPARE(rig.codes(), std::vector<int>{0x11});
    // left(11) keeps the first four bytes of the hex text, each written as two digits separated by
    // spaces.
    QCOMPARE(hex(rig.frames(0x11).at(0)).left(11), hex(bytes({0x00, 0x11, count, 0x08})));
    QCOMPARE(hex(vec(rig.mouse->state().dpiSet)), codes);
    QCOMPARE(int(rig.mouse->state().dpiStageCount), count);
}

void TestDevice::dpiStages560()
{
    DeviceRig rig(flagsFor(true));
    QVERIFY(rig.connected);
    DeviceSettings device(rig.store, rig.hid.get());
    const QVariantList values = ints({800, 1600, 12800, 16000, 12750, 400, 200, 100});
    device.mouseSetDpi(3, QStringLiteral("3389"), values);
    // 3389 codes: 800 gives 16, 12800 gives 0 and 16000 gives 64 with the high flag, and 12750
    // gives 255.
    const auto expected = hex(bytes({16, 32, 0, 64, 255, 8, 4, 2}));
    // A 560 mouse keeps DPI in each of images 1 to 4: codes at 84 to 91, a second copy at 92 to
    // 99, a stage mask at 100, and the high-range mask at 82 and 83.
    for (int n = 1; n <= 4; ++n) {
        const auto &img = rig.store.image(n);
        QCOMPARE(hex(vec(img, 84, 8)), expected);
        QCOMPARE(hex(vec(img, 92, 8)), expected);
        // A count of 3 sets the three low bits.
        QCOMPARE(int(img[100]), 0x07);
        QCOMPARE(int(img[82]), 0x0C);  // stages 3 and 4 are above 12799
        QCOMPARE(int(img[83]), 0x0C);
    }
    // Image 0 does not take DPI stages.
    QCOMPARE(int(rig.store.image(0)[84]), 0);
    // Only the current image went out, as device profile 1.
    QCOMPARE(rig.codes(), std::vector<int>{0x0C});
    // Byte 2 of a 0x0C frame is the profile number; current index 0 goes out as profile 1.
    QCOMPARE(int(rig.frames(0x0C).at(0).at(2)), 1);
    const auto st = rig.mouse->state();
    QCOMPARE(hex(vec(st.profiles[1])), hex(vec(rig.store.image(1))));
    // The other profiles on the mouse were not rewritten.
    QCOMPARE(hex(vec(st.profiles[2], 84, 8)), hex(std::vector<uint8_t>(8, 0)));

    // Another sensor leaves the high-range mask alone.
    rig.store.image(2)[82] = 0x55;
    device.mouseSetDpi(9, QStringLiteral("3360"), ints({400}));
    QCOMPARE(int(rig.store.image(2)[82]), 0x55);
    // A count of 9 sets all eight mask bits, giving 0xFF.
    QCOMPARE(int(rig.store.image(2)[100]), 0xFF);
    QCOMPARE(int(rig.store.image(2)[84]), 3);
    // A stage with no value is 0.
    QCOMPARE(int(rig.store.image(2)[85]), 0);
}

void TestDevice::dpiStages560SendsOnlyCurrentImage()
{
    DeviceRig rig(flagsFor(true));
    DeviceSettings device(rig.store, rig.hid.get());
    // Index 2 sends image 3, with the four-stage mask 0x0F; profile 1 on the mouse stays 0.
    rig.store.setCurrentProfileIndex(2);
    device.mouseSetDpi(4, QStringLiteral("3360"), ints({400, 800, 1600, 3200, 4800, 6400, 8000, 12000}));
    QCOMPARE(rig.codes(), std::vector<int>{0x0C});
    QCOMPARE(int(rig.frames(0x0C).at(0).at(2)), 3);
    QCOMPARE(int(rig.mouse->state().profiles[3][100]), 0x0F);
    QCOMPARE(int(rig.mouse->state().profiles[1][100]), 0);
}

void TestDevice::dpiWithoutImageForProfile()
{
    // Profile index 4 would be image 5, which does not exist: the images the mouse has are
    // patched and nothing is sent in another profile's name.
    DeviceRig rig(flagsFor(true));
    DeviceSettings device(rig.store, rig.hid.get());
    rig.store.setCurrentProfileIndex(4);
    device.mouseSetDpi(2, QStringLiteral("3360"), ints({400, 800}));
    QVERIFY(rig.codes().empty());
    // The images are still patched, with the two-stage mask 0x03, although nothing was sent.
    QCOMPARE(int(rig.store.image(4)[100]), 0x03);
    device.mouseSetRGBEffect(1, 1, 1);
    QVERIFY(rig.codes().empty());
}

// The maximum stage count goes to byte 70 of image 0, and image 0 is sent as profile 0.
void TestDevice::maxDpi()
{
    DeviceRig rig(flagsFor(true));
    DeviceSettings device(rig.store, rig.hid.get());
    device.mouseSetMaxDpi(6);
    QCOMPARE(int(rig.store.image(0)[70]), 6);
    QCOMPARE(rig.codes(), std::vector<int>{0x0C});
    QCOMPARE(int(rig.frames(0x0C).at(0).at(2)), 0);
    QCOMPARE(int(rig.mouse->state().profiles[0][70]), 6);
}

void TestDevice::lightingTables()
{
    using devicecodes::colourful;
    using devicecodes::plain;
    // Each table returns mode, value and a third byte. Effect 11 for colourful and 3 for plain
    // give all zeros.
    auto triple = [](devicecodes::Lighting l) { return QList<int>{l.mode, l.value, l.third}; };
    QCOMPARE(triple(colourful(9, 2, 4)), (QList<int>{9, 255, 10}));
    QCOMPARE(triple(colourful(1, 0, 1)), (QList<int>{1, 64, 10}));
    QCOMPARE(triple(colourful(2, 4, 2)), (QList<int>{2, 128, 11}));
    QCOMPARE(triple(colourful(3, 1, 4)), (QList<int>{3, 0, 7}));
    QCOMPARE(triple(colourful(10, 3, 3)), (QList<int>{10, 192, 22}));
    QCOMPARE(triple(colourful(6, 5, 0)), (QList<int>{6, 0, 0}));
    QCOMPARE(triple(colourful(11, 2, 4)), (QList<int>{0, 0, 0}));
    QCOMPARE(triple(plain(0, 0, 3)), (QList<int>{1, 7, 1}));
    QCOMPARE(triple(plain(4, 2, 0)), (QList<int>{2, 3, 3}));
    QCOMPARE(triple(plain(1, 3, 0)), (QList<int>{2, 4, 1}));
    QCOMPARE(triple(plain(2, 0, 0)), (QList<int>{3, 30, 1}));
    QCOMPARE(triple(plain(3, 2, 2)), (QList<int>{0, 0, 0}));
}

void TestDevice::effect553_data()
{
    QTest::addColumn<bool>("colorful");
    QTest::addColumn<bool>("v55328");
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("bright");
    QTest::addColumn<QByteArray>("sent");
    // The two plain static rows differ only in the third byte: 2 without the 55328 flag, and the
    // table's own 1 with it.
    QTest::newRow("colourful wave") << true << false << 9 << 2 << 4 << hex(bytes({9, 255, 10}));
    QTest::newRow("plain static") << false << false << 0 << 0 << 3 << hex(bytes({1, 7, 2}));
    QTest::newRow("plain 55328 static") << false << true << 0 << 0 << 3 << hex(bytes({1, 7, 1}));
    QTest::newRow("plain 55328 breath loop") << false << true << 4 << 2 << 0 << hex(bytes({2, 3, 3}));
}

void TestDevice::effect553()
{
    QFETCH(bool, colorful);
    QFETCH(bool, v55328);
    QFETCH(int, effect);
    QFETCH(int, speed);
    QFETCH(int, bright);
    QFETCH(QByteArray, sent);
    DeviceRig rig(flagsFor(false, colorful, false, v55328));
    DeviceSettings device(rig.store, rig.hid.get());
    device.mouseSetRGBEffect(uchar(effect), uchar(speed), uchar(bright));
    // On a 553 mouse the effect goes out as one 0x0D command.
    QCOMPARE(rig.codes(), std::vector<int>{0x0D});
    QCOMPARE(hex(vec(rig.mouse->state().ledEffect)), sent);
}

void TestDevice::effect560Colourful()
{
    // Index 1 writes bytes 71 to 73 of image 2 and sends it as profile 2; image 1 is untouched.
    DeviceRig rig(flagsFor(true, true));
    DeviceSettings device(rig.store, rig.hid.get());
    rig.store.setCurrentProfileIndex(1);
    // The test fails unless this exact debug line is printed.
    QTest::ignoreMessage(QtDebugMsg, "Light 9 255 10");
    device.mouseSetRGBEffect(9, 2, 4);
    QCOMPARE(hex(vec(rig.store.image(2), 71, 3)), hex(bytes({9, 255, 10})));
    QCOMPARE(int(rig.store.image(1)[71]), 0);
    QCOMPARE(rig.codes(), std::vector<int>{0x0C});
    QCOMPARE(int(rig.frames(0x0C).at(0).at(2)), 2);
    QCOMPARE(hex(vec(rig.mouse->state().profiles[2], 71, 3)), hex(bytes({9, 255, 10})));
}

void TestDevice::effect560PlainGunSendsFourImages()
{
    // With the gun flag, images 1 to 4 are sent in that order, each with the same three bytes.
    DeviceRig rig(flagsFor(true, false, true));
    DeviceSettings device(rig.store, rig.hid.get());
    device.mouseSetRGBEffect(2, 1, 4);
    QCOMPARE(rig.codes(), (std::vector<int>{0x0C, 0x0C, 0x0C, 0x0C}));
    const auto frames = rig.frames(0x0C);
    const auto st = rig.mouse->state();
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(int(frames.at(size_t(n - 1)).at(2)), n);
        QCOMPARE(hex(vec(st.profiles[size_t(n)], 71, 3)), hex(bytes({3, 24, 2})));
    }
}

void TestDevice::effect560PlainSendsCurrentImage()
{
    DeviceRig rig(flagsFor(true));
    DeviceSettings device(rig.store, rig.hid.get());
    // Only the current image is sent, with the table's bytes. Images 2 to 4 are patched with a
    // third byte of 2 instead of 3.
    device.mouseSetRGBEffect(4, 2, 0);
    QCOMPARE(rig.codes(), std::vector<int>{0x0C});
    QCOMPARE(int(rig.frames(0x0C).at(0).at(2)), 1);
    QCOMPARE(hex(vec(rig.mouse->state().profiles[1], 71, 3)), hex(bytes({2, 3, 3})));
    for (int n = 2; n <= 4; ++n)
        QCOMPARE(hex(vec(rig.store.image(n), 71, 3)), hex(bytes({2, 3, 2})));
}

void TestDevice::colours553SentTwice()
{
    DeviceRig rig(flagsFor(false));
    DeviceSettings device(rig.store, rig.hid.get());
    device.mouseSetRGBColor(1, kColours);
    QCOMPARE(rig.codes(), (std::vector<int>{0x10, 0x10}));
    QCOMPARE(hex(rig.frames(0x10).at(0)), hex(rig.frames(0x10).at(1)));
    // Byte 2 holds the colour type and byte 3 holds 24, the number of colour values.
    QCOMPARE(hex(rig.frames(0x10).at(0)).left(11), hex(bytes({0x00, 0x10, 1, 24})));
    QCOMPARE(hex(vec(rig.mouse->state().led8)), hex(toBytes(kColours)));
    QCOMPARE(int(rig.mouse->state().led8Type), 1);
    // Two commands give exactly two writes.
    QCOMPARE(rig.mouse->writes().size(), size_t(2));  // one 32-byte report per command
}

void TestDevice::colours55328_data()
{
    QTest::addColumn<int>("lastColour");
    QTest::addColumn<int>("code");
    // With the eighth colour black, only the first colour goes out through a 0x0C command;
    // otherwise all eight go out through 0x10.
    QTest::newRow("eighth colour black: first colour only") << 0 << 0x0C;
    QTest::newRow("eighth colour set: all eight") << 9 << 0x10;
}

void TestDevice::colours55328()
{
    QFETCH(int, lastColour);
    QFETCH(int, code);
    DeviceRig rig(flagsFor(false, false, false, true));
    DeviceSettings device(rig.store, rig.hid.get());
    QVariantList colours = kColours;
    // Indexes 21 to 23 are the eighth colour; only its middle value changes per row.
    colours[21] = 0;
    colours[22] = lastColour;
    colours[23] = 0;
    device.mouseSetRGBColor(1, colours);
    QCOMPARE(rig.codes(), std::vector<int>{code});
    const auto st = rig.mouse->state();
    if (code == 0x0C) {
        QCOMPARE(hex(vec(st.fixColor)), hex(bytes({255, 0, 0})));
        // The single-colour path writes no output report.
        QVERIFY(rig.mouse->writes().empty());
    } else {
        // led8Type reads 0 here although type 1 was passed.
        QCOMPARE(int(st.led8Type), 0);
        QCOMPARE(hex(vec(st.led8)), hex(toBytes(colours)));
    }
}

void TestDevice::colours560()
{
    QVariantList longer = kColours;
    longer << 77 << 88;
    {
        DeviceRig rig(flagsFor(true, true));
        DeviceSettings device(rig.store, rig.hid.get());
        rig.store.setCurrentProfileIndex(2);
        // Type 0 goes into bytes 24 to 47 of image 0 and is sent as profile 0 whatever the current
        // index is. The two extra values are dropped, so byte 48 stays 0.
        device.mouseSetRGBColor(0, longer);
        QCOMPARE(rig.codes(), std::vector<int>{0x0C});
        QCOMPARE(int(rig.frames(0x0C).at(0).at(2)), 0);
        QCOMPARE(hex(vec(rig.mouse->state().profiles[0], 24, 24)), hex(toBytes(kColours)));
        QCOMPARE(int(rig.store.image(0)[48]), 0);
    }
    {
        DeviceRig rig(flagsFor(true));
        DeviceSettings device(rig.store, rig.hid.get());
        // Type 1 goes into the current image (index 0, image 1) at bytes 104 to 127, and a short
        // list is padded with zeros.
        device.mouseSetRGBColor(1, ints({10, 20, 30}));
        QCOMPARE(int(rig.frames(0x0C).at(0).at(2)), 1);
        auto expected = std::vector<uint8_t>(24, 0);
        expected[0] = 10, expected[1] = 20, expected[2] = 30;
        QCOMPARE(hex(vec(rig.mouse->state().profiles[1], 104, 24)), hex(expected));
    }
}

void TestDevice::reportRateAndCurrentStage()
{
    {
        DeviceRig rig(flagsFor(false));
        DeviceSettings device(rig.store, rig.hid.get());
        device.mouseSetReportRate(2);
        device.mouseSetCurrentDPI(4);
        // A 553 mouse uses 0x01 for the report rate and 0x0B for the current stage.
        QCOMPARE(rig.codes(), (std::vector<int>{0x01, 0x0B}));
        QCOMPARE(int(rig.mouse->state().reportRate), 2);
        QCOMPARE(int(rig.mouse->state().currentDpi), 4);
    }
    {
        DeviceRig rig(flagsFor(true));
        DeviceSettings device(rig.store, rig.hid.get());
        rig.store.setCurrentProfileIndex(1);
        device.mouseSetReportRate(8);
        device.mouseSetCurrentDPI(3);
        // A 560 mouse uses 0x03 and 0x04, with byte 2 holding the profile number: index 1 becomes
        // 2.
        QCOMPARE(rig.codes(), (std::vector<int>{0x03, 0x04}));
        QCOMPARE(hex(rig.frames(0x03).at(0)).left(11), hex(bytes({0x00, 0x03, 2, 8})));
        QCOMPARE(int(rig.mouse->state().profileReportRate[2]), 8);
        QCOMPARE(int(rig.mouse->state().profileDpi[2]), 3);
    }
}

void TestDevice::currentStageReadBack()
{
    {
        DeviceRig rig(flagsFor(false));
        DeviceSettings device(rig.store, rig.hid.get());
        auto st = rig.mouse->state();
        st.currentDpi = 5;
        rig.mouse->setState(st);
        QCOMPARE(device.mouseGetCurrentDPI().toInt(), 5);
        // When the read fails, the result falls back to 3.
        rig.mouse->failAt(VOp::GetFeature, 1);
        QCOMPARE(device.mouseGetCurrentDPI().toInt(), 3);
    }
    {
        DeviceRig rig(flagsFor(true));
        DeviceSettings device(rig.store, rig.hid.get());
        rig.store.setCurrentProfileIndex(2);
        auto st = rig.mouse->state();
        st.profileDpi[3] = 6;
        rig.mouse->setState(st);
        QCOMPARE(device.mouseGetCurrentDPI().toInt(), 6);
        // A 560 mouse is queried with 0x84 for profile index + 1, here 3.
        QCOMPARE(int(rig.frames(0x84).at(0).at(2)), 3);
    }
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    // A DeviceSettings without a link also reports 3.
    DeviceSettings unlinked(store);
    QCOMPARE(unlinked.mouseGetCurrentDPI().toInt(), 3);
}

void TestDevice::keyboardOptions()
{
    // Both families send one 0x03 command, but only the 553 stores and reads back the options. A
    // failed read gives four zeros.
    for (bool is560 : {false, true}) {
        DeviceRig rig(flagsFor(is560));
        DeviceSettings device(rig.store, rig.hid.get());
        device.mouseSetKeyboardoption(1, 2, 3, 0x40);
        QCOMPARE(rig.codes(), std::vector<int>{0x03});
        if (!is560) {
            QCOMPARE(hex(vec(rig.mouse->state().kbOption)), hex(bytes({1, 2, 3, 0x40})));
            QCOMPARE(device.GetKeyboardoption(), ints({1, 2, 3, 0x40}));
        }
        rig.mouse->failAt(VOp::GetFeature, 1);
        QCOMPARE(device.GetKeyboardoption(), ints({0, 0, 0, 0}));
    }
}

void TestDevice::debugLines()
{
    DeviceRig rig(flagsFor(false));
    DeviceSettings device(rig.store, rig.hid.get());
    QTest::ignoreMessage(QtDebugMsg, "test 3 1");
    // mouseSetLod only prints its arguments, and openUpdateExe sends nothing to the mouse.
    device.mouseSetLod(3, 1);
    device.openUpdateExe();
    QVERIFY(rig.codes().empty());
}

QTEST_MAIN(TestDevice)
#include "tst_device.moc"

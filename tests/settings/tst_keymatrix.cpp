// Key matrix: conversion to the device encoding, fixed entries, gun-mode matrices of both
// families, reset, switch and read-back, checked as the virtual mouse received them.
#include "DeviceRig.h"

#include "KeyMatrixSettings.h"
#include "StoreAccess.h"

#include <QtTest>

using keymatrix::Entry;

namespace {
// The scene's built-in matrix.
const std::array<Entry, 16> kSceneDefault{{
    {0, 0, 0xF0, 0}, {0, 0, 0xF1, 0}, {0, 0, 0xF2, 0}, {0, 0, 0xF4, 0}, {0, 0, 0xF3, 0},
    {5, 0, 1, 0}, {5, 0, 2, 0}, {0, 0xF0, 0x1E, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0xFF, 0, 1, 0}, {0xFF, 0, 2, 0},
}};

// What the mouse must receive for it.
const std::array<Entry, 16> kDeviceDefault{{
    {1, 0, 0xF0, 0}, {1, 0, 0xF1, 0}, {1, 0, 0xF2, 0}, {1, 0, 0xF4, 0}, {1, 0, 0xF3, 0},
    {7, 0, 1, 0}, {7, 0, 2, 0}, {8, 0, 3, 0}, {10, 0xF0, 0x1E, 2}, {0x0C, 0, 0, 0}, {0x0B, 5, 0, 0},
    {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {4, 0, 1, 0}, {4, 0, 2, 0},
}};

// Lays the 16 entries out one after another as 64 ints, the flat shape mouseSetKeyMatrix takes.
// For example, entry 1's four bytes land at list indices 4 to 7.
QVariantList flatten(const std::array<Entry, 16> &m)
{
    QVariantList out;
    for (const Entry &e : m)
        for (uint8_t b : e)
            out << int(b);
    return out;
}

// Reads entry k as bytes 4k to 4k+3 of a 64-byte matrix block, so k = 3 reads bytes 12 to 15.
// There is no range check, so k must be 0 to 15.
Entry entryOf(const std::array<uint8_t, 64> &block, int k)
{
    return {block[size_t(4 * k)], block[size_t(4 * k + 1)], block[size_t(4 * k + 2)], block[size_t(4 * k + 3)]};
}

// Comparisons go through hex text so that a failing QCOMPARE prints readable bytes.
QByteArray hexEntry(const Entry &e) { return hex(std::vector<uint8_t>(e.begin(), e.end())); }

// Joins the entries in order before hexing, so the result lines up with hex(vec(...)) of a 64-byte
// block taken from the mouse's state.
QByteArray hexMatrix(const std::array<Entry, 16> &m)
{
    std::vector<uint8_t> v;
    for (const Entry &e : m)
        v.insert(v.end(), e.begin(), e.end());
    return hex(v);
}

// Passed to every mouseSetKeyMatrix call. The gun tests expect these values back in byte 2 of
// entry 0 of matrices 2 to 4, for example 20 in matrix 3.
const QVariantList kPeriods{10, 20, 30};
} // namespace

class TestKeyMatrix : public QObject
{
    Q_OBJECT
private slots:
    void conversion_data();
    void conversion();
    void sceneDefault553();
    void sceneDefault560AtProfile2();
    void storesWithoutSending();
    void gunLevel2On553();
    void gunOn560();
    void resetSendsFirmwareDefault();
    void switchMatrix();
    void readBack();
};

// Each row gives one scene entry and the entry the mouse should get for the family chosen by
// is560. The sniper key is where the families differ: {5, 0, 4, 0} becomes {7, 0, 4, 1} on 553 but
// {0x0B, 0, 3, 3} on 560. Type 0x20 passes through unchanged.
void TestKeyMatrix::conversion_data()
{
    QTest::addColumn<bool>("is560");
    QTest::addColumn<QByteArray>("scene");
    QTest::addColumn<QByteArray>("device");
    auto row = [](const char *name, bool is560, Entry s, Entry d) {
        QTest::newRow(name) << is560 << hexEntry(s) << hexEntry(d);
    };
    row("left button", false, {0, 0, 0xF0, 0}, {1, 0, 0xF0, 0});
    row("double fire", false, {0, 0xF0, 0x1E, 2}, {10, 0xF0, 0x1E, 2});
    row("fire", false, {1, 4, 10, 0}, {10, 4, 10, 0});
    row("key combination", false, {2, 3, 4, 0}, {0, 3, 4, 0});
    row("media", true, {3, 0, 0xB5, 0}, {3, 0, 0xB5, 0});
    row("macro", false, {4, 1, 3, 0}, {9, 1, 4, 0});
    row("macro 560", true, {4, 2, 11, 0}, {9, 2, 12, 0});
    row("dpi loop", false, {5, 0, 3, 0}, {7, 0, 3, 0});
    row("sniper 553", false, {5, 0, 4, 0}, {7, 0, 4, 1});
    row("sniper 560", true, {5, 0, 4, 0}, {0x0B, 0, 3, 3});
    row("windows", false, {6, 4, 0x2C, 0x1B}, {0, 4, 0x2C, 0x1B});
    row("shortcut", false, {7, 0, 0xE0, 0x11}, {0, 0, 0xE0, 0x11});
    row("gun", false, {8, 0, 2, 0}, {8, 0, 2, 0});
    row("wheel", false, {0xFF, 0, 1, 0}, {4, 0, 1, 0});
    row("unknown type", false, {0x20, 1, 2, 3}, {0x20, 1, 2, 3});
}

void TestKeyMatrix::conversion()
{
    QFETCH(bool, is560);
    QFETCH(QByteArray, scene);
    QFETCH(QByteArray, device);
    // Each row holds exactly four hex bytes, so indices 0 to 3 are always present.
    const QByteArray raw = QByteArray::fromHex(scene);
    const Entry s{uint8_t(raw[0]), uint8_t(raw[1]), uint8_t(raw[2]), uint8_t(raw[3])};
    QCOMPARE(hexEntry(keymatrix::toDevice(s, is560)), device);
}

void TestKeyMatrix::sceneDefault553()
{
    DeviceRig rig(flagsFor(false));
    QVERIFY(rig.connected);
    KeyMatrixSettings keys(rig.store, rig.hid.get());
    // Passing true both stores the matrix and sends it to the mouse.
    keys.mouseSetKeyMatrix(flatten(kSceneDefault), true, kPeriods);
    // A matrix with no gun entry goes out as a single report of code 0x12.
    QCOMPARE(rig.codes(), std::vector<int>{0x12});
    // Only the frame's opening bytes are checked here; the payload is checked through the mouse's
    // state below.
    QCOMPARE(hex(rig.frames(0x12).at(0)).left(14), hex(bytes({0x00, 0x12, 1, 0x40, 0x08})));
    // kDeviceDefault is more than a per-entry conversion. The scene's double fire in entry 7
    // arrives converted in entry 8, while entries 7, 9 and 10 hold values that have no counterpart
    // in the scene.
    QCOMPARE(hex(vec(rig.mouse->state().keyMatrix[0])), hexMatrix(kDeviceDefault));
    // The mock records exactly two writes for this one send.
    QCOMPARE(rig.mouse->writes().size(), size_t(2));

    // A macro and the sniper key in the IC 553 encoding.
    auto scene = kSceneDefault;
    scene[3] = {4, 1, 3, 0};
    scene[4] = {5, 0, 4, 0};
    keys.mouseSetKeyMatrix(flatten(scene), true, kPeriods);
    const auto sent = rig.mouse->state().keyMatrix[0];
    // As in the "macro" conversion row, byte 2 of a macro goes from 3 to 4 on the 553 family.
    QCOMPARE(hexEntry(entryOf(sent, 3)), hexEntry({9, 1, 4, 0}));
    QCOMPARE(hexEntry(entryOf(sent, 4)), hexEntry({7, 0, 4, 1}));
}

void TestKeyMatrix::sceneDefault560AtProfile2()
{
    DeviceRig rig(flagsFor(true));
    KeyMatrixSettings keys(rig.store, rig.hid.get());
    // With profile index 2 the matrix lands in keyMatrix[2], frame byte 2 carries 3, and the file
    // is p3.bin: the numbering is the index plus one.
    rig.store.setCurrentProfileIndex(2);
    // A macro on button 3 and the sniper key on button 4 ride along.
    auto scene = kSceneDefault;
    scene[3] = {4, 1, 3, 0};
    scene[4] = {5, 0, 4, 0};
    auto device = kDeviceDefault;
    device[3] = {9, 1, 4, 0};
    device[4] = {0x0B, 0, 3, 3};
    keys.mouseSetKeyMatrix(flatten(scene), true, kPeriods);
    // The 560 family sends its matrix under code 0x0D instead of 0x12.
    QCOMPARE(rig.codes(), std::vector<int>{0x0D});
    QCOMPARE(int(rig.frames(0x0D).at(0).at(2)), 3);
    QCOMPARE(hex(vec(rig.mouse->state().keyMatrix[2])), hexMatrix(device));
    QVERIFY(std::all_of(rig.store.image(0).begin(), rig.store.image(0).end(), [](uint8_t b) { return b == 0; }));
    // Stored in the scene's encoding, in p3.bin.
    StoreAccess access(rig.store);
    // With false, getDataList returns the stored scene form {4, 1, 3, 0}, not the device form {9,
    // 1, 4, 0} that the mouse received.
    QCOMPARE(access.getDataList(QStringLiteral("mouseKeyMatrix/3"), false), (QVariantList{4, 1, 3, 0}));
}

void TestKeyMatrix::storesWithoutSending()
{
    DeviceRig rig(flagsFor(false));
    KeyMatrixSettings keys(rig.store, rig.hid.get());
    auto scene = kSceneDefault;
    scene[9] = {1, 0x04, 40, 5};
    // With false the matrix is only stored, so no report reaches the mouse.
    keys.mouseSetKeyMatrix(flatten(scene), false, kPeriods);
    QVERIFY(rig.codes().empty());
    // Syncing first makes the writes reach disk before a separate QSettings opens the same file.
    rig.store.sync();
    // Profile index 0 maps to p1.bin.
    QSettings fresh(rig.fixture.path(QStringLiteral("p1.bin")), QSettings::IniFormat);
    for (int k = 0; k < 16; ++k) {
        // Each key must hold a four-item list equal to the scene entry as given, including the
        // arbitrary entry 9.
        const QStringList stored = fresh.value(QStringLiteral("mouseKeyMatrix/%1").arg(k)).toStringList();
        QCOMPARE(stored.size(), 4);
        for (int j = 0; j < 4; ++j)
            QCOMPARE(stored.at(j).toInt(), int(scene[size_t(k)][size_t(j)]));
    }
}

void TestKeyMatrix::gunLevel2On553()
{
    DeviceRig rig(flagsFor(false));
    KeyMatrixSettings keys(rig.store, rig.hid.get());
    auto scene = kSceneDefault;
    scene[3] = {8, 0, 2, 0};
    keys.mouseSetKeyMatrix(flatten(scene), true, kPeriods);
    // One gun entry makes all four matrices go out, numbered 1 to 4 in frame byte 2, followed by
    // one report of code 0x02.
    QCOMPARE(rig.codes(), (std::vector<int>{0x12, 0x12, 0x12, 0x12, 0x02}));
    const auto frames = rig.frames(0x12);
    for (int n = 0; n < 4; ++n)
        QCOMPARE(int(frames.at(size_t(n)).at(2)), n + 1);
    const auto st = rig.mouse->state();
    // Afterwards the mouse has index 1, the second matrix, active.
    QCOMPARE(int(st.currentKeyMatrix), 1);

    // Row n lists what matrix n+1 must hold. For gun level 2 in entry 3, matrix 2 gets {8, 0, 1,
    // 1} and matrix 3 gets {8, 0, 1, 2}. Entry 0 of matrix n+1 (n ≥ 1) takes n-1 in byte 1 and
    // kPeriods[n-1] in byte 2, for example {0x0B, 1, 20, 0} in matrix 3.
    const Entry entry3[4] = {{8, 0, 1, 1}, {8, 0, 1, 2}, {8, 0, 1, 0}, {8, 0, 1, 0}};
    const Entry entry7[4] = {{8, 0, 1, 1}, {8, 0, 1, 2}, {8, 0, 1, 3}, {8, 0, 1, 0}};
    const Entry entry0[4] = {{1, 0, 0xF0, 0}, {0x0B, 0, 10, 0}, {0x0B, 1, 20, 0}, {0x0B, 2, 30, 0}};
    for (int n = 0; n < 4; ++n) {
        QCOMPARE(hexEntry(entryOf(st.keyMatrix[size_t(n)], 3)), hexEntry(entry3[n]));
        QCOMPARE(hexEntry(entryOf(st.keyMatrix[size_t(n)], 7)), hexEntry(entry7[n]));
        QCOMPARE(hexEntry(entryOf(st.keyMatrix[size_t(n)], 0)), hexEntry(entry0[n]));
    }
    // Matrices 2 to 4 otherwise hold the mouse's own defaults.
    QCOMPARE(hexEntry(entryOf(st.keyMatrix[1], 1)), hexEntry({1, 0, 0xF1, 0}));
    QCOMPARE(hexEntry(entryOf(st.keyMatrix[3], 14)), hexEntry({4, 0, 1, 0}));
    // Matrix 1 keeps the converted double fire in entry 8.
    QCOMPARE(hexEntry(entryOf(st.keyMatrix[0], 8)), hexEntry({10, 0xF0, 0x1E, 2}));
}

void TestKeyMatrix::gunOn560()
{
    // entry is the scene index that is changed, imageByte is the expected profiles[0][2], and m,
    // f, g, h are that entry's expected value in matrices 1 to 4.
    struct Case { int entry; Entry scene; int imageByte; Entry m, f, g, h; };
    const Case cases[] = {
        // Entry 7 (level 3) comes after entry 3 and decides image byte 2.
        {3, {8, 0, 2, 0}, 31, {8, 0, 1, 0}, {8, 0, 3, 0}, {8, 0, 0, 0}, {8, 0, 0, 0}},
        {12, {8, 0, 1, 0}, 7, {8, 0, 1, 0}, {8, 0, 0, 0}, {8, 0, 0, 0}, {8, 0, 0, 0}},
        {13, {8, 0, 2, 0}, 15, {8, 0, 1, 0}, {8, 0, 3, 0}, {8, 0, 0, 0}, {8, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        DeviceRig rig(flagsFor(true, false, true));
        KeyMatrixSettings keys(rig.store, rig.hid.get());
        // The profile index must stay 1 through the gun writes; this is checked below through
        // currentProfile.
        rig.store.setCurrentProfileIndex(1);
        auto scene = kSceneDefault;
        scene[size_t(c.entry)] = c.scene;
        keys.mouseSetKeyMatrix(flatten(scene), true, kPeriods);
        // On 560 the sequence is one 0x0C report, four 0x0D reports for matrices 1 to 4, then one
        // 0x02 report.
        QCOMPARE(rig.codes(), (std::vector<int>{0x0C, 0x0D, 0x0D, 0x0D, 0x0D, 0x02}));
        // The 0x0C frame carries 0 in byte 2, unlike the one-based matrix frames.
        QCOMPARE(int(rig.frames(0x0C).at(0).at(2)), 0);
        const auto st = rig.mouse->state();
        QCOMPARE(int(st.profiles[0][2]), c.imageByte);
        QCOMPARE(int(st.currentProfile), 1);
        const Entry expected[4] = {c.m, c.f, c.g, c.h};
        // Entry 7 comes out the same in every case, whatever entry and level the case sets.
        const Entry entry7[4] = {{8, 0, 1, 0}, {8, 0, 3, 0}, {8, 0, 3, 0}, {8, 0, 0, 0}};
        for (int n = 0; n < 4; ++n) {
            QCOMPARE(int(rig.frames(0x0D).at(size_t(n)).at(2)), n + 1);
            QCOMPARE(hexEntry(entryOf(st.keyMatrix[size_t(n)], c.entry)), hexEntry(expected[n]));
            QCOMPARE(hexEntry(entryOf(st.keyMatrix[size_t(n)], 7)), hexEntry(entry7[n]));
        }
        // Period 20 appears in matrix 3's entry 0, as it does on the 553 family.
        QCOMPARE(hexEntry(entryOf(st.keyMatrix[2], 0)), hexEntry({0x0B, 1, 20, 0}));
    }
}

void TestKeyMatrix::resetSendsFirmwareDefault()
{
    for (bool is560 : {false, true}) {
        DeviceRig rig(flagsFor(is560));
        KeyMatrixSettings keys(rig.store, rig.hid.get());
        // A reset sends three frames of the family's matrix code. Matrix 1 stays all zero, while
        // matrices 2 to 4 hold kDeviceDefault.
        keys.mouseResetKeyMatrix();
        const int code = is560 ? 0x0D : 0x12;
        QCOMPARE(rig.codes(), (std::vector<int>{code, code, code}));
        const auto st = rig.mouse->state();
        QVERIFY(std::all_of(st.keyMatrix[0].begin(), st.keyMatrix[0].end(), [](uint8_t b) { return b == 0; }));
        for (int n = 1; n < 4; ++n)
            QCOMPARE(hex(vec(st.keyMatrix[size_t(n)])), hexMatrix(kDeviceDefault));
    }
}

void TestKeyMatrix::switchMatrix()
{
    {
        DeviceRig rig(flagsFor(false));
        KeyMatrixSettings keys(rig.store, rig.hid.get());
        // An argument of 3 gives currentKeyMatrix 2 on 553, but currentProfile 3 on 560 below.
        keys.mouseSwitchKeyMatrix(3);
        QCOMPARE(int(rig.mouse->state().currentKeyMatrix), 2);
    }
    {
        DeviceRig rig(flagsFor(true));
        KeyMatrixSettings keys(rig.store, rig.hid.get());
        keys.mouseSwitchKeyMatrix(3);
        QCOMPARE(int(rig.mouse->state().currentProfile), 3);
    }
}

void TestKeyMatrix::readBack()
{
    DeviceRig rig(flagsFor(false));
    // Built without a HID handle, since this test only stores and reads back.
    KeyMatrixSettings keys(rig.store);
    auto scene = kSceneDefault;
    scene[3] = {4, 0, 3, 0};
    keys.mouseSetKeyMatrix(flatten(scene), false, kPeriods);
    QCOMPARE(keys.mouseGetKeydefine(3, false), (QVariantList{4, 0, 3, 0}));
    // With true the factory entry comes back: byte 2 is 0xF4, as in kSceneDefault[3], not the
    // stored macro.
    const QVariantList factory = keys.mouseGetKeydefine(3, true);
    QCOMPARE(factory.size(), 4);
    QCOMPARE(factory.at(2).toInt(), 0xF4);
    // Index 16 is past the 16 entries and yields an empty list.
    QVERIFY(keys.mouseGetKeydefine(16, false).isEmpty());
}

QTEST_MAIN(TestKeyMatrix)
#include "tst_keymatrix.moc"

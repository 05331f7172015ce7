// The settings slots called from JavaScript the way the scene's pages call them: the
// engine's argument conversions (numbers to uchar and uint, arrays to lists, texts read
// back from the store) end in the right bytes on the virtual mouse.
#include "DeviceRig.h"
#include "myQQuickView.h"

#include <QQmlEngine>
#include <QtTest>

namespace {
// Runs JavaScript against a myQQuickView that is exposed to a QQmlEngine as ui_View, as the
// scene's pages do. Each test checks the bytes the calls leave on the virtual mouse, in the store
// files and in the system pointer settings. SceneRig builds a DeviceRig, links the HID object and
// the view to each other, and routes PointerSystem calls to Pointers. Pointers appends each
// requested value to pointerLog and reports success. Scripts are evaluated with run, which logs
// errors and returns the last expression's value for comparison.
class Pointers : public PointerSystem
{
public:
    std::vector<uint32_t> *log;
    explicit Pointers(std::vector<uint32_t> *l) : log(l) {}
    bool setPointerSpeed(uint32_t v) override { log->push_back(v); return true; }
    bool setDoubleClickTime(uint32_t v) override { log->push_back(v); return true; }
    bool setWheelScrollLines(uint32_t v) override { log->push_back(v); return true; }
};

// The view itself, on a copy of the product data, as the scene reaches it: "ui_View".
struct SceneRig {
    // Members are built in declaration order, so pointerLog already exists when view receives its
    // address. The view works on the fixture directory.
    explicit SceneRig(bool is560)
        : rig(flagsFor(is560, !is560, is560)),
          view(nullptr, rig.fixture.dir(), std::make_unique<Pointers>(&pointerLog))
    {
        // Links both ways: the HID object reports to the view, and the view sends through the HID
        // object.
        rig.hid->setHost(&view);
        view.setHidThread(rig.hid.get());
        engine.globalObject().setProperty(QStringLiteral("ui_View"), engine.newQObject(&view));
        // CppOwnership keeps the engine's garbage collector from deleting the view, which is a
        // plain member of this struct.
        QQmlEngine::setObjectOwnership(&view, QQmlEngine::CppOwnership);
    }
    QJSValue run(const QString &script)
    {
        const QJSValue r = engine.evaluate(script);
        // Errors are logged, not thrown. Callers check isError or the bytes on the mouse.
        if (r.isError())
            qWarning() << r.toString();
        return r;
    }

    // Members are destroyed in reverse order: engine first, then view, pointerLog and finally rig.
    DeviceRig rig;
    std::vector<uint32_t> pointerLog;
    myQQuickView view;
    QQmlEngine engine;
};
} // namespace

class TestQml : public QObject
{
    Q_OBJECT
private slots:
    void dpiPageSave();
    void lightingPageSave();
    void keyMatrixListSave();
    void systemSettingsAndProfiles();
};

void TestQml::dpiPageSave()
{
    SceneRig scene(false);
    // init(false, false) then saveData(true): the values come back from the store as texts.
    const QJSValue r = scene.run(QStringLiteral(
        "var values = ui_View.getDataList('mouse/dpiValueArray', false);"
        "var count = parseInt(ui_View.getData('mouse/currentDpiCount', false));"
        "var list = []; for (var i = 0; i < 8; i++) list.push(parseInt(values[i]));"
        "ui_View.setDataList('mouse/dpiValueArray', list);"
        "ui_View.setData('mouse/currentDpiCount', count);"
        "ui_View.mouseSetDpi(count, ui_View.getGlobalData('mouse/sensorType') || '3360', list);"
        "ui_View.mouseSetCurrentDPI(2);"
        "ui_View.mouseGetCurrentDPI();"));
    // The script's value is that of its last expression, the current DPI stage read back, 2.
    QVERIFY(!r.isError());
    QCOMPARE(r.toInt(), 2);
    // Four stages come from the store values; the unused stages hold 0x80. The stage count 4 comes
    // from currentDpiCount.
    QCOMPARE(hex(vec(scene.rig.mouse->state().dpiSet)), hex(bytes({3, 7, 15, 31, 0x80, 0x80, 0x80, 0x80})));
    QCOMPARE(int(scene.rig.mouse->state().dpiStageCount), 4);
    // Texts from the store work as well.
    scene.run(QStringLiteral("ui_View.mouseSetDpi(2, '3360', ui_View.getDataList('mouse/dpiValueArray', true));"));
    // A count of 2 leaves stages three to eight at 0x80.
    QCOMPARE(hex(vec(scene.rig.mouse->state().dpiSet)), hex(bytes({3, 7, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80})));
}

void TestQml::lightingPageSave()
{
    SceneRig scene(false);  // colourful IC 553
    scene.run(QStringLiteral(
        "var light = ui_View.getDataList('mouse/lightValue', false);"
        "var colours = ui_View.getDataList('mouse/colorValue', false);"
        "var c = []; for (var i = 0; i < 24; i++) c.push(parseInt(colours[i]));"
        "ui_View.setDataList('mouse/colorValue', c);"
        "ui_View.mouseSetRGBColor(0, c);"
        "ui_View.mouseSetRGBEffect(parseInt(light[0]), parseInt(light[1]), parseInt(light[2]));"));
    const auto st = scene.rig.mouse->state();
    // The effect bytes are the first three entries of lightValue, passed in order.
    QCOMPARE(hex(vec(st.ledEffect)), hex(bytes({9, 255, 10})));
    // The first six and last three colour bytes are checked against the 24 values taken from the
    // store.
    QCOMPARE(hex(vec(st.led8, 0, 6)), hex(bytes({255, 0, 0, 0, 255, 0})));
    QCOMPARE(hex(vec(st.led8, 21, 3)), hex(bytes({255, 255, 255})));
}

void TestQml::keyMatrixListSave()
{
    SceneRig scene(true);  // IC 560 gun mouse
    // Sixteen key entries of four values each give 64 values, so entry 3 occupies indices 12 to
    // 15.
    scene.run(QStringLiteral(
        "var values = [];"
        "for (var j = 0; j < 16; j++) {"
        "  var e = ui_View.mouseGetKeydefine(j, false);"
        "  for (var b = 0; b < 4; b++) values.push(parseInt(e[b]));"
        "}"
        "values[12] = 8; values[13] = 0; values[14] = 2; values[15] = 0;"  // button 3: gun level 2
        "ui_View.mouseSetKeyMatrix(values, true, [12, 14, 16]);"));
    // One 0x0C frame, four 0x0D frames and a closing 0x02 frame, in that order.
    QCOMPARE(scene.rig.codes(), (std::vector<int>{0x0C, 0x0D, 0x0D, 0x0D, 0x0D, 0x02}));
    const auto st = scene.rig.mouse->state();
    QCOMPARE(int(st.profiles[0][2]), 31);
    QCOMPARE(hex(vec(st.keyMatrix[1], 0, 4)), hex(bytes({0x0B, 0, 12, 0})));
    QCOMPARE(hex(vec(st.keyMatrix[0], 12, 4)), hex(bytes({8, 0, 1, 0})));
    // The edited entry is also stored under mouseKeyMatrix/3, with 8 as its first value.
    QCOMPARE(scene.view.settings.access.getDataList(QStringLiteral("mouseKeyMatrix/3"), false).at(0).toInt(), 8);
}

void TestQml::systemSettingsAndProfiles()
{
    SceneRig scene(true);
    auto st = scene.rig.mouse->state();
    st.currentProfile = 2;
    scene.rig.mouse->setState(st);
    // The calls below must emit exactly this debug message, or the test fails.
    QTest::ignoreMessage(QtDebugMsg, "test 3 1");
    const QJSValue r = scene.run(QStringLiteral(
        "ui_View.setCurrentProfile(ui_View.mouseReadCurrentProfile() - 1);"
        "ui_View.setData('mouse/scrollRate', 1000);"
        "ui_View.mouseSetCursorSpeed(3); ui_View.mouseSetDoubleClickSpeed(5);"
        "ui_View.mouseSetVerticalScrollLines(1000);"
        "ui_View.mouseSetReportRate(8); ui_View.mouseSetLod(3, 1); ui_View.openUpdateExe();"
        "ui_View.resetProfile(0);"
        "[ui_View.mouseGetKeydefine(7, true).join(','), ui_View.getXYSensitive(7), ui_View.getselectGun(9)].join('|');"));
    // The joined key definition for button 7, then the XY sensitivity 4 and an empty gun
    // selection; tst_store shows both to be defaults of absent keys.
    QCOMPARE(r.toString(), QStringLiteral("0,240,30,2|4|"));
    // The mouse answered 2, and minus one gives index 1.
    QCOMPARE(scene.view.settings.store.currentProfile(), 1);
    QCOMPARE(scene.pointerLog, (std::vector<uint32_t>{6, 550, 1000}));
    QCOMPARE(int(scene.rig.mouse->state().profileReportRate[2]), 8);
    // scrollRate was written while index 1 was current, so after the sync it is in p2.bin, while
    // resetProfile(0) has made p1.bin equal to pD.bin.
    scene.view.settings.store.sync();
    QVERIFY(scene.rig.fixture.bytes("p2.bin").contains("scrollRate=1000"));
    QCOMPARE(scene.rig.fixture.bytes("p1.bin"), scene.rig.fixture.bytes("pD.bin"));
}

QTEST_MAIN(TestQml)
#include "tst_qml.moc"

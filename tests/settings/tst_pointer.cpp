// Pointer settings: index → value tables, the failure lines, and a GSettings round trip
// through the keyfile backend.
// GIO first: its headers use "signals" as a name, which Qt defines as a keyword.
#include <gio/gio.h>

#include "PointerSettings.h"
#include "PointerValues.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// what is 's', 'd' or 'w' for speed, double-click or wheel, and value is the number the system
// call received.
struct Call { char what; uint32_t value; };

// Logs each call and answers with accept, so tests can read the mapped values and force refusals.
class FakeSystem : public PointerSystem
{
public:
    explicit FakeSystem(std::vector<Call> &log, bool accept) : log(log), accept(accept) {}
    bool setPointerSpeed(uint32_t v) override { log.push_back({'s', v}); return accept; }
    bool setDoubleClickTime(uint32_t v) override { log.push_back({'d', v}); return accept; }
    bool setWheelScrollLines(uint32_t v) override { log.push_back({'w', v}); return accept; }

private:
    // Refers to the caller's vector; the tests declare it before the PointerSettings that owns
    // this fake, so it outlives the fake.
    std::vector<Call> &log;
    bool accept;
};

const char *kSchema = "org.gnome.desktop.peripherals.mouse";
} // namespace

class TestPointer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void indexToValue_data();
    void indexToValue();
    void gnomeSpeedScale();
    void refusalWritesFailureLines();
    void gsettingsRoundTrip();
    void withoutSchemaNothingChanges();

private:
    // The keyfile backend writes under this directory, which is removed when the test object is
    // destroyed.
    QTemporaryDir config;
    GSettings *readBack() const;
};

void TestPointer::initTestCase()
{
    // Must be in place before GIO picks its backend.
    qputenv("GSETTINGS_BACKEND", "keyfile");
    // Points the keyfile backend at the temporary directory, so its file is
    // glib-2.0/settings/keyfile under it.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

void TestPointer::indexToValue_data()
{
    QTest::addColumn<char>("op");
    QTest::addColumn<uint>("index");
    QTest::addColumn<uint>("value");
    // Speed index i maps to 2i with a floor of 1 (0 → 1, 3 → 6, 10 → 20). Double-click maps to 900
    // − 70i (5 → 550, 10 → 200). Wheel lines pass through unchanged, including 1000.
    QTest::newRow("speed 0 → slowest") << 's' << 0u << 1u;
    QTest::newRow("speed 1") << 's' << 1u << 2u;
    QTest::newRow("speed 3") << 's' << 3u << 6u;
    QTest::newRow("speed 10 → fastest") << 's' << 10u << 20u;
    QTest::newRow("double-click 0") << 'd' << 0u << 900u;
    QTest::newRow("double-click 5") << 'd' << 5u << 550u;
    QTest::newRow("double-click 10") << 'd' << 10u << 200u;
    QTest::newRow("wheel 3") << 'w' << 3u << 3u;
    QTest::newRow("wheel one screen") << 'w' << 1000u << 1000u;
}

void TestPointer::indexToValue()
{
    QFETCH(char, op);
    QFETCH(uint, index);
    QFETCH(uint, value);
    std::vector<Call> log;
    PointerSettings pointer(std::make_unique<FakeSystem>(log, true));
    if (op == 's')
        pointer.mouseSetCursorSpeed(index);
    else if (op == 'd')
        pointer.mouseSetDoubleClickSpeed(index);
    else
        pointer.mouseSetVerticalScrollLines(index);
    // Each setter must reach the system exactly once.
    QCOMPARE(log.size(), size_t(1));
    QCOMPARE(log[0].what, op);
    QCOMPARE(uint(log[0].value), value);
}

void TestPointer::gnomeSpeedScale()
{
    // Values 1 to 20 map linearly onto −1 to 1 as −1 + 2(v−1)/19, so 10 gives −1 + 18/19. Values
    // outside the range clamp: 0 gives −1 and 40 gives 1.
    QCOMPARE(pointervalues::gnomeSpeed(1), -1.0);
    QCOMPARE(pointervalues::gnomeSpeed(20), 1.0);
    QVERIFY(qAbs(pointervalues::gnomeSpeed(10) - (-1.0 + 18.0 / 19.0)) < 1e-12);
    QCOMPARE(pointervalues::gnomeSpeed(0), -1.0);
    QCOMPARE(pointervalues::gnomeSpeed(40), 1.0);
}

void TestPointer::refusalWritesFailureLines()
{
    std::vector<Call> log;
    PointerSettings pointer(std::make_unique<FakeSystem>(log, false));
    // Each expected line is registered before its call; an unregistered or missing debug line
    // fails the test.
    QTest::ignoreMessage(QtDebugMsg, "setCursorSpeed Failed");
    pointer.mouseSetCursorSpeed(4);
    QTest::ignoreMessage(QtDebugMsg, "setDoubleClickSpeed Failed");
    pointer.mouseSetDoubleClickSpeed(4);
    QTest::ignoreMessage(QtDebugMsg, "setVerticalScrollLines Failed");
    pointer.mouseSetVerticalScrollLines(4);
    // A refused call is still passed to the system once per setter.
    QCOMPARE(log.size(), size_t(3));
}

GSettings *TestPointer::readBack() const
{
    // TRUE also searches parent schema sources. The result is null when the schema is not
    // installed.
    GSettingsSchema *schema = g_settings_schema_source_lookup(g_settings_schema_source_get_default(), kSchema, TRUE);
    if (!schema)
        return nullptr;
    // Null backend and path select the default backend, which the environment set up in
    // initTestCase makes the keyfile one.
    GSettings *s = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    return s;
}

void TestPointer::gsettingsRoundTrip()
{
    GSettings *s = readBack();
    QVERIFY2(s, "the GNOME desktop schemas are not installed");
    PointerSettings pointer(std::make_unique<GnomePointerSystem>());

    pointer.mouseSetCursorSpeed(10);
    pointer.mouseSetDoubleClickSpeed(5);
    // Index 10 maps to 20, and gnomeSpeed(20) is 1.0; index 5 maps to 550 ms.
    QCOMPARE(g_settings_get_double(s, "speed"), 1.0);
    QCOMPARE(g_settings_get_int(s, "double-click"), 550);
    pointer.mouseSetCursorSpeed(0);
    QCOMPARE(g_settings_get_double(s, "speed"), -1.0);

    QFile keyfile(config.filePath(QStringLiteral("glib-2.0/settings/keyfile")));
    QVERIFY(keyfile.open(QIODevice::ReadOnly));
    const QByteArray text = keyfile.readAll();
    QVERIFY2(text.contains("[org/gnome/desktop/peripherals/mouse]"), text.constData());
    QVERIFY2(text.contains("double-click=550"), text.constData());
    QVERIFY2(text.contains("speed=-1.0"), text.constData());

    // GNOME has no wheel lines: the failure line, nothing written.
    QTest::ignoreMessage(QtDebugMsg, "setVerticalScrollLines Failed");
    pointer.mouseSetVerticalScrollLines(3);
    // Rereading from the start and finding the same bytes shows that the refused wheel call wrote
    // nothing.
    keyfile.seek(0);
    QCOMPARE(keyfile.readAll(), text);
    g_object_unref(s);
}

void TestPointer::withoutSchemaNothingChanges()
{
    GSettings *s = readBack();
    QVERIFY(s);
    g_settings_set_int(s, "double-click", 400);
    // Flushes 400 to the keyfile so there is a known value that later failures must leave intact.
    g_settings_sync();
    // With a schema id that does not exist, every setter fails, and the real schema keeps 400.
    PointerSettings pointer(std::make_unique<GnomePointerSystem>("org.korva.absent.mouse"));
    QTest::ignoreMessage(QtDebugMsg, "setCursorSpeed Failed");
    pointer.mouseSetCursorSpeed(2);
    QTest::ignoreMessage(QtDebugMsg, "setDoubleClickSpeed Failed");
    pointer.mouseSetDoubleClickSpeed(2);
    QCOMPARE(g_settings_get_int(s, "double-click"), 400);
    g_object_unref(s);
}

QTEST_MAIN(TestPointer)
#include "tst_pointer.moc"

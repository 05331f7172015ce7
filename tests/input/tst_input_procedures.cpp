// The key-code maps and the keyboard and mouse procedures, without any platform.

#include "InputHook.h"
#include "KeyCodeRows.h"
#include "linux/EvdevScanCodes.h"

#include <QTest>

#include <vector>

using namespace korva::input;

namespace {

// One callback call as recorded; key calls leave x and y at 0.
struct Reported {
    int code;
    bool pressed;
    int x = 0;
    int y = 0;
    bool operator==(const Reported &o) const
    {
        return code == o.code && pressed == o.pressed && x == o.x && y == o.y;
    }
};

// The four arguments keyboardEvent takes, in order, so data rows can list whole event sequences.
struct KeyEvent {
    int hookCode;
    std::uint32_t message;
    std::uint32_t scan;
    std::uint32_t flags;
};

// The callbacks are plain functions, so they record into this global; init empties it before each
// test.
std::vector<Reported> g_reported;

void recordKey(std::uint8_t usage, bool pressed, void *context)
{
    // The key callback must receive the context given to setKeyCallback unchanged.
    QCOMPARE(context, static_cast<void *>(&g_reported));
    g_reported.push_back({usage, pressed});
}

void recordMouse(std::uint8_t button, bool pressed, std::int32_t x, std::int32_t y, void *)
{
    g_reported.push_back({button, pressed, x, y});
}

// Short names keep the data rows readable.
constexpr std::uint32_t DOWN = kWmKeyDown, UP = kWmKeyUp, SDOWN = kWmSysKeyDown, SUP = kWmSysKeyUp;
constexpr std::uint32_t EXT = kLlkhfExtended, ALT = kLlkhfAltDown;

} // namespace

Q_DECLARE_METATYPE(std::vector<KeyEvent>)
Q_DECLARE_METATYPE(std::vector<Reported>)

namespace QTest {
// Lets QCOMPARE print a mismatched list as hex codes, each followed by + for a press or - for a
// release.
template <>
char *toString(const std::vector<Reported> &list)
{
    QByteArray s;
    for (const auto &r : list)
        s += QByteArray::number(r.code, 16) + (r.pressed ? "+ " : "- ");
    return qstrdup(s.constData());
}
} // namespace QTest

class InputProcedures : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_reported.clear(); }

    // start() fills both maps, with 105 scan entries and 121 virtual-key entries.
    void mapsHaveTheirRowsAndMeetEachOther()
    {
        InputHook hook;
        hook.start();
        QCOMPARE(hook.scanToVk.size(), std::size_t(105));
        QCOMPARE(hook.vkToUsage.size(), std::size_t(121));
        for (const auto &row : kScanToVkRows) {
            QCOMPARE(hook.scanToVk[row.key], row.vk);
            // Every virtual key a scan row produces must have a usage, otherwise that key could
            // never be reported.
            QVERIFY2(hook.vkToUsage[row.vk] != 0,
                     qPrintable(QStringLiteral("vk %1 of scan key %2 has no usage")
                                    .arg(row.vk, 0, 16)
                                    .arg(row.key, 0, 16)));
        }
        for (const auto &row : kVkToUsageRows)
            QCOMPARE(hook.vkToUsage[row.vk], row.usage);
    }

    void keyboardProcedure_data()
    {
        QTest::addColumn<std::vector<KeyEvent>>("events");
        QTest::addColumn<std::vector<Reported>>("expected");

        // Key state is tracked: a down for a key already held is dropped, and so is an up for a
        // key not held, so extra repeats and releases report nothing.
        QTest::newRow("held key: repeats reported once, release once")
            << std::vector<KeyEvent>{{0, DOWN, 0x1E, 0}, {0, DOWN, 0x1E, 0}, {0, DOWN, 0x1E, 0}, {0, UP, 0x1E, 0}, {0, UP, 0x1E, 0}}
            << std::vector<Reported>{{0x04, true}, {0x04, false}};
        QTest::newRow("release without press")
            << std::vector<KeyEvent>{{0, UP, 0x1E, 0}} << std::vector<Reported>{};
        // Both scans map to 0x48 and share one pressed state: the 0x46 down counts as a repeat,
        // its up releases 0x48, and the final 0x45 up finds nothing held.
        QTest::newRow("Pause and Ctrl+Break share usage 48 and its state")
            << std::vector<KeyEvent>{{0, DOWN, 0x45, 0}, {0, DOWN, 0x46, EXT}, {0, UP, 0x46, EXT}, {0, UP, 0x45, 0}}
            << std::vector<Reported>{{0x48, true}, {0x48, false}};
        QTest::newRow("Scroll Lock is plain scan 46")
            << std::vector<KeyEvent>{{0, DOWN, 0x46, 0}} << std::vector<Reported>{{0x47, true}};
        // Scan 0x54 counts only with the Alt flag; scan 0x37 with the extended flag gives the same
        // usage.
        QTest::newRow("Alt+Print Screen and Print Screen are 46")
            << std::vector<KeyEvent>{{0, SDOWN, 0x54, ALT}, {0, SUP, 0x54, ALT}, {0, DOWN, 0x37, EXT}, {0, UP, 0x37, EXT}}
            << std::vector<Reported>{{0x46, true}, {0x46, false}, {0x46, true}, {0x46, false}};
        QTest::newRow("scan 54 without Alt is not a key")
            << std::vector<KeyEvent>{{0, DOWN, 0x54, 0}} << std::vector<Reported>{};
        // The extended flag separates keys that share a scan code, here and in the two rows after.
        QTest::newRow("keypad Enter 58, Enter 28")
            << std::vector<KeyEvent>{{0, DOWN, 0x1C, EXT}, {0, DOWN, 0x1C, 0}}
            << std::vector<Reported>{{0x58, true}, {0x28, true}};
        QTest::newRow("keypad 0 is 62, Insert is 49")
            << std::vector<KeyEvent>{{0, DOWN, 0x52, 0}, {0, DOWN, 0x52, EXT}}
            << std::vector<Reported>{{0x62, true}, {0x49, true}};
        // 0x36 without the flag gives nothing; only with the extended flag is it right Shift,
        // 0xE5.
        QTest::newRow("left Shift E1, right Shift E5 only when extended")
            << std::vector<KeyEvent>{{0, DOWN, 0x2A, 0}, {0, DOWN, 0x36, 0}, {0, DOWN, 0x36, EXT}}
            << std::vector<Reported>{{0xE1, true}, {0xE5, true}};
        QTest::newRow("system keys: Alt+F4 through WM_SYSKEYDOWN")
            << std::vector<KeyEvent>{{0, SDOWN, 0x38, 0}, {0, SDOWN, 0x3E, 0}, {0, SUP, 0x3E, 0}, {0, UP, 0x38, 0}}
            << std::vector<Reported>{{0xE2, true}, {0x3D, true}, {0x3D, false}, {0xE2, false}};
        // A first argument other than 0 turns even a down message into a release, so the held key
        // ends here.
        QTest::newRow("hook code other than HC_ACTION counts as a release")
            << std::vector<KeyEvent>{{0, DOWN, 0x1E, 0}, {3, DOWN, 0x1E, 0}}
            << std::vector<Reported>{{0x04, true}, {0x04, false}};
        // 0x11E does not fit the 0 to FF scan range, with or without the flag, and extended 0x5C
        // and scan 0 have no row.
        QTest::newRow("scan codes above FF and unmapped scans are passed over")
            << std::vector<KeyEvent>{{0, DOWN, 0x11E, 0}, {0, DOWN, 0x11E, EXT}, {0, DOWN, 0x5C, EXT}, {0, DOWN, 0x00, 0}}
            << std::vector<Reported>{};
    }

    void keyboardProcedure()
    {
        QFETCH(std::vector<KeyEvent>, events);
        QFETCH(std::vector<Reported>, expected);
        InputHook hook;
        hook.start();
        hook.setKeyCallback(recordKey, &g_reported);
        for (const auto &e : events)
            hook.keyboardEvent(e.hookCode, e.message, e.scan, e.flags);
        QCOMPARE(g_reported, expected);
    }

    void keyStateIsKeptWithoutCallback()
    {
        // Events before the callback is registered still move the state.
        InputHook hook;
        hook.start();
        hook.keyboardEvent(0, DOWN, 0x1E, 0);
        hook.setKeyCallback(recordKey, &g_reported);
        hook.keyboardEvent(0, DOWN, 0x1E, 0);
        hook.keyboardEvent(0, UP, 0x1E, 0);
        // The first down marks 0x04 held without a report, so the second down is treated as a
        // repeat and only the release comes through.
        QCOMPARE(g_reported, (std::vector<Reported>{{0x04, false}}));
    }

    void mouseTable()
    {
        InputHook hook;
        hook.start();
        hook.setMouseCallback(recordMouse, nullptr);
        // Every press and release each time, double clicks never, other messages never.
        const std::uint32_t messages[] = {0x201, 0x202, 0x203, 0x201, 0x202, 0x204, 0x205, 0x206,
                                          0x207, 0x208, 0x207, 0x200, 0x20A, 0x20B, 0x20C, 0x209};
        // The position is 100 + i and −i, so each expected entry's x names the message that
        // produced it: indexes 0 and 1, 3 to 6, and 8 to 10.
        int i = 0;
        for (auto m : messages) {
            hook.mouseEvent(m, 100 + i, -i);
            ++i;
        }
        // Messages at indexes 2, 7, 11 and from 12 on report nothing; 0x201 and 0x202 give 0xF0,
        // 0x204 and 0x205 give 0xF1, 0x207 and 0x208 give 0xF2.
        const std::vector<Reported> expected{
            {0xF0, true, 100, 0},   {0xF0, false, 101, -1}, {0xF0, true, 103, -3}, {0xF0, false, 104, -4},
            {0xF1, true, 105, -5},  {0xF1, false, 106, -6}, {0xF2, true, 108, -8}, {0xF2, false, 109, -9},
            {0xF2, true, 110, -10},
        };
        QCOMPARE(g_reported, expected);
    }

    void copyDataFilter()
    {
        InputHook hook;
        std::intptr_t result = 0;
        CopyDataRecord record{kCopyDataTag, 0, nullptr};
        // With no handler installed the message is left unhandled.
        QVERIFY(!hook.copyDataEvent(kWmCopyData, &record, &result));  // no callback yet
        static int calls = 0;
        // Only a captureless lambda converts to the plain function pointer the hook stores; the
        // counter travels as the context.
        hook.setCopyDataHandler([](const CopyDataRecord *, void *ctx) { ++*static_cast<int *>(ctx); }, &calls);
        // Any message other than kWmCopyData is declined without calling the handler.
        QVERIFY(!hook.copyDataEvent(0x0400, &record, &result));
        QCOMPARE(calls, 0);
        QVERIFY(hook.copyDataEvent(kWmCopyData, &record, &result));
        QCOMPARE(calls, 1);
        // A handled record sets the result to 1.
        QCOMPARE(result, std::intptr_t(1));
    }

    // What the X backend feeds the procedure for each Linux key code.
    void linuxKeyCodes_data()
    {
        QTest::addColumn<int>("evdev");
        QTest::addColumn<int>("usage");
        // Each row pairs an evdev key code with the usage expected for it, where 0 means no
        // report.
        const struct { const char *name; int evdev; int usage; } rows[] = {
            {"A", 30, 0x04},        {"Enter", 28, 0x28},      {"keypad Enter", 96, 0x58},
            {"left Shift", 42, 0xE1}, {"right Shift", 54, 0xE5}, {"left Ctrl", 29, 0xE0},
            {"right Ctrl", 97, 0xE4}, {"left Alt", 56, 0xE2},    {"right Alt", 100, 0xE6},
            {"Up", 103, 0x52},      {"Down", 108, 0x51},      {"Left", 105, 0x50},
            {"Right", 106, 0x4F},   {"Insert", 110, 0x49},    {"Delete", 111, 0x4C},
            {"Home", 102, 0x4A},    {"End", 107, 0x4D},       {"Page Up", 104, 0x4B},
            {"Page Down", 109, 0x4E}, {"keypad slash", 98, 0x54}, {"keypad star", 55, 0x55},
            {"Print (SysRq)", 99, 0x46}, {"Pause", 119, 0x48}, {"Num Lock", 69, 0x53},
            {"Scroll Lock", 70, 0x47}, {"left Super", 125, 0xE3}, {"Menu (Compose)", 127, 0x65},
            {"keypad 0", 82, 0x62}, {"keypad dot", 83, 0x63}, {"102nd key", 86, 0x64},
            {"F1", 59, 0x3A}, {"F12", 88, 0x45}, {"Escape", 1, 0x29}, {"grave", 41, 0x35},
            {"right Super (no row, as on Windows)", 126, 0}, {"unknown", 240, 0},
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << r.evdev << r.usage;
    }

    void linuxKeyCodes()
    {
        QFETCH(int, evdev);
        QFETCH(int, usage);
        InputHook hook;
        hook.start();
        hook.setKeyCallback(recordKey, &g_reported);
        // kEvdevToScan turns the Linux code into a scan code and an extended flag, which are then
        // fed to the procedure as a press.
        const ScanCode sc = kEvdevToScan[evdev];
        hook.keyboardEvent(0, DOWN, sc.scan, sc.extended ? EXT : 0);
        if (usage == 0) {
            // Usage 0 marks codes with no row, such as right Super and unknown codes, which must
            // produce no report at all.
            QVERIFY(g_reported.empty());
        } else {
            QCOMPARE(g_reported.size(), std::size_t(1));
            QCOMPARE(g_reported[0].code, usage);
        }
    }
};

QTEST_GUILESS_MAIN(InputProcedures)
#include "tst_input_procedures.moc"

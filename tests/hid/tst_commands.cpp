// Every command of both sets, checked as the virtual mouse received it: the frame bytes,
// the data reports, the recorded waits and the firmware state afterwards.
#include "HidTestRig.h"

#include <QtTest>

#include <functional>
#include <numeric>

namespace {

// Builds an expected command frame. It pads to 9 bytes, sums bytes 1 to 7 modulo 256 and stores
// the bitwise complement in byte 8; the report id in byte 0 stays out of the sum. For {0, 0x01, 2}
// the sum is 3, so byte 8 is 0xFC.
std::vector<uint8_t> withChecksum(std::vector<uint8_t> f)
{
    f.resize(9, 0);
    uint8_t sum = 0;
    for (int i = 1; i <= 7; ++i)
        sum = static_cast<uint8_t>(sum + f[i]);
    f[8] = static_cast<uint8_t>(~sum);
    return f;
}

// Byte i is seed + 7i modulo 256, so seed 3 gives 3, 10, 17 and so on. kBlockA and kBlockB always
// differ by 88, so they differ at every position and a block copied to the wrong place shows.
std::array<uint8_t, 128> pattern(uint8_t seed)
{
    std::array<uint8_t, 128> a{};
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<uint8_t>(seed + i * 7);
    return a;
}

// One command checked end to end. It holds the spec and host profile index to set up and an edit
// of the firmware state before the call. It holds the call itself, which returns any read outputs.
// Then come the expected whole 9-byte frame, the recorded waits in order, the write and read
// counts of data reports, the outputs, and a check on the state afterwards.
struct Case {
    const char *name;
    VirtualMouseSpec desc;
    int profileIndex;
    std::function<void(VirtualMouseState &)> before;  // firmware state the read answers from
    std::function<std::vector<uint8_t>(Hid_Thread &)> call;  // returns read outputs
    std::vector<uint8_t> frame;
    std::vector<int> sleeps;
    int writes;
    int reads;
    std::vector<uint8_t> outputs;
    std::function<bool(const VirtualMouseState &)> after;
};

const std::array<uint8_t, 128> kBlockA = pattern(3);
const std::array<uint8_t, 128> kBlockB = pattern(91);
// Two recorded waits of 64 surround a command. The block-writing cases add one wait of 120 per
// data report between the pairs, so four writes give 64, 64, 120, 120, 120, 120, 64, 64.
const std::vector<int> kSettle = {64, 64};
// noState leaves the firmware state as the rig set it up. anyState serves the read cases, whose
// effect is checked through their outputs alone.
const auto noState = [](VirtualMouseState &) {};
const auto anyState = [](const VirtualMouseState &) { return true; };

// Read cases pre-fill their out-parameters with values other than the answer, such as 9 or 3, so a
// call that never writes them fails. Macro and key-matrix numbers start at 1 while the state
// arrays start at 0: macro 5 lands in macros[4], yet profile 2 of 0CH lands in profiles[2].
std::vector<Case> cases()
{
    using S = VirtualMouseState;
    // In a block command, byte 3 is the byte count and sets how many data reports follow. On
    // spec553's 32-byte reports, 0x40 gives two and 0x80 gives four; on spec560's 64-byte reports,
    // 0x80 gives two. Counts of 4, 8 or 24 fit in one report. The 560 rate and stage setters put
    // the host profile index plus one in byte 2, so index 1 writes profileReportRate[2]. 84H sends
    // the asked profile unchanged.
    return {
        // ---- IC 553 ----
        {"553 01H rate 2", spec553(), 0, noState, [](Hid_Thread &h) { h.hid553_01H_SetReportRate(2); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x01, 2}), kSettle, 0, 0, {}, [](const S &s) { return s.reportRate == 2; }},
        {"553 02H matrix 3", spec553(), 0, noState, [](Hid_Thread &h) { h.hid553_02H_SetCurrentKeyMatrix(3); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x02, 3}), kSettle, 0, 0, {}, [](const S &s) { return s.currentKeyMatrix == 3; }},
        {"553 03H option bit, 8 ms pause", spec553(), 0, noState, [](Hid_Thread &h) { h.hid553_03H_SetKeyboardoption(0, 0, 0, 0x40); return std::vector<uint8_t>{}; },
         bytes({0x00, 0x03, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0xBC}), {8}, 0, 0, {},
         [](const S &s) { return s.kbOption == std::array<uint8_t, 4>{0, 0, 0, 0x40}; }},
        {"553 04H gun data, no settle", spec553(), 0, noState, [](Hid_Thread &h) { h.hid553_04H_SetGunData(1, 2, 3, 4); return std::vector<uint8_t>{}; },
         bytes({0x00, 0x04, 0x00, 0x01, 0x02, 0x03, 0x04, 0x00, 0xF1}), {}, 0, 0, {},
         [](const S &s) { return s.gunData == std::array<uint8_t, 4>{1, 2, 3, 4}; }},
        {"553 0BH stage 3", spec553(), 0, noState, [](Hid_Thread &h) { h.hid553_0BH_SetCurrentDPI(3); return std::vector<uint8_t>{}; },
         bytes({0x00, 0x0B, 0x03, 0, 0, 0, 0, 0, 0xF1}), kSettle, 0, 0, {}, [](const S &s) { return s.currentDpi == 3; }},
        {"553 0BH stage 2", spec553(), 0, noState, [](Hid_Thread &h) { h.hid553_0BH_SetCurrentDPI(2); return std::vector<uint8_t>{}; },
         bytes({0x00, 0x0B, 0x02, 0, 0, 0, 0, 0, 0xF2}), kSettle, 0, 0, {}, [](const S &s) { return s.currentDpi == 2; }},
        {"553 0CH fixed colour", spec553(), 0, noState, [](Hid_Thread &h) { uchar c[3] = {0x11, 0x22, 0x33}; h.hid553_0CH_SetFixLEDColor(c); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x0C, 0x11, 0x22, 0x33}), kSettle, 0, 0, {},
         [](const S &s) { return s.fixColor == std::array<uint8_t, 3>{0x11, 0x22, 0x33}; }},
        {"553 0DH effect", spec553(), 0, noState, [](Hid_Thread &h) { h.hid553_0DH_SetRGBLedEffect(9, 255, 10); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x0D, 9, 255, 10}), kSettle, 0, 0, {},
         [](const S &s) { return s.ledEffect == std::array<uint8_t, 3>{9, 255, 10}; }},
        {"553 10H type 2 carries 4 bytes", spec553(), 0, noState, [](Hid_Thread &h) { auto b = kBlockA; h.hid553_10H_SetLED8StageColor(2, b.data()); return std::vector<uint8_t>{}; },
         bytes({0x00, 0x10, 0x02, 0x04, 0, 0, 0, 0, 0xE9}), {64, 64, 120, 64, 64}, 1, 0, {},
         [](const S &s) { return s.led8Type == 2 && std::equal(s.led8.begin(), s.led8.begin() + 4, kBlockA.begin()); }},
        {"553 10H type 1 carries 24 bytes", spec553(), 0, noState, [](Hid_Thread &h) { auto b = kBlockA; h.hid553_10H_SetLED8StageColor(1, b.data()); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x10, 1, 24}), {64, 64, 120, 64, 64}, 1, 0, {},
         [](const S &s) { return std::equal(s.led8.begin(), s.led8.end(), kBlockA.begin()); }},
        {"553 11H DPI set", spec553(), 0, noState, [](Hid_Thread &h) { auto b = kBlockB; h.hid553_11H_SetDPISet(4, b.data()); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x11, 4, 8}), {64, 64, 120, 64, 64}, 1, 0, {},
         [](const S &s) { return s.dpiStageCount == 4 && std::equal(s.dpiSet.begin(), s.dpiSet.end(), kBlockB.begin()); }},
        {"553 12H key matrix 2", spec553(), 0, noState, [](Hid_Thread &h) { auto b = kBlockA; h.hid553_12H_SetKeyMatrix(b.data(), 2); return std::vector<uint8_t>{}; },
         bytes({0x00, 0x12, 0x02, 0x40, 0x08, 0, 0, 0, 0xA3}), {64, 64, 120, 120, 64, 64}, 2, 0, {},
         [](const S &s) { return std::equal(s.keyMatrix[1].begin(), s.keyMatrix[1].end(), kBlockA.begin()); }},
        {"553 13H macro 5", spec553(), 0, noState, [](Hid_Thread &h) { auto b = kBlockB; h.hid553_13H_SetMacroKey(5, b.data()); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x13, 5, 0x80}), {64, 64, 120, 120, 120, 120, 64, 64}, 4, 0, {},
         [](const S &s) { return s.macros[4] == kBlockB; }},
        {"553 83H options", spec553(), 0, [](S &s) { s.kbOption = {1, 2, 3, 4}; },
         [](Hid_Thread &h) { uchar a = 9, b = 9, c = 9, d = 9; h.hid553_83H_GetKeyboardoption(a, b, c, d); return std::vector<uint8_t>{a, b, c, d}; },
         withChecksum({0, 0x83}), {}, 0, 0, {1, 2, 3, 4}, anyState},
        {"553 8BH current stage", spec553(), 0, [](S &s) { s.currentDpi = 5; },
         [](Hid_Thread &h) { uchar x = 3; h.hid553_8BH_GetCurrentDPI(x); return std::vector<uint8_t>{x}; },
         withChecksum({0, 0x8B}), {}, 0, 0, {5}, anyState},
        {"553 00H zero challenge", spec553(), 0, noState,
         [](Hid_Thread &h) { uchar a = 0, b = 0, c = 0, d = 0; h.hid553_00H_GetSecrecyCode(a, b, c, d); return std::vector<uint8_t>{a, b, c, d}; },
         bytes({0, 0, 0, 0, 0, 0, 0, 0, 0xFF}), {}, 0, 0, {0, 0, 0, 0}, anyState},
        {"553 00H echo", spec553(), 0, noState,
         [](Hid_Thread &h) { uchar a = 0xDE, b = 0xAD, c = 0xBE, d = 0xEF; h.hid553_00H_GetSecrecyCode(a, b, c, d); return std::vector<uint8_t>{a, b, c, d}; },
         withChecksum({0, 0x00, 0xDE, 0xAD, 0xBE, 0xEF}), {}, 0, 0, {0xDE, 0xAD, 0xBE, 0xEF}, anyState},

        // The handshake's echo was the last answer; a command the family lacks must not return it.
        {"82H to a 553 mouse gets an empty answer", spec553(), 0, noState,
         [](Hid_Thread &h) { uchar p = 7; h.hid560_82H_GetCurrentProfile(p); return std::vector<uint8_t>{p}; },
         withChecksum({0, 0x82}), {}, 0, 0, {0}, anyState},

        // ---- IC 560 ----
        {"560 01H options, no settle", spec560(), 0, noState, [](Hid_Thread &h) { h.hid560_01H_SetKeyboardoption(9, 2); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x01, 9, 2}), {}, 0, 0, {}, [](const S &s) { return s.kbOption[0] == 9 && s.kbOption[1] == 2; }},
        {"560 02H profile 1, no settle", spec560(), 0, noState, [](Hid_Thread &h) { h.hid560_02H_SetCurrentProfile(1); return std::vector<uint8_t>{}; },
         bytes({0x00, 0x02, 0x01, 0, 0, 0, 0, 0, 0xFC}), {}, 0, 0, {}, [](const S &s) { return s.currentProfile == 1; }},
        {"560 03H rate at profile index 1", spec560(), 1, noState, [](Hid_Thread &h) { h.hid560_03H_SetReportRate(4); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x03, 2, 4}), kSettle, 0, 0, {}, [](const S &s) { return s.profileReportRate[2] == 4; }},
        {"560 04H stage 3 at profile index 0", spec560(), 0, noState, [](Hid_Thread &h) { h.hid560_04H_SetCurrentDPI(3); return std::vector<uint8_t>{}; },
         bytes({0x00, 0x04, 0x01, 0x03, 0, 0, 0, 0, 0xF7}), kSettle, 0, 0, {}, [](const S &s) { return s.profileDpi[1] == 3; }},
        {"560 0CH profile 2 on 64-byte reports", spec560(64), 0, noState, [](Hid_Thread &h) { auto b = kBlockA; h.hid560_0CH_setProfile(b.data(), 2); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x0C, 2, 0x80}), {64, 64, 120, 120, 64, 64}, 2, 0, {}, [](const S &s) { return s.profiles[2] == kBlockA; }},
        {"560 0DH key matrix 1 on 32-byte reports", spec560(32), 0, noState, [](Hid_Thread &h) { auto b = kBlockB; h.hid560_0DH_SetKeyMatrix(b.data(), 1); return std::vector<uint8_t>{}; },
         bytes({0x00, 0x0D, 0x01, 0x80, 0, 0, 0, 0, 0x71}), {64, 64, 120, 120, 120, 120, 64, 64}, 4, 0, {},
         [](const S &s) { return std::equal(s.keyMatrix[0].begin(), s.keyMatrix[0].end(), kBlockB.begin()); }},
        {"560 0FH macro 3", spec560(), 0, noState, [](Hid_Thread &h) { auto b = kBlockB; h.hid560_0FH_SetMacroKey(3, b.data()); return std::vector<uint8_t>{}; },
         withChecksum({0, 0x0F, 3, 0x80}), {64, 64, 120, 120, 64, 64}, 2, 0, {}, [](const S &s) { return s.macros[2] == kBlockB; }},
        {"560 81H options", spec560(), 0, [](S &s) { s.kbOption = {5, 6, 0, 0}; },
         [](Hid_Thread &h) { uchar a = 0, b = 0; h.hid560_81H_GetKeyboardoption(a, b); return std::vector<uint8_t>{a, b}; },
         withChecksum({0, 0x81}), {}, 0, 0, {5, 6}, anyState},
        {"560 82H current profile", spec560(), 0, [](S &s) { s.currentProfile = 2; },
         [](Hid_Thread &h) { uchar p = 0; h.hid560_82H_GetCurrentProfile(p); return std::vector<uint8_t>{p}; },
         withChecksum({0, 0x82}), {}, 0, 0, {2}, anyState},
        {"560 84H asks profile 1", spec560(), 0, [](S &s) { s.profileDpi[1] = 4; },
         [](Hid_Thread &h) { uchar p = 1, st = 3; h.hid560_84H_GetCurrentDPI(p, st); return std::vector<uint8_t>{p, st}; },
         bytes({0x00, 0x84, 0x01, 0, 0, 0, 0, 0, 0x7A}), {}, 0, 0, {1, 4}, anyState},
        {"560 8CH profile 2 on 32-byte reports", spec560(32), 0, [](S &s) { s.profiles[2] = kBlockB; },
         [](Hid_Thread &h) { std::array<uchar, 128> b{}; h.hid560_8CH_readProfile(b.data(), 2); return std::vector<uint8_t>(b.begin(), b.end()); },
         bytes({0x00, 0x8C, 0x02, 0, 0, 0, 0, 0, 0x71}), {}, 0, 4, std::vector<uint8_t>(kBlockB.begin(), kBlockB.end()), anyState},
    };
}

// Counts only command-interface records of the given op that carried bytes, so a record with an
// empty wire adds nothing.
int countOps(const std::vector<VRecord> &log, VOp op)
{
    return static_cast<int>(std::count_if(log.begin(), log.end(), [op](const VRecord &r) {
        return r.iface == VInterface::Command && r.op == op && !r.wire.empty();
    }));
}

} // namespace

class CommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void everyCommand();
    void dataReportsStartWithReportIdAndZeroTail();
};

void CommandsTest::everyCommand()
{
    // Each case gets a fresh rig with the handshake done, so no state or log carries over from the
    // case before.
    for (const Case &c : cases()) {
        HidRig rig(c.desc);
        QVERIFY2(rig.handshakeOk, c.name);
        rig.host.profileIndex = c.profileIndex;
        VirtualMouseState s = rig.mouse->state();
        // before edits a copy of the mouse's state, and setState installs it, so read commands
        // answer from the edited values. The profile index is set only after the handshake has
        // run.
        c.before(s);
        rig.mouse->setState(s);

        const std::vector<uint8_t> out = c.call(*rig.hid);

        const auto frames = rig.mouse->commandFrames();
        // Exactly one command frame must reach the mouse for the call, however many data reports
        // follow it.
        QVERIFY2(frames.size() == 1, c.name);
        QVERIFY2(frames[0] == c.frame, qPrintable(QString("%1: frame %2, expected %3").arg(c.name, hex(frames[0]), hex(c.frame))));
        // Waits are compared as an ordered list, so a wait that is moved, added or dropped fails
        // the case just as a wrong frame does.
        QVERIFY2(rig.pacer.sleeps == c.sleeps, c.name);
        const auto log = rig.mouse->records();
        QVERIFY2(countOps(log, VOp::Write) == c.writes, c.name);
        QVERIFY2(countOps(log, VOp::Read) == c.reads, c.name);
        QVERIFY2(out == c.outputs, qPrintable(QString("%1: outputs %2").arg(c.name, hex(out))));
        // after sees the firmware state read back from the mouse once the call has returned.
        QVERIFY2(c.after(rig.mouse->state()), c.name);
        // Each command, including a read that gets an empty answer, must leave the link free and
        // no backend handle open.
        QVERIFY2(rig.hid->isLinkFree(), c.name);
        QVERIFY2(rig.backend.openHandles() == 0, c.name);
    }
}

void CommandsTest::dataReportsStartWithReportIdAndZeroTail()
{
    // 0DH on a 32-byte-report mouse: 64 matrix bytes, then two reports of zeros.
    HidRig rig(spec560(32));
    auto block = kBlockA;
    rig.hid->hid560_0DH_SetKeyMatrix(block.data(), 1);
    const auto w = rig.mouse->writes();
    QCOMPARE(int(w.size()), 4);
    for (size_t i = 0; i < w.size(); ++i) {
        QCOMPARE(int(w[i].size()), 33);
        QCOMPARE(int(w[i][0]), 0);
        const bool zeros = std::all_of(w[i].begin() + 1, w[i].end(), [](uint8_t b) { return b == 0; });
        // The check is positional: writes 0 and 1 must contain some nonzero byte, and writes 2 and
        // 3 none.
        QCOMPARE(zeros, i >= 2);
    }
    QVERIFY(std::equal(w[1].begin() + 1, w[1].end(), kBlockA.begin() + 32));

    // An 8-byte block is one report with a zero tail.
    HidRig r553(spec553(32));
    // Here the count is 8, less than one report, so a single write carries the first 8 block bytes
    // and zeros fill the remaining 24.
    r553.hid->hid553_11H_SetDPISet(4, block.data());
    const auto w8 = r553.mouse->writes();
    QCOMPARE(int(w8.size()), 1);
    QCOMPARE(int(w8[0].size()), 33);
    QVERIFY(std::equal(w8[0].begin() + 1, w8[0].begin() + 9, kBlockA.begin()));
    QVERIFY(std::all_of(w8[0].begin() + 9, w8[0].end(), [](uint8_t b) { return b == 0; }));
}

QTEST_GUILESS_MAIN(CommandsTest)
#include "tst_commands.moc"

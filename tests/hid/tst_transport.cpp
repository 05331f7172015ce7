// The exchange procedures: chunking and waits, the busy link, and the ways a device fails.
#include "HidTestRig.h"

#include <QtTest>

#include <numeric>

class TransportTest : public QObject
{
    Q_OBJECT
private slots:
    void blockChunkingAndWaits_data();
    void blockChunkingAndWaits();
    void reportLengthNotDividingTheBlock();
    void secondCommandInsideFirstGivesUp();
    void commandsInSequenceBothGoOut();
    void emptyCommandPathSendsNothing();
    void unplugBetweenChunks();
    void silentDeviceReadIsBounded();
    void failedReadsKeepOutputs();
};

// Each row writes one 128-byte block: 32-byte reports take 4 writes and 64-byte reports take 2;
// the totals fit 256 ms plus 120 ms per report (256 + 4 × 120 = 736, 256 + 2 × 120 = 496).
void TransportTest::blockChunkingAndWaits_data()
{
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("waitMs");
    QTest::newRow("32-byte reports") << 32 << 4 << 736;
    QTest::newRow("64-byte reports") << 64 << 2 << 496;
}

void TransportTest::blockChunkingAndWaits()
{
    QFETCH(int, reportLength);
    QFETCH(int, reports);
    QFETCH(int, waitMs);
    HidRig rig(spec553(reportLength));
    std::array<uchar, 128> block{};
    for (int i = 0; i < 128; ++i)
        block[i] = uchar(i + 1);
    rig.hid->hid553_13H_SetMacroKey(1, block.data());

    const auto w = rig.mouse->writes();
    QCOMPARE(int(w.size()), reports);
    std::vector<uint8_t> joined;
    for (const auto &r : w) {
        // Every write is one report plus a leading report-ID byte of 0, so the payloads can be
        // stripped of it and joined.
        QCOMPARE(int(r.size()), reportLength + 1);
        QCOMPARE(int(r[0]), 0);
        joined.insert(joined.end(), r.begin() + 1, r.end());
    }
    // The joined payloads must reproduce the block byte for byte and in order.
    QVERIFY(std::equal(block.begin(), block.end(), joined.begin()));
    // The pacer adds up the waits instead of sleeping, so the timing is checked exactly and
    // quickly.
    QCOMPARE(rig.pacer.total(), waitMs);
    // Macro key 1 lands in the virtual mouse's first slot, index 0.
    QCOMPARE(rig.mouse->state().macros[0], block);
}

void TransportTest::reportLengthNotDividingTheBlock()
{
    // 48-byte reports: 48 + 48 + 32 bytes; the last report's tail is zero, nothing overruns.
    HidRig rig(spec560(48));
    // 48-byte reports carry the 128 bytes as 48 + 48 + 32, so the third write holds 32 data bytes
    // at offsets 1 to 32 and zeros in its last 16.
    std::array<uchar, 128> block{};
    block.fill(0xAB);
    rig.hid->hid560_0CH_setProfile(block.data(), 1);
    const auto w = rig.mouse->writes();
    QCOMPARE(int(w.size()), 3);
    QVERIFY(std::all_of(w[2].begin() + 1, w[2].begin() + 33, [](uint8_t b) { return b == 0xAB; }));
    QVERIFY(std::all_of(w[2].begin() + 33, w[2].end(), [](uint8_t b) { return b == 0; }));
    QCOMPARE(rig.mouse->state().profiles[1], block);

    // Three 48-byte answers hold 144 bytes; the sentinels at 128 and 129 show that only 128 are
    // copied into the caller's buffer.
    std::array<uchar, 130> readBack{};
    readBack[128] = 0x5A;
    readBack[129] = 0x5A;
    rig.hid->hid560_8CH_readProfile(readBack.data(), 1);
    QVERIFY(std::equal(block.begin(), block.end(), readBack.begin()));
    QCOMPARE(int(readBack[128]), 0x5A);
    QCOMPARE(int(readBack[129]), 0x5A);
}

// The pacer's event-processing hook re-enters the object while the first command holds the link,
// as a slot run from the event loop would.
void TransportTest::secondCommandInsideFirstGivesUp()
{
    HidRig rig(spec553());
    int nested = 0;
    rig.pacer.onProcessEvents = [&] {
        if (nested++ == 0)
            rig.hid->hid553_0BH_SetCurrentDPI(4);  // an event handler running inside the first command
    };
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 0B");
    rig.hid->hid553_01H_SetReportRate(2);

    const auto frames = rig.mouse->commandFrames();
    // Only the outer command's frame, 01H, goes out; the nested 0BH never gets the link.
    QCOMPARE(int(frames.size()), 1);
    QCOMPARE(int(frames[0][1]), 0x01);
    // 255 polls of 8 ms by the nested command, then the first command's own settle.
    std::vector<int> expected(255, 8);
    expected.push_back(64);
    expected.push_back(64);
    QCOMPARE(rig.pacer.sleeps, expected);
    // The DPI stays at its starting 2 because the nested set was dropped, while the outer
    // report-rate set took effect.
    QCOMPARE(int(rig.mouse->state().currentDpi), 2);
    QCOMPARE(int(rig.mouse->state().reportRate), 2);
    // The link is released once the outer command ends, so later commands are not blocked.
    QVERIFY(rig.hid->isLinkFree());
}

// The same two commands run one after the other both get the link and both change the state.
void TransportTest::commandsInSequenceBothGoOut()
{
    HidRig rig(spec553());
    rig.hid->hid553_01H_SetReportRate(2);
    rig.hid->hid553_0BH_SetCurrentDPI(4);
    const auto frames = rig.mouse->commandFrames();
    QCOMPARE(int(frames.size()), 2);
    QCOMPARE(int(rig.mouse->state().currentDpi), 4);
    QCOMPARE(int(rig.mouse->state().reportRate), 2);
}

void TransportTest::emptyCommandPathSendsNothing()
{
    HidRig rig(spec553());
    DeviceTable t = rig.hid->deviceTable();
    t[0].commandPath.clear();
    rig.hid->setDeviceTable(t);
    std::array<uchar, 128> block{};
    rig.hid->hid553_13H_SetMacroKey(1, block.data());
    uchar x = 7;
    rig.hid->hid553_8BH_GetCurrentDPI(x);
    QCOMPARE(int(x), 7);
    // With no command path nothing is opened: no records, no waits, and the output keeps its 7.
    QVERIFY(rig.mouse->records().empty());
    QVERIFY(rig.hid->isLinkFree());
    QVERIFY(rig.pacer.sleeps.empty());
}

void TransportTest::unplugBetweenChunks()
{
    HidRig rig(spec553());
    // The device drops after the first write, so sending the second chunk fails.
    rig.mouse->unplugAfterWrites(1);
    std::array<uchar, 128> block{};
    block.fill(1);
    rig.hid->hid553_13H_SetMacroKey(2, block.data());
    QCOMPARE(int(rig.mouse->writes().size()), 1);
    // The failure clears the command path in the table and closes the handle, so nothing stays
    // open.
    QVERIFY(rig.hid->deviceTable()[0].commandPath.isEmpty());
    QVERIFY(rig.hid->isLinkFree());
    QCOMPARE(rig.backend.openHandles(), 0);
    // Two 64 ms waits, then the 120 ms wait after the one chunk that went out; no wait follows the
    // failed chunk.
    QCOMPARE(rig.pacer.sleeps, (std::vector<int>{64, 64, 120}));

    // The next command finds no device and returns at once.
    rig.mouse->plug();
    // Plugging the device back does not restore the cleared path; the next command finds it empty
    // and sends nothing.
    rig.mouse->clearRecords();
    rig.hid->hid553_0BH_SetCurrentDPI(1);
    QVERIFY(rig.mouse->records().empty());
}

void TransportTest::silentDeviceReadIsBounded()
{
    HidRig rig(spec560(32));
    // A silent device never answers, so the read has to give up by its own bound rather than wait
    // forever.
    rig.mouse->setSilent(true);
    std::array<uchar, 128> block{};
    block.fill(0x33);
    QElapsedTimer t;
    t.start();
    rig.hid->hid560_8CH_readProfile(block.data(), 1);
    QVERIFY(t.elapsed() < 5000);
    // A timed-out read leaves the caller's buffer untouched, still all 0x33.
    QVERIFY(std::all_of(block.begin(), block.end(), [](uchar b) { return b == 0x33; }));
    QVERIFY(rig.hid->isLinkFree());
    QCOMPARE(rig.backend.openHandles(), 0);

    // The caller goes on: the next command is sent normally.
    rig.mouse->setSilent(false);
    rig.hid->hid560_02H_SetCurrentProfile(2);
    QCOMPARE(int(rig.mouse->state().currentProfile), 2);
}

void TransportTest::failedReadsKeepOutputs()
{
    // Each fault is injected at the first occurrence of its operation: sending the request,
    // reading the answer, or opening the device.
    struct Fault { const char *name; VOp op; };
    const Fault faults[] = {{"send fails", VOp::SendFeature}, {"answer fails", VOp::GetFeature}, {"open fails", VOp::Open}};
    for (const Fault &f : faults) {
        HidRig rig(spec553());
        VirtualMouseState s = rig.mouse->state();
        s.kbOption = {1, 2, 3, 4};
        rig.mouse->setState(s);

        rig.mouse->failAt(f.op, 1);
        uchar a = 9, b = 8, c = 7, d = 6;
        // A failed 83H leaves all four outputs with the values they had on entry.
        rig.hid->hid553_83H_GetKeyboardoption(a, b, c, d);
        QVERIFY2(a == 9 && b == 8 && c == 7 && d == 6, f.name);
        QVERIFY2(rig.hid->isLinkFree(), f.name);

        // 00H is the exception: its outputs become zero.
        rig.mouse->plug();
        // Rebuilding the entry from the backend gives the 00H call a fresh device, so the second
        // injected fault is the only one in play.
        DeviceTable t = rig.hid->deviceTable();
        t[0] = entryFor(rig.backend, rig.mouse->description());
        rig.hid->setDeviceTable(t);
        rig.mouse->failAt(f.op, 1);
        uchar e0 = 1, e1 = 2, e2 = 3, e3 = 4;
        rig.hid->hid553_00H_GetSecrecyCode(e0, e1, e2, e3);
        QVERIFY2(e0 == 0 && e1 == 0 && e2 == 0 && e3 == 0, f.name);
    }
}

QTEST_GUILESS_MAIN(TransportTest)
#include "tst_transport.moc"

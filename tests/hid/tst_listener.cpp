// The notification listener and the option write-back at connection.
#include "HidTestRig.h"

#include <QtTest>

class ListenerTest : public QObject
{
    Q_OBJECT
private slots:
    void optionWriteBack();
    void noWriteBackWhenReadFails();
    void dpiReports();
    void removalEndsListener();
    void entryWithoutNotificationPath();
};

// startListening reads the keyboard option and writes it back before the listener runs, so each
// rig records two command frames: the read first, then the write.
void ListenerTest::optionWriteBack()
{
    HidRig r553(spec553());
    auto s = r553.mouse->state();
    s.kbOption = {1, 2, 3, 4};
    r553.mouse->setState(s);
    r553.hid->startListening(0);
    auto frames = r553.mouse->commandFrames();
    QCOMPARE(int(frames.size()), 2);
    // Seventeen hex characters are six bytes (6 × 3 − 1): report ID 0, 03, then the option bytes,
    // where the stored 4 comes back as 0x44 with the 0x40 bit added.
    QCOMPARE(hex(frames[1]).left(17), QByteArray("00 03 01 02 03 44"));
    QVERIFY(r553.hid->isListening());

    HidRig r560(spec560());
    s = r560.mouse->state();
    s.kbOption = {1, 2, 0, 0};
    r560.mouse->setState(s);
    r560.hid->startListening(0);
    frames = r560.mouse->commandFrames();
    QCOMPARE(int(frames.size()), 2);
    // The 560 spec's write-back frame is laid out differently; only its first four bytes, 11
    // characters, are compared.
    QCOMPARE(hex(frames[1]).left(11), QByteArray("00 01 09 02"));
}

void ListenerTest::noWriteBackWhenReadFails()
{
    HidRig rig(spec553());
    // The first GetFeature, the option read, fails, so nothing is written back, yet the listener
    // still starts.
    rig.mouse->failAt(VOp::GetFeature, 1);
    rig.hid->startListening(0);
    QCOMPARE(int(rig.mouse->commandFrames().size()), 1);  // the read only
    QVERIFY(rig.hid->isListening());
}

void ListenerTest::dpiReports()
{
    HidRig rig(spec553());
    rig.hid->startListening(0);
    rig.mouse->pressDpiButton(3);
    // The listener must skip this report and the next one without losing the stages queued around
    // them.
    rig.mouse->queueNotification({0x06, 0x08, 0x00, 0x05});  // not a DPI report
    rig.mouse->queueNotification({0x06, 0x07, 0x00});         // too short
    rig.mouse->pressDpiButton(0);
    rig.mouse->pressDpiButton(9);
    // Notifications are handled on the listener thread, so the stages are polled for until all
    // three arrive in order.
    QTRY_COMPARE_WITH_TIMEOUT(rig.host.stages(), (std::vector<int>{3, 0, 9}), 3000);
    rig.hid->stopListening();
    rig.hid->waitForListener();
    QVERIFY(!rig.hid->isListening());
    // A requested stop ends the listener without reporting a removal.
    QCOMPARE(rig.host.removed.load(), 0);
}

void ListenerTest::removalEndsListener()
{
    HidRig rig(spec553());
    rig.hid->startListening(0);
    QTest::ignoreMessage(QtDebugMsg, "Device removed");
    QElapsedTimer t;
    t.start();
    rig.mouse->unplug();
    QTRY_COMPARE_WITH_TIMEOUT(rig.host.removed.load(), 1, 2000);
    QVERIFY(t.elapsed() < 1500);  // one read period, with slack for a loaded machine
    rig.hid->waitForListener();
    QVERIFY(!rig.hid->isListening());
    // Removal also clears the entry's notification path, so a later start has nothing to open.
    QVERIFY(rig.hid->deviceTable()[0].notificationPath.isEmpty());
}

void ListenerTest::entryWithoutNotificationPath()
{
    HidRig rig(spec553());
    DeviceTable table = rig.hid->deviceTable();
    table[0].notificationPath.clear();
    rig.hid->setDeviceTable(table);
    rig.hid->startListening(0);
    QCOMPARE(int(rig.mouse->commandFrames().size()), 2);  // the option bit is still written
    rig.hid->waitForListener();                            // and the listener ends at once
    rig.mouse->unplug();
    QTest::qWait(100);
    // With no path opened nothing watches the device, so the later unplug is never reported as a
    // removal.
    QCOMPARE(rig.host.removed.load(), 0);
}

QTEST_GUILESS_MAIN(ListenerTest)
#include "tst_listener.moc"

// Profiles: file replacement (reset, copy, import, export) as byte copies that leave the
// other files alone, the current profile announced to the mouse, and image transfers.
#include "DeviceRig.h"

#include "FileDialogs.h"
#include "ProfileManager.h"
#include "StoreAccess.h"

#include <QtTest>

// Tests ProfileManager against a SettingsFixture directory holding the ten profile files p1.bin to
// p10.bin and the factory file pD.bin. Reset, copy, import and export must each replace exactly
// one file with another file's bytes, with pending store writes flushed first. Every other file
// must stay byte-identical, which snapshot and verifyOthersUntouched check. FakeDialogs takes the
// place of the file dialogs: it records each title and filter and returns a preset answer, and an
// empty answer acts as a cancel. The DeviceRig tests drive a virtual mouse to check the profile
// number sent with command 0x02 and the 0x0C image transfers.
class FakeDialogs : public FileDialogs
{
public:
    // Path returned by both dialog methods. Left empty, the manager treats the dialog as
    // cancelled: loadProfile returns false and saveProfile writes nothing.
    QString answer;
    // Each opened dialog appends one entry to both lists, so a test can count the dialogs and tell
    // which kind opened. Empty lists prove that no dialog was shown.
    QStringList titles, filters;
    QString openFileName(const QString &title, const QString &filter) override
    {
        titles << title;
        filters << filter;
        return answer;
    }
    QString saveFileName(const QString &title, const QString &filter) override
    {
        titles << title;
        filters << filter;
        return answer;
    }
};

namespace {
// Profile index n lives in p(n+1).bin, so index 2 is p3.bin. Files outside these eleven, such as
// import.pf or old.pf, are not captured.
QMap<QString, QByteArray> snapshot(const SettingsFixture &fx)
{
    QMap<QString, QByteArray> files;
    for (int i = 1; i <= 10; ++i)
        files[QStringLiteral("p%1.bin").arg(i)] = fx.bytes(QStringLiteral("p%1.bin").arg(i));
    files[QStringLiteral("pD.bin")] = fx.bytes(QStringLiteral("pD.bin"));
    return files;
}

// Every file but the named one is as before.
void verifyOthersUntouched(const SettingsFixture &fx, const QMap<QString, QByteArray> &before, const QString &changed)
{
    // Re-reads the same eleven files. Passing an empty QString as changed compares all of them,
    // since no key is empty.
    const auto after = snapshot(fx);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it.key() != changed)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
}
} // namespace

class TestProfiles : public QObject
{
    Q_OBJECT
private slots:
    void resetProfileCopiesFactory();
    void copyProfileCopiesSource();
    void copyProfileOntoItselfKeepsIt();
    void copyIncludesPendingWrites();
    void copyOfSameSizeFileIsReadAnew();
    void importReplacesProfile();
    void cancelledImportChangesNothing();
    void importOfVanishedFileKeepsProfile();
    void exportOverExistingFile();
    void outOfRangeIndicesDoNothing();
    void setCurrentProfileAnnouncesNumber_data();
    void setCurrentProfileAnnouncesNumber();
    void imagesStartAtZeroAndTravel();
    void readCurrentProfile();
};

void TestProfiles::resetProfileCopiesFactory()
{
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    StoreAccess access(store);
    ProfileManager profiles(store);
    // Index 1 selects p2.bin.
    store.setCurrentProfileIndex(1);
    access.setData(QStringLiteral("mouse/reportRate"), 0);  // pending, not yet on disk
    // Writes the pending 0 to disk so that the snapshot sees p2.bin differing from pD.bin, as the
    // next check requires.
    store.sync();
    const auto before = snapshot(fx);
    QVERIFY(before.value("p2.bin") != before.value("pD.bin"));

    // Copies pD.bin over p2.bin byte for byte. Reading 3 and 4 back through access shows that the
    // store re-reads the file instead of serving the cached value 0.
    profiles.resetProfile(1);
    QCOMPARE(fx.bytes("p2.bin"), fx.bytes("pD.bin"));
    QCOMPARE(access.getData(QStringLiteral("mouse/reportRate"), false).toInt(), 3);
    QCOMPARE(access.getData(QStringLiteral("mouse/currentDpiCount"), false).toInt(), 4);
    verifyOthersUntouched(fx, before, "p2.bin");
    // Destroys any settings object the reset released. If it flushed its old state on destruction,
    // p2.bin would no longer match pD.bin.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fx.bytes("p2.bin"), fx.bytes("pD.bin"));
}

void TestProfiles::copyProfileCopiesSource()
{
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    StoreAccess access(store);
    ProfileManager profiles(store);
    // Index 5 is p6.bin. The synced 42 makes its bytes distinct from the destination's.
    store.setCurrentProfileIndex(5);
    access.setData(QStringLiteral("mouse/scrollRate"), 42);
    store.sync();
    const auto before = snapshot(fx);

    // The destination comes first and the source second: p6.bin is copied onto p3.bin.
    profiles.copyProfile(2, 5);
    QCOMPARE(fx.bytes("p3.bin"), before.value("p6.bin"));
    verifyOthersUntouched(fx, before, "p3.bin");
    // Switching to index 2 must read the copied 42 from p3.bin.
    store.setCurrentProfileIndex(2);
    QCOMPARE(access.getData(QStringLiteral("mouse/scrollRate"), false).toInt(), 42);
    // The numbering is kept: profile 5 is still p6.bin.
    QCOMPARE(store.profile(5)->fileName(), fx.path("p6.bin"));
    QCOMPARE(store.profile(2)->fileName(), fx.path("p3.bin"));
}

void TestProfiles::copyProfileOntoItselfKeepsIt()
{
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    ProfileManager profiles(store);
    const auto before = snapshot(fx);
    // Copying a profile onto itself must neither truncate nor rewrite it: all files stay the same
    // and the key is still present.
    profiles.copyProfile(4, 4);
    verifyOthersUntouched(fx, before, QString());
    QVERIFY(store.profile(4)->contains(QStringLiteral("mouse/dpiValueArray")));
}

void TestProfiles::copyIncludesPendingWrites()
{
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    StoreAccess access(store);
    ProfileManager profiles(store);
    store.setCurrentProfileIndex(0);
    // 77 stays pending in p1.bin and is never synced. The copy must flush it from the source
    // before copying.
    access.setData(QStringLiteral("mouse/lod"), 77);
    store.setCurrentProfileIndex(1);
    access.setData(QStringLiteral("mouse/lod"), 55);  // pending write in the destination
    // Copies p1.bin onto p2.bin. Both files must then be equal and read 77, so the destination's
    // pending 55 is dropped, not written.
    profiles.copyProfile(1, 0);
    QCOMPARE(fx.bytes("p2.bin"), fx.bytes("p1.bin"));
    QCOMPARE(access.getData(QStringLiteral("mouse/lod"), false).toInt(), 77);
    // The released destination object must not flush its pending 55 over the copy.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(fx.bytes("p2.bin").contains("lod=77"));
}

void TestProfiles::copyOfSameSizeFileIsReadAnew()
{
    // Same size, and written within the same millisecond as the destination was read: the
    // settings library's cache must still see the new content.
    for (int round = 0; round < 5; ++round) {
        // Each round starts from a fresh fixture. Repeating makes the same-millisecond timing
        // described above more likely to occur.
        SettingsFixture fx;
        // Both files get contents of equal length that differ in one digit, so neither size nor a
        // coarse timestamp reveals the change.
        fx.writeBytes("p4.bin", "[mouse]\nreportRate=1\n");
        fx.writeBytes("p5.bin", "[mouse]\nreportRate=2\n");
        SettingsStore store(fx.dir());
        StoreAccess access(store);
        ProfileManager profiles(store);
        // Index 3 is p4.bin. Reading 1 first puts its content in the library's cache before p5.bin
        // is copied over it.
        store.setCurrentProfileIndex(3);
        QCOMPARE(access.getData(QStringLiteral("mouse/reportRate"), false).toInt(), 1);
        profiles.copyProfile(3, 4);
        QCOMPARE(access.getData(QStringLiteral("mouse/reportRate"), false).toInt(), 2);
    }
}

void TestProfiles::importReplacesProfile()
{
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    StoreAccess access(store);
    FakeDialogs dialogs;
    // No HID object is given, so only the files and dialogs take part.
    ProfileManager profiles(store, nullptr, &dialogs);
    const QByteArray imported("[mouse]\nreportRate=1\ncurrentDpiCount=2\n");
    fx.writeBytes("import.pf", imported);
    const auto before = snapshot(fx);
    dialogs.answer = fx.path("import.pf");

    // Opens one "Open File" dialog with the .pf filter and copies the chosen file verbatim over
    // p1.bin. The source file stays unchanged.
    QVERIFY(profiles.loadProfile(0));
    QCOMPARE(dialogs.titles, QStringList{"Open File"});
    QCOMPARE(dialogs.filters, QStringList{"Profile(*.pf)"});
    QCOMPARE(fx.bytes("p1.bin"), imported);
    QCOMPARE(fx.bytes("import.pf"), imported);
    QCOMPARE(access.getData(QStringLiteral("mouse/currentDpiCount"), false).toInt(), 2);
    // Keys of the old profile, such as dpiCount, are gone: the file is replaced, not merged.
    QVERIFY(!access.getData(QStringLiteral("mouse/dpiCount"), false).isValid());
    verifyOthersUntouched(fx, before, "p1.bin");
}

void TestProfiles::cancelledImportChangesNothing()
{
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    FakeDialogs dialogs;
    ProfileManager profiles(store, nullptr, &dialogs);
    const auto before = snapshot(fx);
    // The default empty answer cancels the import: one dialog, a false return and no file touched.
    QVERIFY(!profiles.loadProfile(0));
    QCOMPARE(dialogs.titles.size(), 1);
    verifyOthersUntouched(fx, before, QString());
}

void TestProfiles::importOfVanishedFileKeepsProfile()
{
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    FakeDialogs dialogs;
    ProfileManager profiles(store, nullptr, &dialogs);
    const auto before = snapshot(fx);
    // A path to a file that does not exist. Loading it into index 3 must leave p4.bin intact,
    // still holding dpiCount.
    dialogs.answer = fx.path("gone.pf");
    profiles.loadProfile(3);
    verifyOthersUntouched(fx, before, QString());
    QVERIFY(store.profile(3)->contains(QStringLiteral("mouse/dpiCount")));
}

void TestProfiles::exportOverExistingFile()
{
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    StoreAccess access(store);
    FakeDialogs dialogs;
    ProfileManager profiles(store, nullptr, &dialogs);
    fx.writeBytes("old.pf", "something else entirely");
    store.setCurrentProfileIndex(2);
    access.setData(QStringLiteral("mouse/doubleRate"), 300);  // pending
    const auto before = snapshot(fx);
    dialogs.answer = fx.path("old.pf");

    // The pending doubleRate=300 must reach p3.bin before p3.bin is copied over old.pf, replacing
    // the unrelated content completely.
    profiles.saveProfile(2);
    QCOMPARE(dialogs.titles, QStringList{"Save File"});
    QCOMPARE(fx.bytes("old.pf"), fx.bytes("p3.bin"));
    QVERIFY(fx.bytes("old.pf").contains("doubleRate=300"));
    // p3.bin is skipped because the flushed pending write itself changed it after the snapshot.
    for (int i = 1; i <= 10; ++i)
        if (i != 3)
            QCOMPARE(fx.bytes(QStringLiteral("p%1.bin").arg(i)), before.value(QStringLiteral("p%1.bin").arg(i)));

    // With an empty answer the save is cancelled, and old.pf keeps the earlier export.
    dialogs.answer.clear();
    profiles.saveProfile(2);  // cancelled
    QCOMPARE(fx.bytes("old.pf"), fx.bytes("p3.bin"));
}

void TestProfiles::outOfRangeIndicesDoNothing()
{
    SettingsFixture fx;
    SettingsStore store(fx.dir());
    FakeDialogs dialogs;
    dialogs.answer = fx.path("x.pf");
    ProfileManager profiles(store, nullptr, &dialogs);
    const auto before = snapshot(fx);
    // Valid indices are 0 to 9. Both 10 and -1 are rejected before any dialog opens, so titles
    // stays empty.
    profiles.resetProfile(10);
    profiles.resetProfile(-1);
    profiles.copyProfile(10, 0);
    profiles.copyProfile(0, 10);
    QVERIFY(!profiles.loadProfile(10));
    profiles.saveProfile(-1);
    QVERIFY(dialogs.titles.isEmpty());
    verifyOthersUntouched(fx, before, QString());
}

void TestProfiles::setCurrentProfileAnnouncesNumber_data()
{
    // is560 picks the family, index goes to setCurrentProfile, current is the expected store index
    // and sent is the byte expected in the frame.
    QTest::addColumn<bool>("is560");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("sent");
    // sent is always current plus one; for example, index 2 gives current 2 and byte 3. The rows
    // -1 and 12 fall back to current 0 and send 1.
    QTest::newRow("553 first") << false << 0 << 0 << 1;
    QTest::newRow("553 third") << false << 2 << 2 << 3;
    QTest::newRow("560 third") << true << 2 << 2 << 3;
    QTest::newRow("560 last") << true << 9 << 9 << 10;
    QTest::newRow("no answer") << true << -1 << 0 << 1;
    QTest::newRow("beyond") << false << 12 << 0 << 1;
}

void TestProfiles::setCurrentProfileAnnouncesNumber()
{
    QFETCH(bool, is560);
    QFETCH(int, index);
    QFETCH(int, current);
    QFETCH(int, sent);
    DeviceRig rig(flagsFor(is560));
    // The rig must report a connected mouse, or no frames would be recorded.
    QVERIFY(rig.connected);
    ProfileManager profiles(rig.store, rig.hid.get());
    profiles.setCurrentProfile(index);
    QCOMPARE(rig.store.currentProfile(), current);
    // Command 02H of the IC 560 set, whatever the family.
    QCOMPARE(hex(rig.mouse->commandFrames().at(0)).left(8), hex(bytes({0x00, 0x02, sent})));
    // Exactly one command reaches the mouse: no reads, no retries.
    QCOMPARE(rig.codes(), std::vector<int>{0x02});
    // The virtual mouse's stored current profile is checked for the 560 family only.
    if (is560)
        QCOMPARE(int(rig.mouse->state().currentProfile), sent);
}

void TestProfiles::imagesStartAtZeroAndTravel()
{
    DeviceRig rig(flagsFor(true));
    ProfileManager profiles(rig.store, rig.hid.get());
    // Every image in a new store is all zeros until it is read from the mouse.
    for (const auto &img : rig.store.images())
        QVERIFY(std::all_of(img.begin(), img.end(), [](uint8_t b) { return b == 0; }));

    VirtualMouseState st = rig.mouse->state();
    // Fills five images with n*40+i, truncated to a byte, so each image has a distinct pattern;
    // for example, image 1, byte 3 holds 43.
    for (size_t n = 0; n < 5; ++n)
        for (size_t i = 0; i < 128; ++i)
            st.profiles[n][i] = uint8_t(n * 40 + i);
    rig.mouse->setState(st);
    // Reads only images 0 to 3. Image 4 stays zero, which shows that each read fills just its own
    // image.
    for (uint n = 0; n < 4; ++n)
        profiles.mouseReadProfile(n);
    for (size_t n = 0; n < 4; ++n)
        QCOMPARE(hex(vec(rig.store.image(int(n)))), hex(vec(st.profiles[n])));
    QVERIFY(std::all_of(rig.store.image(4).begin(), rig.store.image(4).end(), [](uint8_t b) { return b == 0; }));

    // The change is made only in the store, so seeing 0xAB on the mouse proves that
    // mouseSetProfile sent it.
    rig.store.image(2)[5] = 0xAB;
    rig.mouse->clearRecords();
    profiles.mouseSetProfile(2);
    // Neither image 5 nor the read of 300 sends any frame, so a single 0x0C frame remains, with
    // image number 2 in its third byte.
    profiles.mouseSetProfile(5);    // no such image
    profiles.mouseReadProfile(300);
    QCOMPARE(rig.codes(), std::vector<int>{0x0C});
    QCOMPARE(rig.frames(0x0C).at(0).at(2), uint8_t(2));
    QCOMPARE(rig.mouse->state().profiles[2][5], uint8_t(0xAB));
}

void TestProfiles::readCurrentProfile()
{
    DeviceRig rig(flagsFor(true));
    ProfileManager profiles(rig.store, rig.hid.get());
    VirtualMouseState st = rig.mouse->state();
    st.currentProfile = 3;
    rig.mouse->setState(st);
    // The mouse's answer 3 is returned as it is, without subtracting one.
    QCOMPARE(profiles.mouseReadCurrentProfile().toInt(), 3);

    // With the GetFeature operation made to fail, the read yields 0.
    rig.mouse->failAt(VOp::GetFeature, 1);
    QCOMPARE(profiles.mouseReadCurrentProfile().toInt(), 0);
    // The scene takes the answer minus one as its index: -1, or an answer beyond the ten
    // files, falls back to profile 0.
    for (int answer : {0, 11, 100}) {
        // Starting from 2 makes the fall back to 0 visible.
        rig.store.setCurrentProfileIndex(2);
        profiles.setCurrentProfile(answer - 1);
        QCOMPARE(rig.store.currentProfile(), 0);
    }
}

QTEST_MAIN(TestProfiles)
#include "tst_profiles.moc"

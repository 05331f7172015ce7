// Macro operations that touch the profile files, and the view-facing operations as a whole,
// over a real SettingsStore on a temporary copy of the setting folder.
#include "FakeDialogs.h"
#include "MacroOps.h"
#include "MouseRig.h"
#include "SettingsStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each test calls makeSettings, which builds a new temporary folder for that test.
class TestMacroProfiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tmp;
    // Root holding the setting, macro and gun folders.
    QString modules;

    void writeIni(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString setting() const { return modules + "/setting"; }
    QString macroDir() const { return modules + "/macro"; }

    // QSettings splits a value such as "4, 1, 3, 0" at its commas, so a key-matrix row reads as
    // four strings. Profile index n is the file p(n+1).bin, as the checks on button 7 show (files
    // p2 and p8 are indexes 1 and 7).
    static QStringList entry(SettingsStore &store, int profile, const QString &key)
    {
        return store.profile(profile)->value(key).toStringList();
    }
    static QString text(SettingsStore &store, int profile, const QString &key)
    {
        return store.profile(profile)->value(key).toString();
    }

    // Every profile: button 3 runs the macro in slot 3 named "Mac", button 5 the one in slot 5
    // named "Other"; profiles 2 and 8 also give button 7 (slot 7) to "Mac".
    void makeSettings(const QByteArray &mouse)
    {
        // Replacing the pointer deletes any earlier temporary folder.
        tmp = std::make_unique<QTemporaryDir>();
        modules = tmp->filePath("modules");
        QDir().mkpath(setting());
        QDir().mkpath(macroDir());
        QDir().mkpath(modules + "/gun");
        // QFile::copy carries over the source permissions, so the copy is made owner-writable for
        // mouseSaveGundata to write into.
        QVERIFY(QFile::copy(KORVA_SOURCE_DIR "/modules/gun/gunData.bin", modules + "/gun/gunData.bin"));
        QFile::setPermissions(modules + "/gun/gunData.bin", QFile::ReadOwner | QFile::WriteOwner);
        writeIni(setting() + "/apConfig.bin", "[mouse]\n" + mouse);
        // Factory rows give key k the value "1, 2, k, 0" for 16 keys. A button freed by a macro
        // delete falls back to its factory row, so button 3 becomes "1, 2, 3, 0".
        QByteArray factory = "[mouseKeyMatrix]\n";
        for (int k = 0; k < 16; ++k)
            factory += QByteArray::number(k) + "=1, 2, " + QByteArray::number(k) + ", 0\n";
        writeIni(setting() + "/pD.bin", factory);
        for (int p = 1; p <= 10; ++p) {
            // Key 0 is a row with no macro, which the delete and rename operations must leave as
            // it is.
            QByteArray profile = "[mouseKeyMatrix]\n3=4, 1, 3, 0\n5=4, 0, 5, 0\n0=1, 1, 0, 0\n";
            if (p == 2 || p == 8)
                profile += "7=4, 2, 7, 0\n";
            profile += "[mouseMacroKey]\n3=Mac\n5=Other\n";
            if (p == 2 || p == 8)
                profile += "7=Mac\n";
            writeIni(setting() + QString("/p%1.bin").arg(p), profile);
        }
        // Taken.bin exists so that renameUpdatesProfilesThenFile can rename onto an existing file.
        writeIni(macroDir() + "/Mac.bin", "[config]\ntotal=1\nrepeat=1\n[macro]\n0=\"1,A\"\n");
        writeIni(macroDir() + "/Taken.bin", "[config]\ntotal=0\nrepeat=1\n");
    }

private slots:
    // Only profile indexes 0 to 5 have their "Mac" buttons reset. Indexes 6 to 9, button 5
    // ("Other"), key 0 and the name entries under mouseMacroKey all stay as they were.
    void deleteResetsButtonsInFirstSixProfiles()
    {
        makeSettings("isGun=true\nicType=553\n");
        SettingsStore store(setting());
        MacroFiles::deleteMacroUpdateProfile(store, "Mac");
        for (int p = 0; p < 10; ++p) {
            const bool reset = p < 6;
            QCOMPARE(entry(store, p, "mouseKeyMatrix/3"),
                     reset ? QStringList({"1", "2", "3", "0"}) : QStringList({"4", "1", "3", "0"}));
            QCOMPARE(entry(store, p, "mouseKeyMatrix/5"), QStringList({"4", "0", "5", "0"}));
            QCOMPARE(entry(store, p, "mouseKeyMatrix/0"), QStringList({"1", "1", "0", "0"}));
            QCOMPARE(text(store, p, "mouseMacroKey/3"), QStringLiteral("Mac"));
        }
        QCOMPARE(entry(store, 1, "mouseKeyMatrix/7"), QStringList({"1", "2", "7", "0"}));
        QCOMPARE(entry(store, 7, "mouseKeyMatrix/7"), QStringList({"4", "2", "7", "0"}));

        // The change reaches the file.
        store.sync();
        QFile p1(setting() + "/p1.bin");
        QVERIFY(p1.open(QIODevice::ReadOnly));
        QVERIFY(p1.readAll().contains("3=1, 2, 3, 0"));
    }

    // Renaming rewrites "Mac" to "Fresh" in profile indexes 0 to 5 and then renames the macro
    // file, keeping its contents.
    void renameUpdatesProfilesThenFile()
    {
        makeSettings("isGun=true\nicType=553\n");
        SettingsStore store(setting());
        MacroFiles macros(macroDir());
        QCOMPARE(macros.modifyMacroNameUpdateProfile(store, "Mac", "Fresh"), true);
        QVERIFY(!QFile::exists(macroDir() + "/Mac.bin"));
        QCOMPARE(macros.loadMacroIni("Fresh"), QStringList({"1,A", "1"}));
        for (int p = 0; p < 10; ++p) {
            const QString expected = p < 6 ? "Fresh" : "Mac";
            QCOMPARE(text(store, p, "mouseMacroKey/3"), expected);
            QCOMPARE(text(store, p, "mouseMacroKey/5"), QStringLiteral("Other"));
        }
        QCOMPARE(text(store, 1, "mouseMacroKey/7"), QStringLiteral("Fresh"));

        // Onto an existing file: the profiles follow, the file rename fails.
        QCOMPARE(macros.modifyMacroNameUpdateProfile(store, "Fresh", "Taken"), false);
        QCOMPARE(text(store, 0, "mouseMacroKey/3"), QStringLiteral("Taken"));
        QVERIFY(QFile::exists(macroDir() + "/Fresh.bin"));
        QCOMPARE(macros.loadMacroIni("Taken"), QStringList({"1"}));
    }

    void renameRefusals()
    {
        makeSettings("isGun=true\nicType=553\n");
        SettingsStore store(setting());
        MacroFiles macros(macroDir());
        // A missing source or an unsafe new name changes nothing.
        QCOMPARE(macros.modifyMacroNameUpdateProfile(store, "Missing", "X"), false);
        QCOMPARE(macros.modifyMacroNameUpdateProfile(store, "Mac", "../Mac"), false);
        QCOMPARE(macros.modifyMacroNameUpdateProfile(store, "Mac", "a/b"), false);
        for (int p = 0; p < 10; ++p)
            QCOMPARE(text(store, p, "mouseMacroKey/3"), QStringLiteral("Mac"));
        QVERIFY(QFile::exists(macroDir() + "/Mac.bin"));
        // "../Mac" would have resolved to a file in the modules folder.
        QVERIFY(!QFile::exists(modules + "/Mac.bin"));
    }

    // The operations as the scene reaches them: QVariant arguments, the store's flags.
    void viewOperations()
    {
        makeSettings("isGun=true\nicType=560\n");
        SettingsStore store(setting());
        FakeDialogs dialogs;
        // MacroOps gets the modules root and finds the setting folder from it, as name.bin
        // appearing there shows.
        MacroOps ops(store, &dialogs, modules);

        QCOMPARE(ops.createMacroIni(QVariant("Macro_0"), QVariant(0)), QVariant(true));
        QCOMPARE(ops.saveMacroIni(QVariant("Macro_0"), {"1,A", "0,50", "2,A"}, QVariant(2)),
                 QVariant(true));
        QCOMPARE(ops.loadMacroIni(QVariant("Macro_0")), QStringList({"1,A", "0,50", "2,A", "2"}));
        QCOMPARE(ops.updataNameList(QVariant(0), {"Macro_0"}), QVariant(true));
        // The type given as the double 0.0 still selects list 0. The single stored name comes back
        // with "loaderdorsil" appended.
        QCOMPARE(ops.getNameList(QVariant(0.0)), QVariantList({"Macro_0", "loaderdorsil"}));
        QVERIFY(QFile::exists(setting() + "/name.bin"));
        QCOMPARE(ops.modifyMacroNameUpdateProfile(QVariant("Mac"), QVariant("Mac2")), QVariant(true));
        ops.deleteMacroUpdateProfile(QVariant("Mac2"));
        // Deleting through MacroOps resets button 3 of profile index 0 to its factory row.
        QCOMPARE(entry(store, 0, "mouseKeyMatrix/3"), QStringList({"1", "2", "3", "0"}));
        QCOMPARE(ops.deleteMacroIni(QVariant("Mac2")), QVariant(true));
        QCOMPARE(ops.getLangStrings("main", "English"), QStringList());  // no i18n folder here

        QCOMPARE(ops.getGunDataKey().size(), 6);
        // Numbers saved as ints come back as strings.
        ops.mouseSaveGundata(QVariant(1), {"AKM", "L-Click", 9, 0, 7, 0});
        QCOMPARE(ops.getGunData(QVariant(1)), QVariantList({"AKM", "L-Click", "9", "0", "7", "0"}));

        // IC 560 from apConfig.bin: gun slot 3 patches and sends image 4.
        MouseRig rig(MouseFamily::IC560);
        QVERIFY(rig.connected);
        // The third value, 10, lands at byte 81 of image 4.
        ops.mouseSendGundata(rig.hid.get(), 3, {0, 0, 10});
        QCOMPARE(int(store.image(4)[81]), 10);
        // The mouse's copy of profile 4 reflects the image that was sent.
        QCOMPARE(int(rig.mouse->state().profiles[4][78]), 0xF0);
        QCOMPARE(ops.mouseSendMacroData(rig.hid.get(), {0, 1, 5, 4, 0x81, 4, 0, 0}, QVariant(11)),
                 QVariant(true));
        // Byte 2 of stored macro 11 holds the third element of the data passed in.
        QCOMPARE(int(rig.mouse->state().macros[11][2]), 5);
    }
};

QTEST_GUILESS_MAIN(TestMacroProfiles)
#include "tst_macroprofiles.moc"

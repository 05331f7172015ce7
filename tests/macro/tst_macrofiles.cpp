/*
 * Tests MacroFiles, which keeps each macro as an INI file named after the macro with a .bin suffix
 * under modules/macro, through create, save, load and delete, import and export via dialogs, and
 * SafeName's name check. Each test builds its own MacroFiles over the same folder. init wipes the
 * temporary folder and clears the FakeDialogs answer and record, so no state carries between
 * tests. Import and export take their path from dialogs.answer, where an empty answer acts as a
 * cancelled dialog, and dialogs.asked records each request as "kind|title|filter". Results are
 * checked through loadMacroIni and through the bytes on disk.
 */
#include "FakeDialogs.h"
#include "MacroFiles.h"
#include "SafeName.h"

#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestMacroFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // Set in init but not created there; the tests that write into it by hand call mkpath first.
    QString dir;
    // Shared by the tests that pass it to MacroFiles; init resets both its answer and its record.
    FakeDialogs dialogs;

    // Returns an empty array for a missing file, so "no file" and "empty file" compare the same.
    QByteArray read(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString &path, const QByteArray &data) const
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Lists every file, hidden ones included, in all subfolders of the temporary root, sorted so
    // two snapshots compare equal whatever order the iterator used.
    QStringList allFiles() const
    {
        QStringList out;
        QDirIterator it(tmp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        out.sort();
        return out;
    }

private slots:
    void init()
    {
        // Removing the whole temporary root also clears files that tests put beside the macro
        // folder, such as in.mc and out.mc.
        QDir(tmp.path()).removeRecursively();
        QDir().mkpath(tmp.path());
        dir = tmp.filePath("modules/macro");
        dialogs.answer.clear();
        dialogs.asked.clear();
    }

    // A fresh macro reads back as a repeat count of 1, whatever the second argument is (0 here, 4
    // in createKeepsOldEntriesUnread).
    void newFileLoadsAsRepeatOne()
    {
        MacroFiles macros(dir);
        QVERIFY(macros.createMacroIni("Macro_0", 0));
        // loadMacroIni returns the entries followed by the repeat count as the last element; with
        // no entries only the count is left.
        QCOMPARE(macros.loadMacroIni("Macro_0"), QStringList({"1"}));
        // Written out when the call returns, readable by anyone.
        QSettings disk(dir + "/Macro_0.bin", QSettings::IniFormat);
        QCOMPARE(disk.value("config/total").toString(), QStringLiteral("0"));
        QCOMPARE(disk.value("config/did").toString(), QStringLiteral("-1"));
        QCOMPARE(disk.value("config/index").toString(), QStringLiteral("0"));
    }

    void saveAndLoadEntries()
    {
        MacroFiles macros(dir);
        QVERIFY(macros.createMacroIni("m", 0));
        // Commas, quotes, backslash, semicolon, equals sign and a non-ASCII character would be
        // quoted or escaped by the INI format, so the round trip must restore each one exactly.
        const QStringList entries = {"1,A", "0,50", "2,A", "1,,", "2,,", "1,'", "2,'",
                                     "3,MS-L", "4,MS-L", "1,►", "1,\"", "1,\\", "1,;", "1,="};
        QVERIFY(macros.saveMacroIni("m", entries, 25));
        // The repeat count 25 comes back as the extra last element "25".
        QCOMPARE(macros.loadMacroIni("m"), entries + QStringList{"25"});

        // A shorter list removes the old entries; an empty list leaves only the repeat count.
        QVERIFY(macros.saveMacroIni("m", {"1,B", "2,B"}, 3.0));
        // The repeat count was passed as the double 3.0 and reads back as "3", with no fractional
        // part.
        QCOMPARE(macros.loadMacroIni("m"), QStringList({"1,B", "2,B", "3"}));
        QVERIFY(macros.saveMacroIni("m", {}, 1));
        QCOMPARE(macros.loadMacroIni("m"), QStringList({"1"}));
        // Saving no entries removes the whole [macro] group from the file, not just its keys.
        QVERIFY(!read(dir + "/m.bin").contains("[macro]"));
    }

    // Creating over an existing macro succeeds, and a later load no longer returns the saved
    // entries or the repeat count of 7.
    void createKeepsOldEntriesUnread()
    {
        MacroFiles macros(dir);
        macros.createMacroIni("m", 0);
        macros.saveMacroIni("m", {"1,A", "2,A"}, 7);
        QVERIFY(macros.createMacroIni("m", 4));
        QCOMPARE(macros.loadMacroIni("m"), QStringList({"1"}));
    }

    void missingFiles()
    {
        MacroFiles macros(dir);
        // Saving only updates an existing macro; it does not create the file.
        QCOMPARE(macros.saveMacroIni("none", {"1,A"}, 1), false);
        QVERIFY(!QFile::exists(dir + "/none.bin"));
        // A missing macro loads as an empty list, without even a repeat count.
        QCOMPARE(macros.loadMacroIni("none"), QStringList());
        QCOMPARE(macros.deleteMacroIni("none"), false);
    }

    void missingKeysReadAsDefaults()
    {
        QDir().mkpath(dir);
        // The file declares total=3 but has no key 1 and no repeat key. Loading walks indexes 0 to
        // 2, so a missing entry reads "0" and the missing repeat count reads "0": "1,A", "0",
        // "1,B", "0". The quoted and unquoted entries read alike.
        write(dir + "/hand.bin", "[config]\ntotal=3\n[macro]\n0=\"1,A\"\n2=1,B\n");
        QCOMPARE(MacroFiles(dir).loadMacroIni("hand"), QStringList({"1,A", "0", "1,B", "0"}));

        write(dir + "/huge.bin", "[config]\ntotal=2000000000\nrepeat=1\n");
        // A total far above the limit is capped at kMaxEntries entries, plus one element for the
        // repeat count.
        QCOMPARE(MacroFiles(dir).loadMacroIni("huge").size(), MacroFiles::kMaxEntries + 1);
    }

    void deleteRemovesFile()
    {
        MacroFiles macros(dir);
        macros.createMacroIni("gone", 0);
        QCOMPARE(macros.deleteMacroIni("gone"), true);
        QVERIFY(!QFile::exists(dir + "/gone.bin"));
    }

    void importCopiesWithoutOverwriting()
    {
        MacroFiles macros(dir, &dialogs);
        write(tmp.filePath("in.mc"), "[config]\ntotal=1\nrepeat=2\n[macro]\n0=\"1,Z\"\n");

        dialogs.answer.clear();
        // An empty answer means no file was chosen: the import fails after exactly one open
        // dialog.
        QCOMPARE(macros.loadMacroFile("Macro_1"), false);
        QCOMPARE(dialogs.asked, QStringList({"open|Open File|Macro(*.mc)"}));

        dialogs.answer = tmp.filePath("in.mc");
        QCOMPARE(macros.loadMacroFile("Macro_1"), true);
        // The import copies the chosen file byte for byte.
        QCOMPARE(read(dir + "/Macro_1.bin"), read(tmp.filePath("in.mc")));

        macros.createMacroIni("Macro_2", 0);
        const QByteArray before = read(dir + "/Macro_2.bin");
        // The import reports success but leaves an existing macro file unchanged.
        QCOMPARE(macros.loadMacroFile("Macro_2"), true);
        QCOMPARE(read(dir + "/Macro_2.bin"), before);

        // A chosen file that cannot be copied is no import: the editor then creates the macro.
        dialogs.answer = tmp.filePath("vanished.mc");
        QCOMPARE(macros.loadMacroFile("Macro_3"), false);
    }

    void exportReplacesTarget()
    {
        MacroFiles macros(dir, &dialogs);
        macros.createMacroIni("m", 0);
        macros.saveMacroIni("m", {"1,A", "2,A"}, 1);
        write(tmp.filePath("out.mc"), "old");

        dialogs.answer.clear();
        macros.saveMacroFile("m");
        // A cancelled save dialog leaves the target untouched.
        QCOMPARE(read(tmp.filePath("out.mc")), QByteArray("old"));
        QCOMPARE(dialogs.asked, QStringList({"save|Save File|Macro(*.mc)"}));

        dialogs.answer = tmp.filePath("out.mc");
        macros.saveMacroFile("m");
        QCOMPARE(read(tmp.filePath("out.mc")), read(dir + "/m.bin"));

        // Without a macro file the chosen file is left alone, and the macro survives an
        // export onto itself.
        write(tmp.filePath("keep.mc"), "keep");
        dialogs.answer = tmp.filePath("keep.mc");
        // With no macro file for the name, nothing is written to the chosen path.
        macros.saveMacroFile("none");
        QCOMPARE(read(tmp.filePath("keep.mc")), QByteArray("keep"));
        const QByteArray m = read(dir + "/m.bin");
        // Exporting onto the macro's own file must neither truncate nor delete it.
        dialogs.answer = dir + "/m.bin";
        macros.saveMacroFile("m");
        QCOMPARE(read(dir + "/m.bin"), m);
    }

    void unsafeNames_data()
    {
        QTest::addColumn<QString>("name");
        // Rows cover empty and dot names, path separators, control characters, reserved
        // characters, a trailing dot or space, and reserved device names in any case with or
        // without an extension. Row names are percent-encoded so that the empty and
        // control-character names still give printable, distinct row names.
        for (const char *n : {"", ".", "..", "../escape", "a/b", "a\\b", "..\\x", "tab\there",
                              "nl\nx", "del\x7f", "q?", "s*", "c:x", "p|x", "<x>", "q\"x",
                              "dot.", "space ", "CON", "nul.txt", "com1", "LPT9"})
            QTest::newRow(qPrintable(QString::fromLatin1(n).toUtf8().toPercentEncoding()))
                << QString::fromLatin1(n);
        // A name of 251 characters is rejected for its length alone.
        QTest::newRow("too long") << QString(251, QLatin1Char('x'));
    }

    void unsafeNames()
    {
        QFETCH(QString, name);
        QVERIFY(!SafeName::isSafe(name));
        MacroFiles macros(dir, &dialogs);
        write(tmp.filePath("in.mc"), "[config]\ntotal=0\n");
        const QStringList before = allFiles();
        // A valid answer is set so that a refusal cannot come from a cancelled dialog.
        dialogs.answer = tmp.filePath("out.mc");

        QCOMPARE(macros.createMacroIni(name, 0), false);
        QCOMPARE(macros.saveMacroIni(name, {"1,A"}, 1), false);
        QCOMPARE(macros.loadMacroIni(name), QStringList());
        QCOMPARE(macros.deleteMacroIni(name), false);
        dialogs.answer = tmp.filePath("in.mc");
        QCOMPARE(macros.loadMacroFile(name), false);
        macros.saveMacroFile(name);
        QCOMPARE(allFiles(), before);
        // Every operation rejects the name before showing any dialog, and the file snapshot proves
        // nothing was written or deleted.
        QVERIFY(dialogs.asked.isEmpty());
    }

    void safeNames()
    {
        // Accepted names include non-ASCII text with a space, a leading or inner dot, a word that
        // only begins with a reserved device name, and a quote and a comma.
        for (const QString &n : {QStringLiteral("Macro_0"), QStringLiteral("宏 一"),
                                 QStringLiteral(".hidden"), QStringLiteral("a.b"),
                                 QStringLiteral("console"), QStringLiteral("x'y,z")}) {
            QVERIFY2(SafeName::isSafe(n), qPrintable(n));
            MacroFiles macros(dir);
            QVERIFY(macros.createMacroIni(n, 0));
            QCOMPARE(macros.loadMacroIni(n), QStringList({"1"}));
            QVERIFY(QFile::exists(dir + "/" + n + ".bin"));
        }
    }
};

QTEST_GUILESS_MAIN(TestMacroFiles)
#include "tst_macrofiles.moc"

#pragma once
// One INI file per macro, <macroDir>/<name>.bin:
//   [config] index, total, repeat, did      [macro] 0..total-1 = "<type>,<info>"
// Each operation opens its own settings object and closes it before returning, so the file
// is complete on disk when the call ends. A name that is not a safe file name (SafeName) is
// refused: nothing is read or written and the result is false or an empty list.
#include <QString>
#include <QStringList>
#include <QVariant>

class FileDialogs;
class SettingsStore;

class MacroFiles
{
public:
    explicit MacroFiles(const QString &macroDir = QStringLiteral("./modules/macro"),
                        FileDialogs *dialogs = nullptr);

    void setDialogs(FileDialogs *d) { dialogs = d; }
    // The file of a macro; empty for an unsafe name.
    QString pathFor(const QString &name) const;

    // Writes config: index, total 0, repeat 1, did -1 (old macro entries stay, unread).
    bool createMacroIni(const QString &name, uint macroIndex) const;
    // Replaces the action list and repeat count of an existing file.
    bool saveMacroIni(const QString &name, const QStringList &macros, const QVariant &repeat) const;
    // The action entries followed by the repeat count; empty when there is no file.
    QStringList loadMacroIni(const QString &name) const;
    bool deleteMacroIni(const QString &name) const;

    // Import: copies a chosen *.mc file to the macro's file (never over an existing one).
    // True when the macro's file exists afterwards.
    bool loadMacroFile(const QString &name) const;
    // Export: copies the macro's file to a chosen place, replacing what is there.
    void saveMacroFile(const QString &name) const;

    // Profiles 1..6: every mouseMacroKey entry naming oldname names newname; then the file
    // is renamed (the profile change stays when the rename fails). False when oldname has no
    // file, when either name is unsafe, or when the rename fails.
    bool modifyMacroNameUpdateProfile(SettingsStore &store, const QString &oldname,
                                      const QString &newname) const;
    // Profiles 1..6: every button assigned to this macro gets its assignment from pD.bin.
    static void deleteMacroUpdateProfile(SettingsStore &store, const QString &macroName);

    static constexpr int kProfilesWithMacros = 6;
    static constexpr int kButtons = 16;
    // loadMacroIni reads at most this many entries whatever config/total says.
    static constexpr int kMaxEntries = 65535;

private:
    QString dir;
    FileDialogs *dialogs;
};

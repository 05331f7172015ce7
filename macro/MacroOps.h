#pragma once
// The macro, gun-data, name-list and language operations that myQQuickView offers the scene,
// with the view's slot signatures; the view forwards each slot here in one line. Holds no
// window: file dialogs come through FileDialogs and the device through the Hid_Thread given
// to the two send operations.
#include "FileDialogs.h"
#include "GunStore.h"
#include "LangStrings.h"
#include "MacroFiles.h"
#include "NameLists.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Hid_Thread;
class SettingsStore;

class MacroOps
{
public:
    // modulesDir is "./modules" in the program: macro/, gun/, i18n/ and setting/name.bin below it.
    MacroOps(SettingsStore &store, FileDialogs *dialogs,
             const QString &modulesDir = QStringLiteral("./modules"));

    bool loadMacroFile(QVariant macroFileName);
    void saveMacroFile(QVariant macroFileName);
    QStringList getLangStrings(QString typeStr, QString langCode);
    QVariant createMacroIni(QVariant name, QVariant macroIndex);
    QVariant updataNameList(QVariant type, QStringList nameList);
    QVariant modifyMacroNameUpdateProfile(QVariant oldname, QVariant newname);
    void deleteMacroUpdateProfile(QVariant macroName);
    QVariant deleteMacroIni(QVariant name);
    QVariantList getNameList(QVariant type);
    QVariant saveMacroIni(QVariant name, QStringList macros, QVariant repeat);
    QVariant mouseSendMacroData(Hid_Thread *hid, QVariantList macroData, QVariant macroIndex);
    QStringList loadMacroIni(QVariant name);
    void mouseSaveGundata(QVariant index, QVariantList src6);
    void mouseSendGundata(Hid_Thread *hid, int slot, QVariantList txy);
    void modifyGundata(QVariant modifyType, QVariantList src6);
    QVariantList getGunData(QVariant name);
    QStringList getGunDataKey();

    MacroFiles &macroFiles() { return macros; }
    GunStore &gunStore() { return guns; }

private:
    SettingsStore &store;
    MacroFiles macros;
    NameLists names;
    GunStore guns;
    LangStrings lang;
};

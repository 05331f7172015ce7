/*
 * Forwards each scene operation to the helper that owns it: macro files to MacroFiles, name lists
 * to NameLists, gun records to GunStore, language texts to LangStrings, and device sends to
 * DeviceTransfer together with flags read from the shared SettingsStore. Names and list types are
 * unwrapped from QJSValue and converted to text or unsigned numbers first. Gun values and the
 * repeat count reach their helpers as they arrive.
 */
#include "MacroOps.h"

#include "DeviceTransfer.h"
#include "VariantText.h"

#include "SettingsStore.h"

namespace {
// A value that does not convert gives an empty text, and SafeName refuses an empty name, so the
// file helpers then do nothing.
QString text(const QVariant &v)
{
    return VariantText::plain(v).toString();
}
}  // namespace

// Each helper gets its own path below modulesDir, and only MacroFiles receives the dialogs.
MacroOps::MacroOps(SettingsStore &settings, FileDialogs *dialogs, const QString &modulesDir)
    : store(settings),
      macros(modulesDir + QStringLiteral("/macro"), dialogs),
      names(modulesDir + QStringLiteral("/setting/name.bin")),
      guns(modulesDir + QStringLiteral("/gun/gunData.bin")),
      lang(modulesDir + QStringLiteral("/i18n"))
{
}

bool MacroOps::loadMacroFile(QVariant macroFileName)
{
    return macros.loadMacroFile(text(macroFileName));
}

void MacroOps::saveMacroFile(QVariant macroFileName)
{
    macros.saveMacroFile(text(macroFileName));
}

QStringList MacroOps::getLangStrings(QString typeStr, QString langCode)
{
    return lang.getLangStrings(typeStr, langCode);
}

QVariant MacroOps::createMacroIni(QVariant name, QVariant macroIndex)
{
    // An index that does not convert to an unsigned number becomes 0.
    return macros.createMacroIni(text(name), VariantText::plain(macroIndex).toUInt());
}

QVariant MacroOps::updataNameList(QVariant type, QStringList nameList)
{
    // An unknown type number still reaches NameLists, which writes nothing and reports true.
    return names.updataNameList(VariantText::plain(type).toUInt(), nameList);
}

QVariant MacroOps::modifyMacroNameUpdateProfile(QVariant oldname, QVariant newname)
{
    // The store is passed so that the profiles' mouseMacroKey entries follow the rename.
    return macros.modifyMacroNameUpdateProfile(store, text(oldname), text(newname));
}

void MacroOps::deleteMacroUpdateProfile(QVariant macroName)
{
    MacroFiles::deleteMacroUpdateProfile(store, text(macroName));
}

QVariant MacroOps::deleteMacroIni(QVariant name)
{
    return macros.deleteMacroIni(text(name));
}

QVariantList MacroOps::getNameList(QVariant type)
{
    return names.getNameList(VariantText::plain(type).toUInt());
}

QVariant MacroOps::saveMacroIni(QVariant name, QStringList macroEntries, QVariant repeat)
{
    return macros.saveMacroIni(text(name), macroEntries, repeat);
}

QVariant MacroOps::mouseSendMacroData(Hid_Thread *hid, QVariantList macroData, QVariant macroIndex)
{
    // The store's is560 flag is read at each call and passed with the data.
    return DeviceTransfer::mouseSendMacroData(store.is560(), hid, macroData, macroIndex);
}

QStringList MacroOps::loadMacroIni(QVariant name)
{
    return macros.loadMacroIni(text(name));
}

void MacroOps::mouseSaveGundata(QVariant index, QVariantList src6)
{
    guns.mouseSaveGundata(index, src6);
}

void MacroOps::mouseSendGundata(Hid_Thread *hid, int slot, QVariantList txy)
{
    DeviceTransfer::mouseSendGundata(store.isGun(), store.is560(), store.images(), hid, slot, txy);
}

void MacroOps::modifyGundata(QVariant modifyType, QVariantList src6)
{
    guns.modifyGundata(modifyType, src6);
}

QVariantList MacroOps::getGunData(QVariant name)
{
    return guns.getGunData(name);
}

QStringList MacroOps::getGunDataKey()
{
    return guns.getGunDataKey();
}

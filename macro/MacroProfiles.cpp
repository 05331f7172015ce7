// The two macro operations that keep the profile files consistent with the macro files.
#include "MacroFiles.h"

#include "SettingsStore.h"
#include "VariantText.h"

#include <QFile>
#include <QSettings>

bool MacroFiles::modifyMacroNameUpdateProfile(SettingsStore &store, const QString &oldname,
                                              const QString &newname) const
{
    const QString from = pathFor(oldname);
    const QString to = pathFor(newname);
    // Both names are checked before any profile changes, so an unsafe new name leaves every
    // profile untouched.
    if (from.isEmpty() || to.isEmpty() || !QFile::exists(from))
        return false;

    for (int p = 0; p < kProfilesWithMacros; ++p) {
        QSettings *profile = store.profile(p);
        if (!profile)
            continue;
        // Only mouseMacroKey is rewritten, because mouseKeyMatrix entries point to slot numbers
        // rather than names.
        profile->beginGroup(QStringLiteral("mouseMacroKey"));
        const QStringList slotKeys = profile->childKeys();
        for (const QString &slot : slotKeys) {
            // Entries are compared as text, so an entry that reads back as a split list matches
            // when its comma-joined text equals oldname.
            if (VariantText::toText(profile->value(slot, QString())) == oldname)
                profile->setValue(slot, newname);
        }
        profile->endGroup();
    }
    // QFile::rename does not replace an existing target.
    return QFile::rename(from, to);
}

void MacroFiles::deleteMacroUpdateProfile(SettingsStore &store, const QString &macroName)
{
    // The factory store may be null; every matching key is then removed.
    QSettings *factory = store.factory();
    for (int p = 0; p < kProfilesWithMacros; ++p) {
        QSettings *profile = store.profile(p);
        if (!profile)
            continue;
        for (int k = 0; k < kButtons; ++k) {
            const QString key = QStringLiteral("mouseKeyMatrix/") + QString::number(k);
            const QVariantList entry = VariantText::toList(profile->value(key));
            // Only entries whose first value is 4 are considered; any other button assignment
            // stays.
            if (entry.isEmpty() || VariantText::plain(entry.at(0)).toInt() != 4)
                continue;
            if (entry.size() < 3)
                continue;  // a macro assignment without its slot names no macro
            // Value 2 is the slot: an entry 4,x,3 looks up mouseMacroKey/3, and the button is
            // reset only when that slot holds macroName.
            const QString slot = QString::number(VariantText::plain(entry.at(2)).toInt());
            const QString assigned =
                VariantText::toText(profile->value(QStringLiteral("mouseMacroKey/") + slot, QString()));
            if (assigned != macroName)
                continue;
            const QVariant factoryEntry = factory ? factory->value(key) : QVariant();
            if (factoryEntry.isValid())
                profile->setValue(key, factoryEntry);
            else
                profile->remove(key);  // no factory assignment: the key reads as absent
        }
    }
}

/*
 * Works on the store's profile files and profile images. File operations check the index, swap
 * files through the store and ask the dialogs for names. Device calls are skipped when there is no
 * HID thread.
 */
#include "ProfileManager.h"

#include "FileDialogs.h"
#include "SettingsStore.h"
#include "../hid/Hid_Thread.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("myQQuickView", text);
}

bool validProfile(int profile)
{
    return profile >= 0 && profile < SettingsStore::kProfileCount;
}
} // namespace

void ProfileManager::setCurrentProfile(int profile)
{
    // The store turns an invalid index into 0 before the number is read back, so an index of -1
    // announces profile 1.
    store.setCurrentProfileIndex(profile);
    if (hid)
        hid->hid560_02H_SetCurrentProfile(uchar((store.currentProfile() + 1) & 0xFF));
}

void ProfileManager::resetProfile(int profile)
{
    // An out-of-range index does nothing.
    if (validProfile(profile))
        store.replaceProfileFile(profile, store.factoryPath());
}

void ProfileManager::copyProfile(int destprofile, int srcprofile)
{
    if (!validProfile(destprofile) || !validProfile(srcprofile) || destprofile == srcprofile)
        return;
    // The copy is taken from disk: the source's pending writes belong in it.
    store.profile(srcprofile)->sync();
    store.replaceProfileFile(destprofile, store.profilePath(srcprofile));
}

bool ProfileManager::loadProfile(int profile)
{
    if (!validProfile(profile) || !dialogs)
        return false;
    // Without a dialog object, or when the user cancels, nothing is replaced and false is
    // returned.
    const QString name = dialogs->openFileName(tr("Open File"), tr("Profile(*.pf)"));
    if (name.isEmpty())
        return false;
    store.replaceProfileFile(profile, name);
    return true;
}

void ProfileManager::saveProfile(int profile)
{
    if (!validProfile(profile) || !dialogs)
        return;
    const QString name = dialogs->saveFileName(tr("Save File"), tr("Profile(*.pf)"));
    if (name.isEmpty())
        return;
    // The profile is flushed first so that the exported copy includes its pending writes.
    store.profile(profile)->sync();
    replaceFileWithCopy(name, store.profilePath(profile));
}

void ProfileManager::mouseSetProfile(uint profileNo)
{
    // profileNo is checked against the image count before any image is touched.
    if (!hid || profileNo >= uint(SettingsStore::kImageCount))
        return;
    hid->hid560_0CH_setProfile(store.image(int(profileNo)).data(), uchar(profileNo));
}

void ProfileManager::mouseReadProfile(uint profileNo)
{
    if (!hid || profileNo >= uint(SettingsStore::kImageCount))
        return;
    // The mouse's answer is written straight into the image held by the store.
    hid->hid560_8CH_readProfile(store.image(int(profileNo)).data(), uchar(profileNo));
}

QVariant ProfileManager::mouseReadCurrentProfile()
{
    // Without a HID thread or an answer from the mouse, number stays 0.
    uchar number = 0;
    if (hid)
        hid->hid560_82H_GetCurrentProfile(number);
    return int(number);
}

#pragma once
// Everything the view needs from settings/, built in the order the view's constructor opens
// the files. The view owns one suite, forwards its slots to the parts, and hands the link
// over with setHidThread once the window has created it.
#include "DeviceSettings.h"
#include "FileDialogs.h"
#include "KeyMatrixSettings.h"
#include "PointerSettings.h"
#include "ProfileManager.h"
#include "SettingsStore.h"
#include "StoreAccess.h"

class SettingsSuite
{
public:
    explicit SettingsSuite(const QString &settingDir = QStringLiteral("./modules/setting"),
                           QWidget *dialogParent = nullptr,
                           std::unique_ptr<PointerSystem> pointerSystem = createPointerSystem())
        : store(settingDir), access(store), dialogs(dialogParent),
          profiles(store, nullptr, &dialogs), device(store), keys(store),
          pointer(std::move(pointerSystem)) {}

    void setHidThread(Hid_Thread *hid)
    {
        profiles.setHidThread(hid);
        device.setHidThread(hid);
        keys.setHidThread(hid);
    }

    SettingsStore store;
    StoreAccess access;
    QtFileDialogs dialogs;
    ProfileManager profiles;
    DeviceSettings device;
    KeyMatrixSettings keys;
    PointerSettings pointer;
};

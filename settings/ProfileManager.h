#pragma once
// The ten user profiles: which one is current, factory reset, copy, import and export of
// whole profile files, and the transfer of IC 560 profile images to and from the mouse.
#include <QVariant>

class FileDialogs;
class Hid_Thread;
class SettingsStore;

class ProfileManager
{
public:
    ProfileManager(SettingsStore &store, Hid_Thread *hid = nullptr, FileDialogs *dialogs = nullptr)
        : store(store), hid(hid), dialogs(dialogs) {}
    void setHidThread(Hid_Thread *thread) { hid = thread; }
    void setFileDialogs(FileDialogs *d) { dialogs = d; }

    // Stores the index (0 to 9; anything else falls back to 0) and announces device
    // profile number index + 1 with command 02H, whatever the family.
    void setCurrentProfile(int profile);

    void resetProfile(int profile);                    // copy of pD.bin
    void copyProfile(int destprofile, int srcprofile); // onto itself: nothing to do
    bool loadProfile(int profile);                     // import a .pf file; false when cancelled
    void saveProfile(int profile);                     // export to a chosen file

    // IC 560 profile image transfers, whatever the family. A number without an image
    // (above 4) is ignored.
    void mouseSetProfile(uint profileNo);
    void mouseReadProfile(uint profileNo);
    QVariant mouseReadCurrentProfile();                // the mouse's profile number, 0 without answer

private:
    SettingsStore &store;
    Hid_Thread *hid;
    FileDialogs *dialogs;
};

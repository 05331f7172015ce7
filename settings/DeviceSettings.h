#pragma once
// The pages' device operations: report rate, DPI stages and the current stage, lighting
// effect and colours, keyboard options. IC 553 gets its commands; IC 560 gets the bytes
// patched into its profile images and the image sent.
#include <QString>
#include <QVariant>

class Hid_Thread;
class SettingsStore;

class DeviceSettings
{
public:
    DeviceSettings(SettingsStore &store, Hid_Thread *hid = nullptr) : store(store), hid(hid) {}
    void setHidThread(Hid_Thread *thread) { hid = thread; }

    void mouseSetReportRate(uchar rate);
    void mouseSetCurrentDPI(uchar currentDPI);
    QVariant mouseGetCurrentDPI();                 // stage counted from 1; 3 without answer
    void mouseSetMaxDpi(int dpiCount);
    void mouseSetDpi(int dpiCount, const QString &sensorType, const QVariantList &dpiValueArray);
    void mouseSetRGBEffect(uchar effect, uchar option1, uchar option2);
    void mouseSetRGBColor(uchar type, const QVariantList &src24);
    void mouseSetLod(uchar rate, uchar en);
    void mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    QVariantList GetKeyboardoption();
    void openUpdateExe() {}

private:
    // Image and device profile number of the current profile; -1 when the current profile
    // has no image (indices above 3).
    int currentImage() const;
    void sendImage(int n);

    SettingsStore &store;
    Hid_Thread *hid;
};

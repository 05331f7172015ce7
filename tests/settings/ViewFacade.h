/*
 * Exposes the view's settings operations as public slots so that QML-side test code can call them,
 * each forwarding its arguments unchanged to one member of the SettingsSuite and passing any
 * result straight back. access handles key and value data and apConfig reset. profiles loads,
 * saves, resets, copies and switches profiles. device covers DPI, lighting, report rate, keyboard
 * options and the update program. keys handles the key matrix, and pointer the cursor, scroll and
 * double-click settings. The facade holds only a reference, so the suite must outlive it.
 */
#pragma once
// The settings slots of the view with their QML-facing signatures, forwarding to the
// settings components as the view does, so tests call them from JavaScript.
#include "SettingsSuite.h"

#include <QObject>

class ViewFacade : public QObject
{
    Q_OBJECT
public:
    // No QObject parent is set; the caller owns the facade.
    explicit ViewFacade(SettingsSuite &suite) : s(suite) {}

public slots:
    void resetApconfig() { s.access.resetApconfig(); }
    bool loadProfile(int profile) { return s.profiles.loadProfile(profile); }
    void saveProfile(int profile) { s.profiles.saveProfile(profile); }
    void resetProfile(int profile) { s.profiles.resetProfile(profile); }
    // The destination comes first, then the source.
    void copyProfile(int destprofile, int srcprofile) { s.profiles.copyProfile(destprofile, srcprofile); }
    QVariant getXYSensitive(QVariant index) { return s.access.getXYSensitive(index); }
    QVariant getselectGun(QVariant index) { return s.access.getselectGun(index); }
    void setXYSensitive(QVariant index, QVariant xyData) { s.access.setXYSensitive(index, xyData); }
    void setSelectGun(QVariant index, QVariant xyData) { s.access.setSelectGun(index, xyData); }
    void setCurrentProfile(int profile) { s.profiles.setCurrentProfile(profile); }
    // The four bytes go to the device in the order given.
    void mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4) { s.device.mouseSetKeyboardoption(byte1, byte2, byte3, byte4); }
    void mouseSetReportRate(uchar rate) { s.device.mouseSetReportRate(rate); }
    void mouseSetLod(uchar rate, uchar en) { s.device.mouseSetLod(rate, en); }
    void mouseSetCurrentDPI(uchar currentDPI) { s.device.mouseSetCurrentDPI(currentDPI); }
    void mouseResetKeyMatrix() { s.keys.mouseResetKeyMatrix(); }
    QVariant mouseGetCurrentDPI() { return s.device.mouseGetCurrentDPI(); }
    // Both lists and the send flag pass through unchanged.
    void mouseSetKeyMatrix(QVariantList src64, bool isSendData, QVariantList otherParam) { s.keys.mouseSetKeyMatrix(src64, isSendData, otherParam); }
    void mouseSetMaxDpi(int dpiCount) { s.device.mouseSetMaxDpi(dpiCount); }
    void mouseSetDpi(int dpiCount, QString sensorType, QVariantList dpiValueArray) { s.device.mouseSetDpi(dpiCount, sensorType, dpiValueArray); }
    void mouseSetRGBEffect(uchar effect, uchar option1, uchar option2) { s.device.mouseSetRGBEffect(effect, option1, option2); }
    void mouseSetRGBColor(uchar type, QVariantList src24) { s.device.mouseSetRGBColor(type, src24); }
    void mouseSetProfile(uint profileNo) { s.profiles.mouseSetProfile(profileNo); }
    void mouseReadProfile(uint profileNo) { s.profiles.mouseReadProfile(profileNo); }
    QVariant mouseReadCurrentProfile() { return s.profiles.mouseReadCurrentProfile(); }
    void mouseSwitchKeyMatrix(int indexNo) { s.keys.mouseSwitchKeyMatrix(indexNo); }
    QVariantList GetKeyboardoption() { return s.device.GetKeyboardoption(); }
    void mouseSetCursorSpeed(uint cursorSpeed) { s.pointer.mouseSetCursorSpeed(cursorSpeed); }
    void mouseSetVerticalScrollLines(uint lines) { s.pointer.mouseSetVerticalScrollLines(lines); }
    void mouseSetDoubleClickSpeed(uint speed) { s.pointer.mouseSetDoubleClickSpeed(speed); }
    // isRecovery is forwarded as given.
    QVariantList mouseGetKeydefine(QVariant index, bool isRecovery) { return s.keys.mouseGetKeydefine(index, isRecovery); }
    void openUpdateExe() { s.device.openUpdateExe(); }
    QVariant getData(QVariant key, bool isRecovery) { return s.access.getData(key, isRecovery); }
    QVariant getGlobalData(QVariant key) { return s.access.getGlobalData(key); }
    QVariantList getDataList(QVariant key, bool isRecovery) { return s.access.getDataList(key, isRecovery); }
    void setData(QVariant key, QVariant data) { s.access.setData(key, data); }
    void setGlobalData(QVariant key, QVariant tmpdata) { s.access.setGlobalData(key, tmpdata); }
    void setDataList(QVariant key, QVariantList datalist) { s.access.setDataList(key, datalist); }

private:
    // Not owned; points at the suite passed to the constructor.
    SettingsSuite &s;
};

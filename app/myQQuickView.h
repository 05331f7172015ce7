#pragma once
// The QML host: the scene's view inside the main window, the object the scene reaches as
// "ui_View", and the protocol layer's host (DPI reports and removal from the listener).
// Subsystems 3 and 4 add their slots here; this class stays a thin facade over them.
#include "../hid/HidHost.h"
#include "MacroOps.h"
#include "SettingsSuite.h"

#include <QQuickWidget>
#include <QString>
#include <QVariant>

#include <functional>

class Hid_Thread;

class myQQuickView : public QQuickWidget, public HidHost
{
    Q_OBJECT
public:
    // The program passes only the parent; tests point the store at a copy of the product data
    // and give their own pointer-settings backend.
    explicit myQQuickView(QWidget *parent = nullptr,
                          const QString &settingDir = QStringLiteral("./modules/setting"),
                          std::unique_ptr<PointerSystem> pointerSystem = createPointerSystem());
    ~myQQuickView() override;

    // Not owned; set by the window right after the view exists.
    Hid_Thread *hidThread = nullptr;
    void setHidThread(Hid_Thread *hid);

    // The open settings files and the operations on them; the slots below forward here.
    SettingsSuite settings;
    MacroOps macroOps;

    // HidHost. The two reports arrive on the listener thread and are queued to this
    // object's thread in the order they were raised.
    bool familyIs560() const override;
    int currentProfileIndex() const override;
    void dpiStageReported(int stage) override;
    void deviceRemoved() override;

    // Shows the DPI-switch balloon; the window installs it.
    void setDpiNotice(std::function<void(int stage)> notice) { dpiNotice = std::move(notice); }

    // Key and button capture hand their events to the scene through these (queued).
    void detectKeyboard(bool isDown, int usbCode);
    void detectMouse(bool isDown, uint buttonCode, uint x, uint y);

    // Calls a function of the scene's root item by name, each argument as a QVariant.
    // False when there is no scene or the root has no such function.
    bool callRoot(const char *function, Qt::ConnectionType type, const QVariantList &args = {});

public slots:
    void clearHidBusy();
    void initUI();
    void runUI();
    void resetApconfig() { settings.access.resetApconfig(); }
    bool loadMacroFile(QVariant macroFileName) { return macroOps.loadMacroFile(macroFileName); }
    void saveMacroFile(QVariant macroFileName) { macroOps.saveMacroFile(macroFileName); }
    bool loadProfile(int profile) { return settings.profiles.loadProfile(profile); }
    void saveProfile(int profile) { settings.profiles.saveProfile(profile); }
    void resetProfile(int profile) { settings.profiles.resetProfile(profile); }
    void copyProfile(int destprofile, int srcprofile) { settings.profiles.copyProfile(destprofile, srcprofile); }
    QStringList getLangStrings(QString typeStr, QString langCode) { return macroOps.getLangStrings(typeStr, langCode); }
    QVariant createMacroIni(QVariant name, QVariant macroIndex) { return macroOps.createMacroIni(name, macroIndex); }
    QVariant updataNameList(QVariant type, QStringList nameList) { return macroOps.updataNameList(type, nameList); }
    QVariant modifyMacroNameUpdateProfile(QVariant oldname, QVariant newname) { return macroOps.modifyMacroNameUpdateProfile(oldname, newname); }
    void deleteMacroUpdateProfile(QVariant macroName) { macroOps.deleteMacroUpdateProfile(macroName); }
    QVariant deleteMacroIni(QVariant name) { return macroOps.deleteMacroIni(name); }
    QVariantList getNameList(QVariant type) { return macroOps.getNameList(type); }
    QVariant saveMacroIni(QVariant name, QStringList macros, QVariant repeat) { return macroOps.saveMacroIni(name, macros, repeat); }
    QVariant mouseSendMacroData(QVariantList macroData, QVariant macroIndex) { return macroOps.mouseSendMacroData(hidThread, macroData, macroIndex); }
    QStringList loadMacroIni(QVariant name) { return macroOps.loadMacroIni(name); }
    void mouseSaveGundata(QVariant index, QVariantList src6) { macroOps.mouseSaveGundata(index, src6); }
    void mouseSendGundata(int slot, QVariantList txy) { macroOps.mouseSendGundata(hidThread, slot, txy); }
    void modifyGundata(QVariant modifyType, QVariantList src6) { macroOps.modifyGundata(modifyType, src6); }
    QVariantList getGunData(QVariant name) { return macroOps.getGunData(name); }
    QStringList getGunDataKey() { return macroOps.getGunDataKey(); }
    QVariant getXYSensitive(QVariant index) { return settings.access.getXYSensitive(index); }
    QVariant getselectGun(QVariant index) { return settings.access.getselectGun(index); }
    void setXYSensitive(QVariant index, QVariant xyData) { settings.access.setXYSensitive(index, xyData); }
    void setSelectGun(QVariant index, QVariant xyData) { settings.access.setSelectGun(index, xyData); }
    void setCurrentProfile(int profile) { settings.profiles.setCurrentProfile(profile); }
    void mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4) { settings.device.mouseSetKeyboardoption(byte1, byte2, byte3, byte4); }
    void mouseSetReportRate(uchar rate) { settings.device.mouseSetReportRate(rate); }
    void mouseSetLod(uchar rate, uchar en) { settings.device.mouseSetLod(rate, en); }
    void mouseSetCurrentDPI(uchar currentDPI) { settings.device.mouseSetCurrentDPI(currentDPI); }
    void mouseResetKeyMatrix() { settings.keys.mouseResetKeyMatrix(); }
    QVariant mouseGetCurrentDPI() { return settings.device.mouseGetCurrentDPI(); }
    void mouseSetKeyMatrix(QVariantList src64, bool isSendData, QVariantList otherParam) { settings.keys.mouseSetKeyMatrix(src64, isSendData, otherParam); }
    void mouseSetMaxDpi(int dpiCount) { settings.device.mouseSetMaxDpi(dpiCount); }
    void mouseSetDpi(int dpiCount, QString sensorType, QVariantList dpiValueArray) { settings.device.mouseSetDpi(dpiCount, sensorType, dpiValueArray); }
    void mouseSetRGBEffect(uchar effect, uchar option1, uchar option2) { settings.device.mouseSetRGBEffect(effect, option1, option2); }
    void mouseSetRGBColor(uchar type, QVariantList src24) { settings.device.mouseSetRGBColor(type, src24); }
    void mouseSetProfile(uint profileNo) { settings.profiles.mouseSetProfile(profileNo); }
    void mouseReadProfile(uint profileNo) { settings.profiles.mouseReadProfile(profileNo); }
    QVariant mouseReadCurrentProfile() { return settings.profiles.mouseReadCurrentProfile(); }
    void mouseSwitchKeyMatrix(int indexNo) { settings.keys.mouseSwitchKeyMatrix(indexNo); }
    QVariantList GetKeyboardoption() { return settings.device.GetKeyboardoption(); }
    void mouseSetCursorSpeed(uint cursorSpeed) { settings.pointer.mouseSetCursorSpeed(cursorSpeed); }
    void mouseSetVerticalScrollLines(uint lines) { settings.pointer.mouseSetVerticalScrollLines(lines); }
    void mouseSetDoubleClickSpeed(uint speed) { settings.pointer.mouseSetDoubleClickSpeed(speed); }
    QVariantList mouseGetKeydefine(QVariant index, bool isRecovery) { return settings.keys.mouseGetKeydefine(index, isRecovery); }
    void openUpdateExe() { settings.device.openUpdateExe(); }
    QVariant getData(QVariant key, bool isRecovery) { return settings.access.getData(key, isRecovery); }
    QVariant getGlobalData(QVariant key) { return settings.access.getGlobalData(key); }
    QVariantList getDataList(QVariant key, bool isRecovery) { return settings.access.getDataList(key, isRecovery); }
    void setData(QVariant key, QVariant data) { settings.access.setData(key, data); }
    void setGlobalData(QVariant key, QVariant tmpdata) { settings.access.setGlobalData(key, tmpdata); }
    void setDataList(QVariant key, QVariantList datalist) { settings.access.setDataList(key, datalist); }
    void setBusy(int busyTime);
    void setCurrentDPI(int dpiValue);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    std::function<void(int)> dpiNotice;
};

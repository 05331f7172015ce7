#pragma once
#include "DeviceInfo.h"
#include "HidBackend.h"

#include <QFuture>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <initializer_list>
#include <cstdint>

class HidHost;
class Pacer;
struct CommandDesc;

// The device link: command frames, the two exchange procedures, link scrambling and the
// notification listener. Commands run synchronously on the calling (GUI) thread; the
// QThread base is never started.
class Hid_Thread : public QThread
{
    Q_OBJECT
public:
    // Neither backend nor pacer is owned; null means hidapi and real sleeps.
    explicit Hid_Thread(HidBackend *backend = nullptr, Pacer *pacer = nullptr, QObject *parent = nullptr);
    ~Hid_Thread() override;

    void setHost(HidHost *host) { owner = host; }
    HidHost *host() const { return owner; }
    HidBackend *backend() const { return hidBackend; }
    Pacer *pacer() const { return timePacer; }

    // The device table is shared with the listener thread: always copied under the lock.
    void setDeviceTable(const DeviceTable &table);
    DeviceTable deviceTable() const;
    int selectedIndex() const { return deviceIndex; }

    Q_INVOKABLE uchar hidCS(uchar *cmd);
    Q_INVOKABLE bool chkDeviceIsEnCode(int index);
    Q_INVOKABLE void USBDataEncryption(uchar FIFOBuf[], uchar SecrecyCode[]);
    Q_INVOKABLE void USBDataDecipher(uchar FIFOBuf[], uchar SecrecyCode[]);

    Q_INVOKABLE void hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    Q_INVOKABLE void hid553_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    Q_INVOKABLE void hid560_81H_GetKeyboardoption(uchar &byte1, uchar &byte2);
    Q_INVOKABLE void hid560_82H_GetCurrentProfile(uchar &byte1);
    Q_INVOKABLE void hid560_84H_GetCurrentDPI(uchar &byte1, uchar &byte2);
    Q_INVOKABLE void hid553_8BH_GetCurrentDPI(uchar &byte1);
    Q_INVOKABLE void hid553_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    Q_INVOKABLE void hid553_04H_SetGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    Q_INVOKABLE void hid560_01H_SetKeyboardoption(uchar byte1, uchar byte2);
    Q_INVOKABLE void hid553_01H_SetReportRate(uchar rate);
    Q_INVOKABLE void hid560_03H_SetReportRate(uchar rate);
    Q_INVOKABLE void hid560_04H_SetCurrentDPI(uchar stage);
    Q_INVOKABLE void hid553_0BH_SetCurrentDPI(uchar stage);
    Q_INVOKABLE void hid553_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne);
    Q_INVOKABLE void hid560_0DH_SetKeyMatrix(uchar *src64, uchar indexAddOne);
    Q_INVOKABLE void hid560_0CH_setProfile(uchar *src128, uchar profileData);
    Q_INVOKABLE void hid560_8CH_readProfile(uchar *src128, uchar profileNo);
    Q_INVOKABLE void hid560_02H_SetCurrentProfile(uchar profile);
    Q_INVOKABLE void hid553_13H_SetMacroKey(uchar macroId, uchar *src128);
    Q_INVOKABLE void hid560_0FH_SetMacroKey(uchar macroId, uchar *src128);
    Q_INVOKABLE void hid553_11H_SetDPISet(uchar dpiStage, uchar *src8);
    Q_INVOKABLE void hid553_02H_SetCurrentKeyMatrix(uchar currentKeyMatrix);
    Q_INVOKABLE void hid553_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2);
    Q_INVOKABLE void hid553_0CH_SetFixLEDColor(uchar *src3);
    Q_INVOKABLE void hid553_10H_SetLED8StageColor(uchar type, uchar *src24);

    // Link primitives.
    bool waitLinkFree();
    bool sendCommand(int dataLen, bool settle);
    bool queryCommand(int dataLen);
    HidHandle openCommandInterface(int index);
    void settleWait();
    void clearLinkBusy() { linkFree = 1; }
    bool isLinkFree() const { return linkFree == 1; }

    // Notification listener.
    void startListening(unsigned index);
    void stopListening();
    bool isListening() const { return listening.load() == 1; }
    void waitForListener();

    // Data-phase reads give up after this long (a device that never answers must not
    // freeze the GUI thread).
    static constexpr int kDataReadTimeoutMs = 1000;
    static constexpr int kNotifyReadTimeoutMs = 500;

    uchar txFrame[9] = {};
    uchar rxFrame[9] = {};
    uchar bulkBuf[128] = {};
    // Bytes 1..6 hold the selected entry's six-character code; 0 and 7 stay unused.
    uchar secrecyCode[8] = {};

private:
    struct ExchangeCall {
        std::initializer_list<uchar> params;
        const uchar *data = nullptr;   // staged in bulkBuf before the exchange
        int dataLen = 0;
        std::initializer_list<uchar *> outputs;  // answer bytes 2, 3, ... (in/out)
        uchar *readBack = nullptr;     // receives bulkBuf after a data-phase read
    };
    // The five steps shared by every hid553_/hid560_ method; false when the command was
    // dropped (busy link) or its exchange failed.
    bool exchange(const CommandDesc &d, const ExchangeCall &call);
    bool lastExchangeOk = false;
    void listenLoop(unsigned index);
    HidHandle openNotifyInterface(int index);
    HidHandle openInterface(int index, QString DeviceInfo::*path, HidHandle &slot);
    void clearPath(int index, QString DeviceInfo::*path);
    void closeCommandHandle();
    bool sendFrame();
    bool finishExchange(bool ok);
    static int chunkSize(int dataLen, int reportLength);
    bool entryEncoded();
    int entryReportLength();

    HidHost *owner = nullptr;
    HidBackend *hidBackend = nullptr;
    Pacer *timePacer = nullptr;
    HidBackend *ownedBackend = nullptr;
    Pacer *ownedPacer = nullptr;

    mutable QMutex tableMutex;
    DeviceTable devices;
    int deviceIndex = 1;
    HidHandle cmdHandle = nullptr;
    HidHandle notifyHandle = nullptr;
    std::atomic<uint8_t> linkFree{1};
    std::atomic<uint8_t> listening{0};
    QFuture<void> listenFuture;
};

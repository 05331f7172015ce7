#include "Hid_Thread.h"

#include "HidCommands.h"
#include "HidHost.h"
#include "LinkCipher.h"
#include "Pacer.h"

#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
constexpr int kPollMs = 8;
constexpr int kPolls = 255;
constexpr int kSettleHalfMs = 64;
constexpr int kChunkGapMs = 120;
}

Hid_Thread::Hid_Thread(HidBackend *backend, Pacer *pacer, QObject *parent)
    : QThread(parent), hidBackend(backend), timePacer(pacer)
{
    if (!hidBackend)
        hidBackend = ownedBackend = new HidapiBackend;
    if (!timePacer)
        timePacer = ownedPacer = new RealPacer;
}

Hid_Thread::~Hid_Thread()
{
    stopListening();
    waitForListener();
    closeCommandHandle();
    delete ownedBackend;
    delete ownedPacer;
}

void Hid_Thread::setDeviceTable(const DeviceTable &table)
{
    QMutexLocker lock(&tableMutex);
    devices = table;
}

DeviceTable Hid_Thread::deviceTable() const
{
    QMutexLocker lock(&tableMutex);
    return devices;
}

void Hid_Thread::clearPath(int index, QString DeviceInfo::*path)
{
    QMutexLocker lock(&tableMutex);
    if (index >= 0 && index < devices.size())
        (devices[index].*path).clear();
}

bool Hid_Thread::entryEncoded()
{
    QMutexLocker lock(&tableMutex);
    return deviceIndex >= 0 && deviceIndex < devices.size() && devices[deviceIndex].isEncode;
}

int Hid_Thread::entryReportLength()
{
    QMutexLocker lock(&tableMutex);
    if (deviceIndex >= 0 && deviceIndex < devices.size())
        return devices[deviceIndex].reportLength;
    return 32;
}

uchar Hid_Thread::hidCS(uchar *cmd)
{
    uchar sum = 0;
    for (int i = 0; i < 7; ++i)
        sum = static_cast<uchar>(sum + cmd[i]);
    return static_cast<uchar>(~sum);
}

void Hid_Thread::USBDataEncryption(uchar FIFOBuf[], uchar SecrecyCode[]) { linkcipher::encrypt(FIFOBuf, SecrecyCode); }

void Hid_Thread::USBDataDecipher(uchar FIFOBuf[], uchar SecrecyCode[]) { linkcipher::decipher(FIFOBuf, SecrecyCode); }

bool Hid_Thread::chkDeviceIsEnCode(int index)
{
    deviceIndex = index;
    // Seeded with whole seconds: two checks within one second draw the same challenge.
    QRandomGenerator gen(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    uchar challenge[4];
    for (uchar &c : challenge)
        c = static_cast<uchar>(gen.generate() & 0xFF);

    QByteArray code;
    {
        QMutexLocker lock(&tableMutex);
        if (index >= 0 && index < devices.size())
            code = devices[index].sCode.toLatin1();
    }
    linkcipher::loadCode(secrecyCode, code.constData(), code.size());

    uchar echo[4] = {challenge[0], challenge[1], challenge[2], challenge[3]};
    hid553_00H_GetSecrecyCode(echo[0], echo[1], echo[2], echo[3]);
    // A failed exchange yields zeros, which would pass against an all-zero challenge.
    return lastExchangeOk && std::equal(echo, echo + 4, challenge);
}

bool Hid_Thread::waitLinkFree()
{
    int countdown = kPolls;
    for (;;) {
        uint8_t expected = 1;
        if (linkFree.compare_exchange_strong(expected, 0))
            return true;
        timePacer->sleepMs(kPollMs);
        timePacer->processEvents();
        if (--countdown == 0)
            return false;
    }
}

// Opens one of the entry's two interfaces into its handle slot, closing what the slot held.
// A path that no longer opens is cleared: the device counts as gone until discovery finds it.
HidHandle Hid_Thread::openInterface(int index, QString DeviceInfo::*path, HidHandle &slot)
{
    QString p;
    {
        QMutexLocker lock(&tableMutex);
        if (index < 0 || index >= devices.size())
            return nullptr;
        p = devices[index].*path;
    }
    if (p.isEmpty())
        return nullptr;
    if (slot) {
        hidBackend->close(slot);
        slot = nullptr;
    }
    HidHandle h = hidBackend->open(p.toLatin1().toStdString());
    if (!h) {
        clearPath(index, path);
        return nullptr;
    }
    hidBackend->setNonblocking(h, 0);
    slot = h;
    return h;
}

HidHandle Hid_Thread::openCommandInterface(int index) { return openInterface(index, &DeviceInfo::commandPath, cmdHandle); }

void Hid_Thread::closeCommandHandle()
{
    if (cmdHandle) {
        hidBackend->close(cmdHandle);
        cmdHandle = nullptr;
    }
}

void Hid_Thread::settleWait()
{
    timePacer->sleepMs(kSettleHalfMs);
    timePacer->sleepMs(kSettleHalfMs);
}

// Both procedures start alike: test for the device, scramble the frame when the entry asks
// for it (the checksum was taken over the clear bytes), and send it as feature report 0.
bool Hid_Thread::sendFrame()
{
    if (!openCommandInterface(deviceIndex))
        return false;
    if (entryEncoded())
        linkcipher::encrypt(txFrame + 1, secrecyCode);
    HidHandle h = openCommandInterface(deviceIndex);
    return h && hidBackend->sendFeatureReport(h, txFrame, sizeof txFrame) >= 0;
}

bool Hid_Thread::finishExchange(bool ok)
{
    closeCommandHandle();
    linkFree = 1;
    return ok;
}

int Hid_Thread::chunkSize(int dataLen, int reportLength)
{
    return dataLen < reportLength ? dataLen : reportLength;
}

bool Hid_Thread::sendCommand(int dataLen, bool settle)
{
    timePacer->processEvents();
    if (!sendFrame())
        return finishExchange(false);
    if (settle)
        settleWait();
    if (dataLen <= 0)
        return finishExchange(true);

    const int reportLength = entryReportLength();
    dataLen = std::min<int>(dataLen, sizeof bulkBuf);
    if (reportLength < 1)
        return finishExchange(false);
    const int chunk = chunkSize(dataLen, reportLength);
    std::vector<uint8_t> report(static_cast<size_t>(reportLength) + 1, 0);
    for (int offset = 0; offset < dataLen; offset += chunk) {
        const int n = std::min(chunk, dataLen - offset);
        report[0] = 0x00;
        std::memcpy(report.data() + 1, bulkBuf + offset, static_cast<size_t>(n));
        // A short last chunk (report length not dividing the block) leaves no stale bytes.
        std::fill(report.begin() + 1 + n, report.end(), 0);
        HidHandle h = openCommandInterface(deviceIndex);
        if (!h || hidBackend->write(h, report.data(), report.size()) < 0)
            return finishExchange(false);
        timePacer->sleepMs(kChunkGapMs);
    }
    if (settle)
        settleWait();
    return finishExchange(true);
}

bool Hid_Thread::queryCommand(int dataLen)
{
    if (!sendFrame())
        return finishExchange(false);
    HidHandle h = openCommandInterface(deviceIndex);
    if (!h || hidBackend->getFeatureReport(h, rxFrame, sizeof rxFrame) < 0)
        return finishExchange(false);
    if (dataLen <= 0) {
        finishExchange(true);
        if (entryEncoded())
            linkcipher::decipher(rxFrame + 1, secrecyCode);
        return true;
    }

    const int reportLength = entryReportLength();
    dataLen = std::min<int>(dataLen, sizeof bulkBuf);
    if (reportLength < 1)
        return finishExchange(false);
    const int chunk = chunkSize(dataLen, reportLength);
    std::vector<uint8_t> report(static_cast<size_t>(reportLength) + 1);
    for (int offset = 0; offset < dataLen; offset += chunk) {
        const int n = std::min(chunk, dataLen - offset);
        std::fill(report.begin(), report.end(), 0);
        h = openCommandInterface(deviceIndex);
        // Bounded: a device that never sends its input reports must not hold the GUI thread.
        if (!h || hidBackend->readTimeout(h, report.data(), report.size(), kDataReadTimeoutMs) <= 0)
            return finishExchange(false);
        // hidapi strips the zero report ID of an unnumbered input report: data starts at 0.
        std::memcpy(bulkBuf + offset, report.data(), static_cast<size_t>(n));
    }
    return finishExchange(true);
}

bool Hid_Thread::exchange(const CommandDesc &d, const ExchangeCall &call)
{
    lastExchangeOk = false;
    if (!waitLinkFree()) {
        qDebug("%s", d.failText);
        return false;
    }

    uchar frame[9] = {};
    frame[1] = d.code;
    int pos = d.paramAt;
    if (d.profileAt2)
        frame[2] = static_cast<uchar>((owner ? owner->currentProfileIndex() : 0) + 1);
    for (uchar p : call.params)
        if (pos <= 7)
            frame[pos++] = p;
    const int dataLen = d.dataLen >= 0 ? d.dataLen : call.dataLen;
    if (d.lenAt)
        frame[d.lenAt] = static_cast<uchar>(dataLen);
    if (d.constAt)
        frame[d.constAt] = d.constVal;
    frame[8] = hidCS(frame + 1);
    std::memcpy(txFrame, frame, sizeof frame);

    if (call.data && dataLen > 0)
        std::memcpy(bulkBuf, call.data, static_cast<size_t>(std::min<int>(dataLen, sizeof bulkBuf)));

    bool ok;
    if (d.query) {
        // The answer starts as the outputs' current values: a failed exchange leaves them.
        std::memset(rxFrame, 0, sizeof rxFrame);
        if (!d.zeroPreset) {
            int i = 2;
            for (uchar *out : call.outputs)
                rxFrame[i++] = *out;
        }
        ok = queryCommand(d.dataLen);
        int i = 2;
        for (uchar *out : call.outputs)
            *out = rxFrame[i++];
        if (call.readBack)
            std::memcpy(call.readBack, bulkBuf, static_cast<size_t>(std::min<int>(dataLen, sizeof bulkBuf)));
    } else {
        ok = sendCommand(dataLen, d.settle);
    }
    if (d.pauseAfterMs > 0)
        timePacer->sleepMs(d.pauseAfterMs);
    lastExchangeOk = ok;
    return ok;
}

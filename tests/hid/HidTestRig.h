/*
 * Shared fixtures for the HID tests. FakeHost answers the family and profile-index queries from
 * plain fields, and records each reported DPI stage and each removal. spec553 and spec560 build
 * the two mouse families. HidRig attaches a Hid_Thread to one virtual mouse through VirtualLink.
 * It sets the host's family flag before attach, so the handshake runs against it, and it stops and
 * joins the listener before its members are destroyed. bytes and hex build expected frames and
 * print frames in failure messages.
 */
#pragma once
// A Hid_Thread wired to one virtual mouse, with waits recorded instead of slept.
#include "DeviceInfo.h"
#include "HidHost.h"
#include "Hid_Thread.h"
#include "Pacer.h"
#include "VirtualLink.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <memory>
#include <vector>

class FakeHost : public HidHost {
public:
    bool is560 = false;
    int profileIndex = 0;
    bool familyIs560() const override { return is560; }
    int currentProfileIndex() const override { return profileIndex; }
    void dpiStageReported(int stage) override
    {
        // The listener may call this from its own thread while the test reads stages(), so both
        // sides take the mutex, and stages() hands back a copy.
        QMutexLocker lock(&mtx);
        stagesSeen.push_back(stage);
    }
    void deviceRemoved() override { removed++; }
    std::vector<int> stages() const
    {
        QMutexLocker lock(&mtx);
        return stagesSeen;
    }
    std::atomic<int> removed{0};

private:
    mutable QMutex mtx;
    std::vector<int> stagesSeen;
};

inline VirtualMouseSpec spec553(int reportLength = 32, bool isEncode = false)
{
    VirtualMouseSpec s;
    s.reportLength = reportLength;
    s.isEncode = isEncode;
    return s;
}

inline VirtualMouseSpec spec560(int reportLength = 64, bool isEncode = false)
{
    VirtualMouseSpec s;
    s.pid = 0xa1f0;
    s.family = MouseFamily::IC560;
    s.reportLength = reportLength;
    s.isEncode = isEncode;
    s.sCode = "731942";
    return s;
}

inline DeviceInfo entryFor(VirtualBackend &backend, const VirtualMouseSpec &s) { return backend.deviceEntry(s); }

struct HidRig : VirtualLink {
    explicit HidRig(const VirtualMouseSpec &s, bool handshake = true)
    {
        host.is560 = s.family == MouseFamily::IC560;
        attach(s, &host, handshake);
        handshakeOk = connected;
    }
    ~HidRig()
    {
        // The listener reports to the host, which goes before the link does.
        hid->stopListening();
        hid->waitForListener();
    }
    std::vector<uint8_t> lastFrame() const
    {
        auto frames = mouse->commandFrames();
        return frames.empty() ? std::vector<uint8_t>{} : frames.back();
    }

    FakeHost host;
    bool handshakeOk = false;
};

// Each int keeps only its low 8 bits, so 0x1FF becomes 0xFF.
inline std::vector<uint8_t> bytes(std::initializer_list<int> list)
{
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back(static_cast<uint8_t>(b));
    return v;
}

inline QByteArray hex(const std::vector<uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), static_cast<int>(v.size())).toHex(' ');
}

#pragma once
// A Hid_Thread talking to one virtual mouse, waits recorded instead of slept.
#include "HidHost.h"
#include "Hid_Thread.h"
#include "Pacer.h"
#include "VirtualBackend.h"

#include <memory>

class RigHost : public HidHost
{
public:
    bool is560 = false;
    bool familyIs560() const override { return is560; }
    int currentProfileIndex() const override { return 0; }
    void dpiStageReported(int) override {}
    void deviceRemoved() override {}
};

struct MouseRig {
    explicit MouseRig(MouseFamily family)
    {
        VirtualMouseSpec desc;
        desc.family = family;
        if (family == MouseFamily::IC560) {
            desc.pid = 0xa1f0;
            desc.reportLength = 64;
        }
        mouse = backend.addMouse(desc);
        host.is560 = family == MouseFamily::IC560;
        hid = std::make_unique<Hid_Thread>(&backend, &pacer);
        hid->setHost(&host);

        const DeviceInfo d = backend.deviceEntry(desc);
        hid->setDeviceTable({d});
        connected = hid->chkDeviceIsEnCode(0);
        mouse->clearRecords();
    }

    // Command codes of the feature frames the mouse received, in order.
    std::vector<uint8_t> codes() const
    {
        std::vector<uint8_t> out;
        for (const auto &f : mouse->commandFrames())
            out.push_back(f.size() > 1 ? f[1] : 0);
        return out;
    }

    VirtualBackend backend;
    RecordingPacer pacer;
    RigHost host;
    VirtualMouse *mouse = nullptr;
    std::unique_ptr<Hid_Thread> hid;
    bool connected = false;
};

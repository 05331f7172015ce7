#pragma once
// A Hid_Thread wired to one virtual mouse, its waits recorded instead of slept: the common
// ground of every test rig that talks to the mouse.
#include "../hid/HidHost.h"
#include "../hid/Hid_Thread.h"
#include "../hid/Pacer.h"
#include "VirtualBackend.h"

#include <memory>
#include <vector>

struct VirtualLink {
    // Plugs in the mouse and selects it; with handshake, runs the device check and then
    // forgets its frames and waits so a test sees only its own.
    void attach(const VirtualMouseSpec &desc, HidHost *host, bool handshake = true)
    {
        mouse = backend.addMouse(desc);
        hid = std::make_unique<Hid_Thread>(&backend, &pacer);
        hid->setHost(host);
        hid->setDeviceTable({backend.deviceEntry(desc)});
        if (handshake)
            connected = hid->chkDeviceIsEnCode(0);
        mouse->clearRecords();
        pacer.clear();
    }

    // Command codes (frame byte 1) of the frames the mouse received, in order.
    std::vector<int> codes() const
    {
        std::vector<int> out;
        for (const auto &f : mouse->commandFrames())
            out.push_back(f.size() > 1 ? f[1] : -1);
        return out;
    }

    VirtualBackend backend;
    RecordingPacer pacer;
    VirtualMouse *mouse = nullptr;
    std::unique_ptr<Hid_Thread> hid;
    bool connected = false;
};

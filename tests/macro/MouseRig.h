#pragma once
// A Hid_Thread talking to one virtual mouse, waits recorded instead of slept.
#include "VirtualLink.h"

class RigHost : public HidHost
{
public:
    bool is560 = false;
    bool familyIs560() const override { return is560; }
    int currentProfileIndex() const override { return 0; }
    void dpiStageReported(int) override {}
    void deviceRemoved() override {}
};

struct MouseRig : VirtualLink {
    explicit MouseRig(MouseFamily family)
    {
        VirtualMouseSpec desc;
        desc.family = family;
        if (family == MouseFamily::IC560) {
            desc.pid = 0xa1f0;
            desc.reportLength = 64;
        }
        host.is560 = family == MouseFamily::IC560;
        attach(desc, &host);
    }

    RigHost host;
};

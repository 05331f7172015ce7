// Full 128-byte exchanges against the virtual mouse with real sleeps. The protocol's own
// waits (settle, per-report gaps) are the floor; the ratio shows what the link adds on top.
#include "DeviceInfo.h"
#include "Hid_Thread.h"
#include "Pacer.h"
#include "VirtualBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
// Sleeps for real and adds up what the protocol asked for.
class MeasuringPacer : public RealPacer {
public:
    void sleepMs(int ms) override
    {
        requested += ms;
        RealPacer::sleepMs(ms);
    }
    long long requested = 0;
};

void run(const char *label, VirtualMouseSpec desc, int rounds)
{
    VirtualBackend backend;
    backend.addMouse(desc);
    MeasuringPacer pacer;
    Hid_Thread hid(&backend, &pacer);
    hid.setDeviceTable({backend.deviceEntry(desc)});
    hid.chkDeviceIsEnCode(0);
    pacer.requested = 0;

    unsigned char block[128];
    for (int i = 0; i < 128; ++i)
        block[i] = static_cast<unsigned char>(i);
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rounds; ++r) {
        if (desc.family == MouseFamily::IC560) {
            hid.hid560_0CH_setProfile(block, 1);
            hid.hid560_8CH_readProfile(block, 1);
        } else {
            hid.hid553_13H_SetMacroKey(1, block);
        }
    }
    const double wall = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("%-34s %3d rounds  wall %8.1f ms  protocol waits %6lld ms  ratio %.4f\n", label, rounds, wall,
                pacer.requested, wall / static_cast<double>(pacer.requested));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;

    VirtualMouseSpec s553;
    run("IC 553 13H, 32-byte reports", s553, rounds);

    VirtualMouseSpec s560;
    s560.family = MouseFamily::IC560;
    s560.reportLength = 64;
    s560.isEncode = true;
    s560.sCode = "731942";
    run("IC 560 0CH+8CH, 64-byte, scrambled", s560, rounds);
    return 0;
}

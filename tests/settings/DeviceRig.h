#pragma once
// A settings store on a temporary product copy, wired to one virtual mouse through a real
// Hid_Thread whose waits are recorded instead of slept.
#include "SettingsFixture.h"

#include "DeviceInfo.h"
#include "HidHost.h"
#include "Hid_Thread.h"
#include "Pacer.h"
#include "SettingsStore.h"
#include "VirtualLink.h"

#include <QByteArray>

#include <memory>
#include <vector>

// The view's side of the link as far as commands need it: family and current profile.
class StoreHost : public HidHost
{
public:
    explicit StoreHost(SettingsStore &s) : store(s) {}
    bool familyIs560() const override { return store.is560(); }
    int currentProfileIndex() const override { return store.currentProfile(); }
    void dpiStageReported(int) override {}
    void deviceRemoved() override {}

private:
    SettingsStore &store;
};

inline VirtualMouseSpec productMouse(bool is560)
{
    VirtualMouseSpec s;
    if (is560) {
        s.pid = 0xa1f0;
        s.family = MouseFamily::IC560;
        s.reportLength = 64;
        s.isEncode = true;
        s.sCode = "731942";
    }
    return s;
}

inline ProductFlags flagsFor(bool is560, bool colorful = false, bool gun = false, bool v55328 = false)
{
    return {is560 ? QStringLiteral("560") : QStringLiteral("553"), colorful, gun, v55328};
}

struct DeviceRig : VirtualLink {
    explicit DeviceRig(const ProductFlags &flags)
        : fixture(flags.icType == QLatin1String("560") ? QStringLiteral("560") : QStringLiteral("553"), flags),
          store(fixture.dir()), host(store)
    {
        attach(productMouse(store.is560()), &host);
    }

    // Frames with the given code.
    std::vector<std::vector<uint8_t>> frames(int code) const
    {
        std::vector<std::vector<uint8_t>> out;
        for (const auto &f : mouse->commandFrames())
            if (f.at(1) == code)
                out.push_back(f);
        return out;
    }

    SettingsFixture fixture;
    SettingsStore store;
    StoreHost host;
};

template <size_t N>
inline std::vector<uint8_t> vec(const std::array<uint8_t, N> &a, size_t from = 0, size_t count = N)
{
    return std::vector<uint8_t>(a.begin() + from, a.begin() + from + count);
}

inline std::vector<uint8_t> bytes(std::initializer_list<int> list)
{
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back(uint8_t(b));
    return v;
}

inline QByteArray hex(const std::vector<uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), int(v.size())).toHex(' ');
}

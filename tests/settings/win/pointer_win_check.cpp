// Windows pointer settings through the real SystemParametersInfoW: each value set is read
// back from the system. Built with MinGW and run under wine by the test stage. The pointer
// speed is not read back: wine accepts it but always reports 0.
#include "PointerSystem.h"
#include "PointerValues.h"

#include <windows.h>

#include <cstdio>

namespace {
int failures = 0;

void expect(bool ok, const char *what, unsigned got, unsigned want)
{
    std::printf("%s %s: got %u, want %u\n", ok ? "PASS" : "FAIL", what, got, want);
    if (!ok)
        ++failures;
}
} // namespace

int main()
{
    auto system = createPointerSystem();

    for (unsigned index : {0u, 5u, 10u}) {
        const unsigned ms = pointervalues::doubleClickMs(index);
        const bool ok = system->setDoubleClickTime(ms);
        expect(ok && GetDoubleClickTime() == ms, "double-click time", GetDoubleClickTime(), ms);
    }
    for (unsigned lines : {3u, 1000u, 1u}) {
        const bool ok = system->setWheelScrollLines(lines);
        UINT got = 0;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &got, 0);
        expect(ok && got == lines, "wheel scroll lines", got, lines);
    }
    const bool speedOk = system->setPointerSpeed(pointervalues::cursorSpeed(10));
    expect(speedOk, "pointer speed accepted", speedOk, 1);
    return failures == 0 ? 0 : 1;
}

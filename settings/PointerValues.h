#pragma once
// The system settings page passes small indices; these are the values the desktop gets.
// Qt-free: the Windows build uses it too. Arithmetic on 32-bit unsigned values.
#include <cstdint>

namespace pointervalues {

// Pointer speed 1 (slowest) to 20 (fastest) from the speed index 0 to 10.
constexpr uint32_t cursorSpeed(uint32_t index)
{
    return 2u * index == 0 ? 1u : 2u * index;
}

// Double-click time in milliseconds: 900 for index 0 down to 200 for index 10.
constexpr uint32_t doubleClickMs(uint32_t index)
{
    return 900u - 70u * index;
}

// GNOME's pointer speed runs from -1.0 to 1.0: 1 maps to -1.0, 20 to 1.0, linearly.
constexpr double gnomeSpeed(uint32_t speed)
{
    const double s = speed < 1u ? 1.0 : (speed > 20u ? 20.0 : double(speed));
    return -1.0 + (s - 1.0) * 2.0 / 19.0;
}

static_assert(cursorSpeed(0) == 1 && cursorSpeed(10) == 20);
static_assert(doubleClickMs(0) == 900 && doubleClickMs(10) == 200);

} // namespace pointervalues

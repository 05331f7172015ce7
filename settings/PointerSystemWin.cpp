// Windows pointer settings; built only for Windows, without Qt.
#include "PointerSystem.h"

#include <windows.h>

namespace {
constexpr UINT kPersistAndBroadcast = SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE;
static_assert(kPersistAndBroadcast == 3);
} // namespace

bool WindowsPointerSystem::setPointerSpeed(uint32_t speed)
{
    // SPI_SETMOUSESPEED takes the speed itself in the pointer parameter.
    return SystemParametersInfoW(SPI_SETMOUSESPEED, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(speed)),
                                 kPersistAndBroadcast) != 0;
}

bool WindowsPointerSystem::setDoubleClickTime(uint32_t ms)
{
    return SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, ms, nullptr, kPersistAndBroadcast) != 0;
}

bool WindowsPointerSystem::setWheelScrollLines(uint32_t lines)
{
    return SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, kPersistAndBroadcast) != 0;
}

std::unique_ptr<PointerSystem> createPointerSystem()
{
    return std::make_unique<WindowsPointerSystem>();
}

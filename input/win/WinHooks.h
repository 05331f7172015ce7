#pragma once
// Windows side of the capture: the low-level hook procedures and the
// WM_COPYDATA filter. Qt-free, built only for Windows.

#include <cstdint>

namespace korva::input::win {

// For a native event filter: msg is a MSG*. True (with *result 1) when the
// message was a WM_COPYDATA handled by the active InputHook.
bool filterCopyDataMessage(const void *msg, std::intptr_t *result);

} // namespace korva::input::win

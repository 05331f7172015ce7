#pragma once
// Linux key code (X keycode - 8, the evdev KEY_* number) to the PC scan code
// and extended flag that the keyboard procedure expects from a Windows
// low-level hook. Qt-free.

#include <array>
#include <cstdint>

namespace korva::input {

struct ScanCode {
    std::uint8_t scan = 0;      // 0: the key has no scan code here and is not reported
    std::uint8_t extended = 0;  // LLKHF_EXTENDED
};

inline constexpr std::uint32_t kXKeycodeOffset = 8;

inline constexpr std::array<ScanCode, 256> kEvdevToScan = [] {
    std::array<ScanCode, 256> t{};
    // KEY_ESC (1) to KEY_KPDOT (83) carry their set-1 scan code as their number.
    for (std::uint8_t code = 1; code <= 83; ++code)
        t[code] = {code, 0};
    t[54] = {0x36, 1};  // right Shift: the maps only know it with the extended flag
    t[69] = {0x45, 1};  // Num Lock is 45 extended; plain 45 is Pause
    t[86] = {0x56, 0};  // KEY_102ND
    t[87] = {0x57, 0};  // F11
    t[88] = {0x58, 0};  // F12
    t[96] = {0x1C, 1};  // keypad Enter
    t[97] = {0x1D, 1};  // right Ctrl
    t[98] = {0x35, 1};  // keypad slash
    t[99] = {0x37, 1};  // Print, arriving as KEY_SYSRQ
    t[100] = {0x38, 1}; // right Alt
    t[102] = {0x47, 1}; // Home
    t[103] = {0x48, 1}; // Up
    t[104] = {0x49, 1}; // Page Up
    t[105] = {0x4B, 1}; // Left
    t[106] = {0x4D, 1}; // Right
    t[107] = {0x4F, 1}; // End
    t[108] = {0x50, 1}; // Down
    t[109] = {0x51, 1}; // Page Down
    t[110] = {0x52, 1}; // Insert
    t[111] = {0x53, 1}; // Delete
    t[119] = {0x45, 0}; // Pause (Ctrl+Pause arrives as the same key code)
    t[125] = {0x5B, 1}; // left Super
    t[126] = {0x5C, 1}; // right Super
    t[127] = {0x5D, 1}; // Menu, arriving as KEY_COMPOSE
    // F13 to F24 (KEY_F13 = 183): set-1 scan codes 64 to 6E, then 76.
    for (std::uint8_t i = 0; i < 11; ++i)
        t[183 + i] = {std::uint8_t(0x64 + i), 0};
    t[194] = {0x76, 0};
    return t;
}();
static_assert(kEvdevToScan.size() == 256);

} // namespace korva::input

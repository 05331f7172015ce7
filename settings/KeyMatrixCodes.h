#pragma once
// Key matrix encodings: 16 entries of four bytes (function type b0, then b1..b3). The scene
// edits its own encoding; the mouse receives the device encoding.
#include <array>
#include <cstdint>

namespace keymatrix {

using Entry = std::array<uint8_t, 4>;
inline constexpr int kEntries = 16;
using Matrix = std::array<Entry, kEntries>;
static_assert(sizeof(Matrix) == 64);

inline constexpr uint8_t kGunMode = 8;

// Scene entry → device entry. The sniper key differs between the families.
Entry toDevice(const Entry &scene, bool is560);

// Entries 7 to 10 are fixed on the mouse: the scene's button 7 moves to entry 8, entry 7
// becomes the gun-mode switch (level 3), 9 and 10 carry functions of the firmware's own.
void applyFixedEntries(Matrix &m);

inline constexpr Entry kFixed7{8, 0, 3, 0};
inline constexpr Entry kFixed9{0x0C, 0, 0, 0};
inline constexpr Entry kFixed10{0x0B, 5, 0, 0};

} // namespace keymatrix

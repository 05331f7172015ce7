#pragma once
// Byte offsets inside the 128-byte IC 560 profile images that the program patches. All
// other bytes travel as last read from the mouse.
namespace imagelayout {
inline constexpr int kGunLevel = 2;          // image 0: 7, 15 or 31
inline constexpr int kColourfulColours = 24; // image 0: eight colours, 24 bytes
inline constexpr int kMaxDpi = 70;           // image 0: number of DPI stages
inline constexpr int kLightMode = 71;        // images 1..4: mode, value, option
inline constexpr int kLightValue = 72;
inline constexpr int kLightOption = 73;
inline constexpr int kHighRangeMask = 82;    // images 1..4: "3389" mask, twice (82, 83)
inline constexpr int kDpiCodes = 84;         // images 1..4: eight codes at 84 and again at 92
inline constexpr int kDpiCodesAgain = 92;
inline constexpr int kActiveStages = 100;
inline constexpr int kPlainColours = 104;    // image 1: eight colours, 24 bytes

static_assert(kColourfulColours + 24 <= kMaxDpi);
static_assert(kDpiCodesAgain + 8 == kActiveStages);
static_assert(kPlainColours + 24 == 128);
} // namespace imagelayout

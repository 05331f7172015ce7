#pragma once
// Conversions of the pages' values into the bytes the mouse understands: DPI codes per
// sensor and the two lighting tables.
#include <QString>

#include <array>
#include <cstdint>

namespace devicecodes {

// The code byte of DPI value d for the named sensor; an unknown name uses the "4090" rule.
// For "3389" highRange (when given) tells whether the stage needs its high-range bit.
uint8_t dpiCode(const QString &sensorType, int d, bool *highRange = nullptr);

// "3050" steps: the first limit not below d gives the code; above 4000 the code is 0.
struct Step3050 { int limit; uint8_t code; };
inline constexpr std::array<Step3050, 12> kTable3050{{
    {250, 0x01}, {500, 0x02}, {750, 0x03}, {1000, 0x04}, {1250, 0x05}, {1500, 0x06},
    {1750, 0x07}, {2000, 0x08}, {2500, 0x45}, {3000, 0x46}, {3500, 0x47}, {4000, 0x48},
}};
static_assert(kTable3050.size() == 12);

struct Lighting { uint8_t mode = 0; uint8_t value = 0; uint8_t third = 0; };

// Brightness step 1..4 → 64, 128, 192, 255; anything else 0.
uint8_t brightness(uint8_t step);
// Colourful lighting: mode, value and speed.
Lighting colourful(uint8_t effect, uint8_t speedStep, uint8_t brightnessStep);
// Plain lighting: mode, value and option.
Lighting plain(uint8_t effect, uint8_t speedStep, uint8_t brightnessStep);

} // namespace devicecodes

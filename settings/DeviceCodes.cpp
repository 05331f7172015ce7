/*
 * Maps page values to device bytes through fixed tables. dpiCode picks a rule by sensor name. The
 * two lighting functions map an effect number to mode, value and third byte, taking the speed from
 * one of the five-entry tables through pick and the brightness from brightness().
 */
#include "DeviceCodes.h"

namespace devicecodes {

namespace {
constexpr std::array<uint8_t, 5> kSpeedSlow{10, 7, 5, 3, 1};
constexpr std::array<uint8_t, 5> kSpeedNeon{20, 17, 15, 13, 11};
constexpr std::array<uint8_t, 5> kSpeedWave{15, 13, 10, 7, 5};
constexpr std::array<uint8_t, 5> kSpeedGlide{30, 27, 24, 22, 20};
constexpr std::array<uint8_t, 5> kPlainBright{1, 3, 5, 7, 10};
constexpr std::array<uint8_t, 5> kPlainNeon{30, 24, 18, 12, 6};

uint8_t pick(const std::array<uint8_t, 5> &table, uint8_t step)
{
    // Steps 0..4 index the table; any larger step gives 0.
    return step < table.size() ? table[step] : 0;
}

uint8_t rule4090(int d)
{
    // Example: 1600 gives 15, and 6400 gives 32 | 0x40 = 96.
    return d <= 5000 ? uint8_t(d / 100 - 1) : uint8_t((d / 200) | 0x40);
}
} // namespace

uint8_t dpiCode(const QString &sensorType, int d, bool *highRange)
{
    if (highRange)
        *highRange = false;
    if (sensorType == QLatin1String("4090"))
        return rule4090(d);
    if (sensorType == QLatin1String("3360"))
        return uint8_t(d / 100 - 1);
    if (sensorType == QLatin1String("3050")) {
        // Example: 1100 first fits the 1250 step and gives 0x05; 4500 fits no step and gives 0.
        for (const Step3050 &step : kTable3050)
            if (step.limit >= d)
                return step.code;
        return 0;
    }
    // Example: 1600 gives 32 with highRange false; the flag turns true from 12800 up.
    if (sensorType == QLatin1String("3389")) {
        if (highRange)
            *highRange = d > 12799;
        return uint8_t(d / 50);
    }
    // Example: 3200 gives 32, and 8000 gives 40 | 0x40 = 104.
    if (sensorType == QLatin1String("3327"))
        return d <= 6200 ? uint8_t(d / 100) : uint8_t((d / 200) | 0x40);
    return rule4090(d);
}

uint8_t brightness(uint8_t step)
{
    switch (step) {
    case 1: return 64;
    case 2: return 128;
    case 3: return 192;
    case 4: return 255;
    default: return 0;
    }
}

Lighting colourful(uint8_t effect, uint8_t speedStep, uint8_t brightnessStep)
{
    const uint8_t b = brightness(brightnessStep);
    switch (effect) {
    case 0: return {0, 0, 0};
    // Example: effect 1, speed step 2 and brightness step 3 give mode 1, value 192 and speed 5.
    case 1: return {1, b, pick(kSpeedSlow, speedStep)};
    case 2: return {2, b, pick(kSpeedNeon, speedStep)};
    case 3: return {3, 0, pick(kSpeedSlow, speedStep)};
    case 4: return {4, b, 0};
    case 5: return {5, b, 0};
    case 6: return {6, 0, pick(kSpeedSlow, speedStep)};
    case 7: return {7, 0, 0};
    case 8: return {8, b, 0};
    case 9: return {9, b, pick(kSpeedWave, speedStep)};
    case 10: return {10, b, pick(kSpeedGlide, speedStep)};
    default: return {0, 0, 0};
    }
}

Lighting plain(uint8_t effect, uint8_t speedStep, uint8_t brightnessStep)
{
    switch (effect) {
    // Here the mode is effect + 1 for effects 0..2, effect 4 reuses mode 2 with option 3, and
    // effect 3 or any other effect gives all zeros.
    case 0: return {1, pick(kPlainBright, brightnessStep), 1};
    case 1: return {2, uint8_t(speedStep + 1), 1};
    case 2: return {3, pick(kPlainNeon, speedStep), 1};
    case 4: return {2, uint8_t(speedStep + 1), 3};
    default: return {0, 0, 0};
    }
}

} // namespace devicecodes

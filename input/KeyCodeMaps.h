#pragma once
// Fixed key-code maps of the keyboard hook: scan code (+ extended flag) to Windows
// virtual-key code, and virtual-key code to HID keyboard usage (page 0x07).
// Qt-free: shared by the Linux and the Windows builds.

#include <array>
#include <cstddef>
#include <cstdint>

namespace korva::input {

struct ScanToVkRow {
    std::uint16_t key;  // (scan code << 8) | extended flag (bit 0)
    std::uint8_t vk;
};

struct VkToUsageRow {
    std::uint8_t vk;
    std::uint8_t usage;
};

inline constexpr std::size_t kScanToVkRowCount = 105;
inline constexpr std::size_t kVkToUsageRowCount = 121;

// Flat look-up tables: a key that has no row reads as 0 without any insertion,
// so a look-up never allocates. Index of scanToVk is the 9-bit value
// (scan byte << 1) | extended flag; the map key above folds to it one to one.
struct ScanToVkTable {
    std::array<std::uint8_t, 512> vk{};

    static constexpr std::size_t index(std::uint16_t key) { return ((key >> 8) << 1) | (key & 1u); }
    std::uint8_t operator[](std::uint16_t key) const { return vk[index(key) & 0x1FF]; }
    void clear() { vk.fill(0); }
    void insert(std::uint16_t key, std::uint8_t value) { vk[index(key) & 0x1FF] = value; }
    std::size_t size() const;
};

struct VkToUsageTable {
    std::array<std::uint8_t, 256> usage{};

    std::uint8_t operator[](std::uint8_t vk) const { return usage[vk]; }
    void clear() { usage.fill(0); }
    void insert(std::uint8_t vk, std::uint8_t value) { usage[vk] = value; }
    std::size_t size() const;
};

void fillScanToVk(ScanToVkTable &table);
void fillVkToUsage(VkToUsageTable &table);

} // namespace korva::input

#pragma once
// The scrambled link: the eight frame bytes after the report ID, keyed by the device's
// six-character code (bytes 1..6 of the key buffer) and a fixed additive table.
#include <array>
#include <cstdint>

namespace linkcipher {

// ASCII "QuMdaPix"; each entry is added nibble-swapped.
constexpr std::array<uint8_t, 8> kAdditive = {'Q', 'u', 'M', 'd', 'a', 'P', 'i', 'x'};
static_assert(kAdditive.size() == 8);

constexpr uint8_t nibbleSwap(uint8_t x) { return static_cast<uint8_t>((x << 4) | (x >> 4)); }

void swapPairs(uint8_t b[8]);
void rotateLeft3(uint8_t b[8]);
void rotateRight3(uint8_t b[8]);
void encrypt(uint8_t b[8], const uint8_t key[8]);
void decipher(uint8_t b[8], const uint8_t key[8]);

// Bytes 1..6 of key become the code's characters when it has exactly six; else untouched.
bool loadCode(uint8_t key[8], const char *code, int length);

} // namespace linkcipher

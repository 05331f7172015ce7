#pragma once
// What goes from the macro and gun stores to the mouse: the 128-byte macro block of a
// macro slot and the values of one gun slot, each with the command of the device family.
#include <QVariant>
#include <QVariantList>

#include <array>

class Hid_Thread;

namespace DeviceTransfer {

constexpr int kMacroBlockSize = 128;
constexpr int kMacroSlots = 12;
using MacroBlock = std::array<unsigned char, kMacroBlockSize>;
// The view's five IC 560 profile images (image n is device profile number n).
using ProfileImages = std::array<std::array<unsigned char, 128>, 5>;

// Element i of macroData (low 8 bits) at offset i, zero-padded; values past 128 are dropped.
MacroBlock macroBlock(const QVariantList &macroData);

// Sends the block to macro id slot + 1 (0FH on IC 560, 13H otherwise). A slot of 12 or more
// (taken as a byte) sends nothing. Always true: the device's answer is not reported.
QVariant mouseSendMacroData(bool is560, Hid_Thread *hid, const QVariantList &macroData,
                            const QVariant &macroIndex);

// Gun slot n (1..3) with (times, x, y); nothing unless the mouse is a gun mouse. IC 553:
// 04H with y negated when the third keyboard-option byte is set, slot index n - 1. IC 560:
// profile image n + 1 patched at 65 and 78..81 and sent with 0CH. Slots outside 1..3 and
// lists shorter than three values send nothing.
void mouseSendGundata(bool isGun, bool is560, ProfileImages &images, Hid_Thread *hid, int slot,
                      const QVariantList &txy);

}  // namespace DeviceTransfer

// The firmware side of the virtual mouse: what each command of the two families does to the
// mouse's state and which answer or input reports it leaves to be read.
#include "VirtualMouse.h"

#include <algorithm>
#include <cstring>

namespace {
// Sums bytes 1..7 modulo 256 and inverts the result, leaving out the report ID in byte 0 and the
// checksum in byte 8. For example, a frame that is 8B in byte 1 and zero elsewhere sums to 0x8B,
// and the checksum is 0x74.
uint8_t checksum(const uint8_t *frame)
{
    uint8_t sum = 0;
    for (int i = 1; i <= 7; ++i)
        sum = static_cast<uint8_t>(sum + frame[i]);
    return static_cast<uint8_t>(~sum);
}
}

// Frame layout is byte 0 zero, byte 1 the command code, the payload from byte 2 on, and the
// checksum in byte 8. Only bytes 2..7 are free for payload, and every call here passes at most
// four bytes.
void VirtualMouse::answer(uint8_t code, std::initializer_list<uint8_t> bytes)
{
    answerFrame.fill(0);
    answerFrame[1] = code;
    size_t i = 2;
    for (uint8_t b : bytes)
        answerFrame[i++] = b;
    answerFrame[8] = checksum(answerFrame.data());
}

// Discards unread command input and cuts the block into reportLength-sized reports, zero-padding
// the last one. A 128-byte block gives four 32-byte reports, or with reportLength 48 it gives 48,
// 48, then 32 bytes plus 16 zeros. A reportLength below 1 counts as 1. Waiting readers are woken.
void VirtualMouse::queueInputBlock(const uint8_t *block, size_t len)
{
    cmdInput.clear();
    const size_t rl = static_cast<size_t>(std::max(1, devSpec.reportLength));
    for (size_t off = 0; off < len; off += rl) {
        std::vector<uint8_t> report(rl, 0);
        std::memcpy(report.data(), block + off, std::min(rl, len - off));
        cmdInput.push_back(report);
    }
    cv.notify_all();
}

void VirtualMouse::handleFrame(const uint8_t f[9])
{
    // A frame with a bad checksum (for instance scrambled with another code) is dropped,
    // and the next answer read is empty.
    if (checksum(f) != f[8]) {
        answerFrame.fill(0);
        return;
    }
    // A valid frame abandons any unfinished data phase, so a write command interrupted by another
    // command loses its partial data.
    pendingLen = 0;
    pendingData.clear();
    // The answer always belongs to the last frame: a command this family does not know, or a
    // write, leaves nothing to read back.
    answerFrame.fill(0);
    if (devSpec.family == MouseFamily::IC560)
        handle560(f);
    else
        handle553(f);
}

void VirtualMouse::handle553(const uint8_t f[9])
{
    // Keeps the opening frame so applyBlock can later read its index byte, and arms a data phase
    // of n bytes that onWrite fills.
    auto expectBlock = [&](size_t n) {
        pendingCode = f[1];
        std::memcpy(pendingFrame.data(), f, 9);
        pendingLen = n;
    };
    switch (f[1]) {
    // Code 0x00 returns bytes 2..5 of the frame unchanged.
    case 0x00: answer(0x00, {f[2], f[3], f[4], f[5]}); break;  // challenge echo
    case 0x83: answer(0x83, {st.kbOption[0], st.kbOption[1], st.kbOption[2], st.kbOption[3]}); break;
    case 0x8B: answer(0x8B, {st.currentDpi}); break;
    case 0x01: st.reportRate = f[2]; break;
    case 0x02: st.currentKeyMatrix = f[2]; break;
    case 0x03: std::memcpy(st.kbOption.data(), f + 2, 4); break;
    case 0x04: std::memcpy(st.gunData.data(), f + 3, 4); break;
    case 0x0B: st.currentDpi = f[2]; break;
    case 0x0C: std::memcpy(st.fixColor.data(), f + 2, 3); break;
    case 0x0D: std::memcpy(st.ledEffect.data(), f + 2, 3); break;
    // The length in byte 3 is capped at 24, the size of led8, so a larger value still collects
    // only 24 bytes.
    case 0x10: expectBlock(std::min<size_t>(f[3], 24)); break;
    case 0x11: expectBlock(8); break;
    case 0x12: expectBlock(64); break;
    case 0x13: expectBlock(128); break;
    default: break;
    }
}

void VirtualMouse::handle560(const uint8_t f[9])
{
    auto expectBlock = [&](size_t n) {
        pendingCode = f[1];
        std::memcpy(pendingFrame.data(), f, 9);
        pendingLen = n;
    };
    // Byte 2 is clamped to 4 for the five-slot per-profile arrays; a frame naming profile 9 reads
    // or writes slot 4.
    const size_t profileSlot = std::min<size_t>(f[2], 4);
    switch (f[1]) {
    case 0x00: answer(0x00, {f[2], f[3], f[4], f[5]}); break;
    case 0x81: answer(0x81, {st.kbOption[0], st.kbOption[1]}); break;
    case 0x82: answer(0x82, {st.currentProfile}); break;
    case 0x84: answer(0x84, {f[2], st.profileDpi[profileSlot]}); break;
    // The answer goes out even for an index past the five stored profiles, but then no input
    // reports are queued and a reader times out.
    case 0x8C:
        answer(0x8C, {f[2]});
        if (f[2] < st.profiles.size())
            queueInputBlock(st.profiles[f[2]].data(), 128);
        break;
    case 0x01: st.kbOption[0] = f[2]; st.kbOption[1] = f[3]; break;
    case 0x02: st.currentProfile = f[2]; break;
    // Setting a profile's rate or DPI also updates the live value.
    case 0x03: st.profileReportRate[profileSlot] = f[3]; st.reportRate = f[3]; break;
    case 0x04: st.profileDpi[profileSlot] = f[3]; st.currentDpi = f[3]; break;
    case 0x0C:
    case 0x0D:
    case 0x0F: expectBlock(128); break;
    default: break;
    }
}

void VirtualMouse::applyBlock()
{
    const uint8_t *d = pendingData.data();
    // The index is byte 2 of the command frame that opened the data phase, not of the data.
    const uint8_t index = pendingFrame[2];
    if (devSpec.family == MouseFamily::IC560) {
        switch (pendingCode) {
        case 0x0C:
            if (index < st.profiles.size())
                std::memcpy(st.profiles[index].data(), d, 128);
            break;
        case 0x0D:
            // Key matrix numbers 1..4 and macro numbers 1..12 are 1-based. Data for any other
            // number is dropped, but it still ends the phase.
            if (index >= 1 && index <= 4)
                std::memcpy(st.keyMatrix[index - 1].data(), d, 64);
            break;
        case 0x0F:
            if (index >= 1 && index <= 12)
                std::memcpy(st.macros[index - 1].data(), d, 128);
            break;
        default: break;
        }
    } else {
        switch (pendingCode) {
        case 0x10:
            st.led8Type = index;
            // The copy length is the collected size, at most 24 because of the cap in handle553.
            std::memcpy(st.led8.data(), d, pendingData.size());
            break;
        case 0x11:
            st.dpiStageCount = index;
            std::memcpy(st.dpiSet.data(), d, 8);
            break;
        case 0x12:
            if (index >= 1 && index <= 4)
                std::memcpy(st.keyMatrix[index - 1].data(), d, 64);
            break;
        case 0x13:
            if (index >= 1 && index <= 12)
                std::memcpy(st.macros[index - 1].data(), d, 128);
            break;
        default: break;
        }
    }
    // Closing the phase here means later output reports are ignored until another write command
    // arms a new one.
    pendingLen = 0;
    pendingData.clear();
}

// IC 553 command set.
#include "HidCommands.h"
#include "Hid_Thread.h"

#include <cstring>

namespace cmd553 {
// code, query, paramAt, lenAt, constAt, constVal, profileAt2, dataLen, settle, pause, zeroPreset, fail
const CommandDesc table[Count] = {
    {0x00, true, 2, 0, 0, 0, false, 0, false, 0, true, "cmd Failed 00"},
    {0x83, true, 2, 0, 0, 0, false, 0, false, 0, false, "cmd Failed 83"},
    {0x8B, true, 2, 0, 0, 0, false, 0, false, 0, false, "cmd Failed 8BH"},
    {0x01, false, 2, 0, 0, 0, false, 0, true, 0, false, "cmd Failed 01"},
    {0x02, false, 2, 0, 0, 0, false, 0, true, 0, false, "cmd Failed 02"},
    {0x03, false, 2, 0, 0, 0, false, 0, false, 8, false, "cmd Failed 03"},
    {0x04, false, 3, 0, 0, 0, false, 0, false, 0, false, "cmd Failed 04"},
    {0x0B, false, 2, 0, 0, 0, false, 0, true, 0, false, "cmd Failed 0B"},
    {0x0C, false, 2, 0, 0, 0, false, 0, true, 0, false, "cmd Failed 0C"},
    {0x0D, false, 2, 0, 0, 0, false, 0, true, 0, false, "cmd Failed 0D"},
    {0x10, false, 2, 3, 0, 0, false, -1, true, 0, false, "cmd Failed 10"},
    {0x11, false, 2, 3, 0, 0, false, 8, true, 0, false, "cmd Failed 11"},
    {0x12, false, 2, 3, 4, 0x08, false, 64, true, 0, false, "cmd Failed 12"},
    {0x13, false, 2, 3, 0, 0, false, 128, true, 0, false, "cmd Failed 13"},
};
static_assert(sizeof(table) / sizeof(table[0]) == Count);
} // namespace cmd553

using namespace cmd553;

// Row C00 is a query whose answer frame starts all zero. The four values are sent as parameters,
// and the same variables then receive the reply.
void Hid_Thread::hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    exchange(table[C00], {{byte1, byte2, byte3, byte4}, nullptr, 0, {&byte1, &byte2, &byte3, &byte4}});
}

// This takes no parameters, and the four references receive the answer bytes of the 83H query.
void Hid_Thread::hid553_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    exchange(table[C83], {{}, nullptr, 0, {&byte1, &byte2, &byte3, &byte4}});
}

void Hid_Thread::hid553_8BH_GetCurrentDPI(uchar &byte1)
{
    exchange(table[C8B], {{}, nullptr, 0, {&byte1}});
}

// Row C01 sets settle, so the exchange waits for the device to settle after sending.
void Hid_Thread::hid553_01H_SetReportRate(uchar rate) { exchange(table[C01], {{rate}}); }

void Hid_Thread::hid553_02H_SetCurrentKeyMatrix(uchar currentKeyMatrix) { exchange(table[C02], {{currentKeyMatrix}}); }

// Unlike the other 553 writes, row C03 does not settle; it pauses 8 ms once the link is free.
void Hid_Thread::hid553_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    exchange(table[C03], {{byte1, byte2, byte3, byte4}});
}

// Row C04 places its parameters from frame byte 3, not byte 2.
void Hid_Thread::hid553_04H_SetGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    exchange(table[C04], {{byte1, byte2, byte3, byte4}});
}

void Hid_Thread::hid553_0BH_SetCurrentDPI(uchar stage) { exchange(table[C0B], {{stage}}); }

// src3 must hold at least three bytes.
void Hid_Thread::hid553_0CH_SetFixLEDColor(uchar *src3) { exchange(table[C0C], {{src3[0], src3[1], src3[2]}}); }

void Hid_Thread::hid553_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2)
{
    exchange(table[C0D], {{effect, option1, option2}});
}

// Row C10 leaves dataLen at -1, so this call supplies the length, which the frame carries at byte
// 3. The 24 is eight three-byte colours; src24 must hold 24 bytes unless type is 2.
void Hid_Thread::hid553_10H_SetLED8StageColor(uchar type, uchar *src24)
{
    // Type 2 carries four bytes, every other type all eight colours.
    exchange(table[C10], {{type}, src24, type == 2 ? 4 : 24});
}

void Hid_Thread::hid553_11H_SetDPISet(uchar dpiStage, uchar *src8) { exchange(table[C11], {{dpiStage}, src8, 8}); }

// Row C12 also writes the constant 0x08 into frame byte 4, beside the length at byte 3.
void Hid_Thread::hid553_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne) { exchange(table[C12], {{indexAddOne}, src64, 64}); }

// src128 must hold 128 bytes, and macroId is the parameter at frame byte 2.
void Hid_Thread::hid553_13H_SetMacroKey(uchar macroId, uchar *src128) { exchange(table[C13], {{macroId}, src128, 128}); }

// IC 560 command set. DPI, lighting, key-matrix and gun settings travel inside the
// 128-byte profile blocks (0CH out, 8CH in).
#include "HidCommands.h"
#include "Hid_Thread.h"

#include <array>

namespace cmd560 {
// code, query, paramAt, lenAt, constAt, constVal, profileAt2, dataLen, settle, pause, zeroPreset, fail
const CommandDesc table[Count] = {
    {0x81, true, 2, 0, 0, 0, false, 0, false, 0, false, "cmd Failed 81"},
    {0x82, true, 2, 0, 0, 0, false, 0, false, 0, false, "cmd Failed 82"},
    {0x84, true, 2, 0, 0, 0, false, 0, false, 0, false, "cmd Failed 84"},
    {0x8C, true, 2, 0, 0, 0, false, 128, false, 0, true, "cmd Failed 8c"},
    {0x01, false, 2, 0, 0, 0, false, 0, false, 0, false, "cmd Failed 01"},
    {0x02, false, 2, 0, 0, 0, false, 0, false, 0, false, "cmd Failed 02"},
    {0x03, false, 3, 0, 0, 0, true, 0, true, 0, false, "cmd Failed 03"},
    {0x04, false, 3, 0, 0, 0, true, 0, true, 0, false, "cmd Failed 04"},
    {0x0C, false, 2, 3, 0, 0, false, 128, true, 0, false, "cmd Failed 0C"},
    {0x0D, false, 2, 3, 0, 0, false, 128, true, 0, false, "cmd Failed 0D"},
    {0x0F, false, 2, 3, 0, 0, false, 128, true, 0, false, "cmd Failed 0F"},
};
static_assert(sizeof(table) / sizeof(table[0]) == Count);
} // namespace cmd560

using namespace cmd560;

void Hid_Thread::hid560_81H_GetKeyboardoption(uchar &byte1, uchar &byte2)
{
    exchange(table[C81], {{}, nullptr, 0, {&byte1, &byte2}});
}

void Hid_Thread::hid560_82H_GetCurrentProfile(uchar &byte1) { exchange(table[C82], {{}, nullptr, 0, {&byte1}}); }

void Hid_Thread::hid560_84H_GetCurrentDPI(uchar &byte1, uchar &byte2)
{
    // The only IC 560 read that sends a parameter: the profile number asked for.
    exchange(table[C84], {{byte1}, nullptr, 0, {&byte1, &byte2}});
}

void Hid_Thread::hid560_8CH_readProfile(uchar *src128, uchar profileNo)
{
    exchange(table[C8C], {{profileNo}, src128, 128, {}, src128});
}

void Hid_Thread::hid560_01H_SetKeyboardoption(uchar byte1, uchar byte2) { exchange(table[C01], {{byte1, byte2}}); }

void Hid_Thread::hid560_02H_SetCurrentProfile(uchar profile) { exchange(table[C02], {{profile}}); }

void Hid_Thread::hid560_03H_SetReportRate(uchar rate) { exchange(table[C03], {{rate}}); }

void Hid_Thread::hid560_04H_SetCurrentDPI(uchar stage) { exchange(table[C04], {{stage}}); }

void Hid_Thread::hid560_0CH_setProfile(uchar *src128, uchar profileData) { exchange(table[C0C], {{profileData}, src128, 128}); }

void Hid_Thread::hid560_0DH_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    // The firmware takes a 128-byte block: the 64 matrix bytes, then zeros.
    std::array<uchar, 128> block{};
    std::copy(src64, src64 + 64, block.begin());
    exchange(table[C0D], {{indexAddOne}, block.data(), 128});
}

void Hid_Thread::hid560_0FH_SetMacroKey(uchar macroId, uchar *src128) { exchange(table[C0F], {{macroId}, src128, 128}); }

#include "DeviceTransfer.h"

#include "../hid/Hid_Thread.h"
#include "VariantText.h"

namespace DeviceTransfer {

namespace {
uchar byteOf(const QVariant &v)
{
    return static_cast<uchar>(VariantText::plain(v).toInt() & 0xFF);
}
}  // namespace

MacroBlock macroBlock(const QVariantList &macroData)
{
    MacroBlock block{};
    const int n = qMin<int>(macroData.size(), kMacroBlockSize);
    for (int i = 0; i < n; ++i)
        block[i] = byteOf(macroData.at(i));
    return block;
}

QVariant mouseSendMacroData(bool is560, Hid_Thread *hid, const QVariantList &macroData,
                            const QVariant &macroIndex)
{
    const uchar slot = static_cast<uchar>(VariantText::plain(macroIndex).toUInt() & 0xFF);
    if (slot >= kMacroSlots || !hid)
        return true;
    MacroBlock block = macroBlock(macroData);
    if (is560)
        hid->hid560_0FH_SetMacroKey(slot + 1, block.data());
    else
        hid->hid553_13H_SetMacroKey(slot + 1, block.data());
    return true;
}

void mouseSendGundata(bool isGun, bool is560, ProfileImages &images, Hid_Thread *hid, int slot,
                      const QVariantList &txy)
{
    // Slots 1..3 only: slot + 1 indexes one of the five profile images.
    if (!isGun || slot < 1 || slot > 3 || txy.size() < 3)
        return;
    const uchar times = byteOf(txy.at(0));
    const uchar x = byteOf(txy.at(1));
    const int y = VariantText::plain(txy.at(2)).toInt();

    if (!is560) {
        if (!hid)
            return;
        uchar o1 = 0, o2 = 0, o3 = 0, o4 = 0;  // a failed read leaves them 0
        hid->hid553_83H_GetKeyboardoption(o1, o2, o3, o4);
        const int sent = o3 != 0 ? -y : y;
        hid->hid553_04H_SetGunData(times, x, static_cast<uchar>(sent & 0xFF),
                                   static_cast<uchar>(slot - 1));
        return;
    }

    auto &image = images[slot + 1];
    image[65] &= static_cast<uchar>(~0x04);
    image[78] = 0xF0;
    image[79] = times;
    image[80] = x;
    image[81] = static_cast<uchar>(y & 0xFF);
    if (hid)
        hid->hid560_0CH_setProfile(image.data(), static_cast<uchar>(slot + 1));
}

}  // namespace DeviceTransfer

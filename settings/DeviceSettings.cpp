/*
 * Applies the pages' DPI, lighting, colour and rate settings to the mouse. When is560() is true,
 * most settings are written into the store's profile images and a whole image is sent with the 0CH
 * command. Otherwise each setting goes out as its own command. hid may be null: commands are then
 * skipped, but edits to the stored images still happen, so a later send carries them.
 */
#include "DeviceSettings.h"

#include "DeviceCodes.h"
#include "ProfileImageLayout.h"
#include "QmlValue.h"
#include "SettingsStore.h"
#include "../hid/Hid_Thread.h"

#include <QDebug>

#include <algorithm>

using namespace imagelayout;

int DeviceSettings::currentImage() const
{
    // The current profile index 0 becomes image 1; a number the store rejects gives -1, which
    // sendImage only logs.
    const int n = store.currentProfile() + 1;
    return SettingsStore::validImage(n) ? n : -1;
}

void DeviceSettings::sendImage(int n)
{
    if (!hid)
        return;
    if (!SettingsStore::validImage(n)) {
        qDebug() << "no profile image for profile" << store.currentProfile() + 1;
        return;
    }
    // The image goes out under its own number as the profile byte.
    hid->hid560_0CH_setProfile(store.image(n).data(), uchar(n));
}

void DeviceSettings::mouseSetReportRate(uchar rate)
{
    if (!hid)
        return;
    if (store.is560())
        hid->hid560_03H_SetReportRate(rate);
    else
        hid->hid553_01H_SetReportRate(rate);
}

void DeviceSettings::mouseSetCurrentDPI(uchar currentDPI)
{
    if (!hid)
        return;
    if (store.is560())
        hid->hid560_04H_SetCurrentDPI(currentDPI);
    else
        hid->hid553_0BH_SetCurrentDPI(currentDPI);
}

QVariant DeviceSettings::mouseGetCurrentDPI()
{
    // Stage 3 is returned unchanged when there is no device to ask.
    uchar stage = 3;
    uchar profile = uchar(store.currentProfile() + 1);
    if (hid) {
        if (store.is560())
            hid->hid560_84H_GetCurrentDPI(profile, stage);
        else
            hid->hid553_8BH_GetCurrentDPI(stage);
    }
    return int(stage);
}

void DeviceSettings::mouseSetMaxDpi(int dpiCount)
{
    // Only the low byte is kept; for example 300 stores 44.
    store.image(0)[kMaxDpi] = uchar(dpiCount & 0xFF);
    if (hid)
        hid->hid560_0CH_setProfile(store.image(0).data(), 0);
}

void DeviceSettings::mouseSetDpi(int dpiCount, const QString &sensorType, const QVariantList &dpiValueArray)
{
    uchar codes[8] = {};
    uchar highRange = 0;
    // At most eight values are coded; extra values are ignored and missing stages keep code 0.
    const int count = std::min<int>(int(dpiValueArray.size()), 8);
    for (int i = 0; i < count; ++i) {
        bool high = false;
        codes[i] = devicecodes::dpiCode(sensorType, qmlvalue::unwrap(dpiValueArray.at(i)).toInt(), &high);
        // Bit i marks stage i; for example, only stage 2 needing the high range gives mask 0x04.
        if (high)
            highRange |= uchar(1u << i);
    }

    if (!store.is560()) {
        // Stages from dpiCount up to the last given value are sent as off; a negative count is
        // treated as 0.
        for (int i = std::max(dpiCount, 0); i < count; ++i)
            codes[i] = 0x80;  // stage off
        if (hid)
            hid->hid553_11H_SetDPISet(uchar(dpiCount & 0xFF), codes);
        return;
    }

    uchar active = 0;
    // Example: dpiCount 3 gives mask 0x07; a count of 0 or less gives 0.
    for (int i = 0; i < std::min(dpiCount, 8); ++i)
        active |= uchar(1u << i);
    const bool is3389 = sensorType == QLatin1String("3389");
    // All four profile images get the same codes, written at both offsets, but only the current
    // profile's image is sent afterwards.
    for (int n = 1; n <= 4; ++n) {
        auto &img = store.image(n);
        std::copy(codes, codes + 8, img.begin() + kDpiCodes);
        std::copy(codes, codes + 8, img.begin() + kDpiCodesAgain);
        img[kActiveStages] = active;
        if (is3389) {
            img[kHighRangeMask] = highRange;
            img[kHighRangeMask + 1] = highRange;
        }
    }
    sendImage(currentImage());
}

void DeviceSettings::mouseSetRGBEffect(uchar effect, uchar option1, uchar option2)
{
    if (store.isColorful()) {
        const auto l = devicecodes::colourful(effect, option1, option2);
        if (!store.is560()) {
            if (hid)
                hid->hid553_0DH_SetRGBLedEffect(l.mode, l.value, l.third);
            return;
        }
        const int n = currentImage();
        // With no valid current image nothing is written, and sendImage just logs.
        if (n > 0) {
            auto &img = store.image(n);
            img[kLightMode] = l.mode;
            img[kLightValue] = l.value;
            img[kLightOption] = l.third;
        }
        sendImage(n);
        qDebug() << "Light" << int(l.mode) << int(l.value) << int(l.third);
        return;
    }

    const auto l = devicecodes::plain(effect, option1, option2);
    if (!store.is560()) {
        if (hid)
            hid->hid553_0DH_SetRGBLedEffect(l.mode, l.value, store.is55328() ? l.third : uchar(2));
        return;
    }
    // Every image gets option 2 first, so images that are not sent still hold a consistent
    // setting.
    for (int n = 1; n <= 4; ++n) {
        auto &img = store.image(n);
        img[kLightMode] = l.mode;
        img[kLightValue] = l.value;
        img[kLightOption] = 2;
    }
    // Under isGun() all four images are sent, and none is given option 3.
    if (store.isGun()) {
        for (int n = 1; n <= 4; ++n)
            sendImage(n);
        return;
    }
    const int n = currentImage();
    // Outside isGun(), only the current image is raised to option 3 and sent.
    if (n > 0)
        store.image(n)[kLightOption] = 3;
    sendImage(n);
}

void DeviceSettings::mouseSetRGBColor(uchar type, const QVariantList &src24)
{
    const QVariantList colours = qmlvalue::toList(QVariant(src24));
    uchar buffer[24] = {};
    for (int i = 0; i < 24; ++i)
        buffer[i] = qmlvalue::byteAt(colours, i);

    if (store.is560()) {
        // Colourful colours live in image 0, plain colours in image 1, each at its own offset, and
        // the image is sent under its own number.
        const int n = store.isColorful() ? 0 : 1;
        const int offset = store.isColorful() ? kColourfulColours : kPlainColours;
        std::copy(buffer, buffer + 24, store.image(n).begin() + offset);
        if (hid)
            hid->hid560_0CH_setProfile(store.image(n).data(), uchar(n));
        return;
    }
    if (!hid)
        return;
    if (!store.is55328()) {
        hid->hid553_10H_SetLED8StageColor(type, buffer);
        hid->hid553_10H_SetLED8StageColor(type, buffer);
        return;
    }
    // A nonzero byte among 21..23 selects the eight-stage command with type 0; all zeros there
    // selects the fixed-colour command.
    if (buffer[21] || buffer[22] || buffer[23])
        hid->hid553_10H_SetLED8StageColor(0, buffer);
    else
        hid->hid553_0CH_SetFixLEDColor(buffer);  // carries the first colour only
}

void DeviceSettings::mouseSetLod(uchar rate, uchar en)
{
    qDebug() << "test" << int(rate) << int(en);
}

void DeviceSettings::mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    if (hid)
        hid->hid553_03H_SetKeyboardoption(byte1, byte2, byte3, byte4);
}

QVariantList DeviceSettings::GetKeyboardoption()
{
    // Without a device the four bytes come back as zeros.
    uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    if (hid)
        hid->hid553_83H_GetKeyboardoption(b1, b2, b3, b4);
    return {int(b1), int(b2), int(b3), int(b4)};
}

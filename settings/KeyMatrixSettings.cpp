/*
 * Stores button assignments per profile in the scene's encoding under mouseKeyMatrix/0..15. When
 * asked to send, it converts each entry to the device encoding, pins the fixed entries and sends
 * the matrix. When any scene entry is gun mode, three more matrices are built from the firmware
 * default (mouseFwKeyMatrix), given gun levels and fire periods, and sent as matrices 2 to 4,
 * after which the mouse is switched to matrix 1. Every send goes through sendMatrix, which picks
 * the 553 or 560 command by the store's family and does nothing without a HID thread.
 */
#include "KeyMatrixSettings.h"

#include "ProfileImageLayout.h"
#include "QmlValue.h"
#include "SettingsStore.h"
#include "../hid/Hid_Thread.h"

#include <algorithm>

using keymatrix::Entry;
using keymatrix::kEntries;
using keymatrix::kGunMode;
using keymatrix::Matrix;

namespace {
QString entryKey(const char *group, int k)
{
    return QLatin1String(group) + QLatin1Char('/') + QString::number(k);
}

// A missing period reads as 0, and only the low 8 bits of each period are kept.
uint8_t period(const QVariantList &periods, int i)
{
    return i < periods.size() ? uint8_t(qmlvalue::unwrap(periods.at(i)).toUInt() & 0xFF) : 0;
}

// Gun fire entries on the left button of matrices 2, 3 and 4.
void setGunFire(Matrix &f, Matrix &g, Matrix &h, const QVariantList &periods)
{
    // Entry 0 of matrices 2, 3 and 4 gets function 0x0B with b1 set to 0, 1 and 2 and the matching
    // period in b2.
    f[0] = {0x0B, 0, period(periods, 0), 0};
    g[0] = {0x0B, 1, period(periods, 1), 0};
    h[0] = {0x0B, 2, period(periods, 2), 0};
}
} // namespace

void KeyMatrixSettings::mouseSetKeyMatrix(const QVariantList &src64, bool isSendData, const QVariantList &otherParam)
{
    // Values are unwrapped from QJSValue first. Missing elements are stored and converted as 0, so
    // every profile keeps all 16 entries of four bytes.
    const QVariantList values = qmlvalue::toList(QVariant(src64));
    QSettings *profile = store.currentProfileSettings();
    for (int k = 0; k < kEntries; ++k) {
        QVariantList entry;
        for (int j = 0; j < 4; ++j)
            entry.append(4 * k + j < values.size() ? values.at(4 * k + j) : QVariant(0));
        profile->setValue(entryKey("mouseKeyMatrix", k), entry);
    }
    if (!isSendData)
        return;

    Matrix m{};
    // gun records whether any converted entry is gun mode, and it chooses among the three send
    // paths below.
    bool gun = false;
    for (int k = 0; k < kEntries; ++k) {
        Entry scene;
        for (int j = 0; j < 4; ++j)
            scene[size_t(j)] = qmlvalue::byteAt(values, 4 * k + j);
        m[size_t(k)] = keymatrix::toDevice(scene, store.is560());
        gun = gun || m[size_t(k)][0] == kGunMode;
    }
    // The gun check runs before this step, so the fixed gun-mode entry 7 on its own never selects
    // a gun path. The scene's entries 8 to 10 are overwritten here.
    keymatrix::applyFixedEntries(m);

    const QVariantList periods = qmlvalue::toList(QVariant(otherParam));
    // Without gun mode, the 560 gets the matrix as device profile current + 1, and the 553 always
    // gets it as matrix 1.
    if (!gun)
        sendMatrix(m, store.is560() ? store.currentProfile() + 1 : 1);
    else if (store.is560())
        sendGun560(m, periods);
    else
        sendGun553(m, periods);
}

void KeyMatrixSettings::sendGun560(Matrix &m, const QVariantList &periods)
{
    Matrix f = firmwareDefault();
    Matrix g = f;
    Matrix h = f;
    auto &image0 = store.image(0);
    for (int k = 0; k < kEntries; ++k) {
        if (m[size_t(k)][0] != kGunMode)
            continue;
        // Example: level 2 sets b2 to 1 in m, 3 in f, 0 in g and 0 in h, and sets byte kGunLevel
        // of image 0 to 15. A level outside 1 to 3 only sets b0.
        const uint8_t level = m[size_t(k)][2];
        f[size_t(k)][0] = g[size_t(k)][0] = h[size_t(k)][0] = kGunMode;
        // Levels 1 to 3 leave 1, 2 or 3 of the four matrices in gun mode.
        static constexpr uint8_t kF[] = {0, 3, 3}, kG[] = {0, 0, 3}, kImage[] = {7, 15, 31};
        if (level >= 1 && level <= 3) {
            m[size_t(k)][2] = 1;
            f[size_t(k)][2] = kF[level - 1];
            g[size_t(k)][2] = kG[level - 1];
            h[size_t(k)][2] = 0;
            image0[imagelayout::kGunLevel] = kImage[level - 1];
        }
    }
    setGunFire(f, g, h, periods);
    // Image 0 in the store has already been patched at this point, even when there is no HID
    // thread.
    if (!hid)
        return;
    // Image 0 goes out with its new gun level before the four matrices, and device profile 1 is
    // selected last.
    hid->hid560_0CH_setProfile(image0.data(), 0);
    sendMatrix(m, 1);
    sendMatrix(f, 2);
    sendMatrix(g, 3);
    sendMatrix(h, 4);
    hid->hid560_02H_SetCurrentProfile(1);
}

void KeyMatrixSettings::sendGun553(Matrix &m, const QVariantList &periods)
{
    Matrix f = firmwareDefault();
    Matrix g = f;
    Matrix h = f;
    for (int k = 0; k < kEntries; ++k) {
        if (m[size_t(k)][0] != kGunMode)
            continue;
        const uint8_t level = m[size_t(k)][2];
        // The same entry in all four matrices is rewritten: b0 becomes gun mode, b1 becomes 0, b2
        // becomes 1, and b3 comes from the level's row. Level 2, for example, gives b3 values of
        // 1, 2, 0 and 0 for matrices 1 to 4.
        Entry *all[] = {&m[size_t(k)], &f[size_t(k)], &g[size_t(k)], &h[size_t(k)]};
        // b3 of matrices 1..4 per level: the matrices that keep the gun in step.
        static constexpr uint8_t kLevelB3[3][4] = {{1, 0, 0, 0}, {1, 2, 0, 0}, {1, 2, 3, 0}};
        for (int i = 0; i < 4; ++i) {
            Entry &e = *all[i];
            e[0] = kGunMode;
            if (level >= 1 && level <= 3)
                e[3] = kLevelB3[level - 1][i];
            e[2] = 1;
            e[1] = 0;
        }
    }
    setGunFire(f, g, h, periods);
    if (!hid)
        return;
    sendMatrix(m, 1);
    sendMatrix(f, 2);
    sendMatrix(g, 3);
    sendMatrix(h, 4);
    hid->hid553_02H_SetCurrentKeyMatrix(1);
}

void KeyMatrixSettings::sendMatrix(Matrix &m, int number)
{
    if (!hid)
        return;
    // The 16 four-byte entries are contiguous (the header asserts 64 bytes), so the matrix goes
    // out as one 64-byte buffer. The number is cut to its low byte.
    auto *bytes = reinterpret_cast<uchar *>(m.data());
    if (store.is560())
        hid->hid560_0DH_SetKeyMatrix(bytes, uchar(number & 0xFF));
    else
        hid->hid553_12H_SetKeyMatrix(bytes, uchar(number & 0xFF));
}

Matrix KeyMatrixSettings::firmwareDefault() const
{
    // Entries missing from the profile read as zero bytes.
    Matrix f{};
    QSettings *profile = store.currentProfileSettings();
    for (int k = 0; k < kEntries; ++k) {
        const QVariantList entry = qmlvalue::toList(profile->value(entryKey("mouseFwKeyMatrix", k)));
        for (int j = 0; j < 4; ++j)
            f[size_t(k)][size_t(j)] = qmlvalue::byteAt(entry, j);
    }
    return f;
}

QVariantList KeyMatrixSettings::mouseGetKeydefine(const QVariant &index, bool isRecovery) const
{
    // With isRecovery set, the key is read from the factory settings instead of the current
    // profile. The key may be a QML number or text, and an absent key gives an empty list.
    QSettings *s = isRecovery ? store.factory() : store.currentProfileSettings();
    return qmlvalue::toList(s->value(QStringLiteral("mouseKeyMatrix/") + qmlvalue::keyText(index)));
}

void KeyMatrixSettings::mouseResetKeyMatrix()
{
    // Only matrices 2 to 4 are reset to the firmware default; matrix 1 keeps its assignments.
    Matrix f = firmwareDefault();
    for (int number = 2; number <= 4; ++number)
        sendMatrix(f, number);
}

void KeyMatrixSettings::mouseSwitchKeyMatrix(int indexNo)
{
    if (!hid)
        return;
    // The 560 takes the number as given and the 553 takes one less, so indexNo 1 selects 553
    // matrix 0.
    if (store.is560())
        hid->hid560_02H_SetCurrentProfile(uchar(indexNo & 0xFF));
    else
        hid->hid553_02H_SetCurrentKeyMatrix(uchar((indexNo - 1) & 0xFF));
}

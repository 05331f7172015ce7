#pragma once
// Button assignments: stored per profile in the scene's encoding, converted and sent to the
// mouse, with the four matrices of gun mode; reset to and switch between the matrices.
#include "KeyMatrixCodes.h"

#include <QVariant>

class Hid_Thread;
class SettingsStore;

class KeyMatrixSettings
{
public:
    KeyMatrixSettings(SettingsStore &store, Hid_Thread *hid = nullptr) : store(store), hid(hid) {}
    void setHidThread(Hid_Thread *thread) { hid = thread; }

    void mouseSetKeyMatrix(const QVariantList &src64, bool isSendData, const QVariantList &otherParam);
    QVariantList mouseGetKeydefine(const QVariant &index, bool isRecovery) const;
    void mouseResetKeyMatrix();
    void mouseSwitchKeyMatrix(int indexNo);

    // The mouse's own default matrix of the current profile (mouseFwKeyMatrix/0..15).
    keymatrix::Matrix firmwareDefault() const;

private:
    void sendMatrix(keymatrix::Matrix &m, int number);
    void sendGun560(keymatrix::Matrix &m, const QVariantList &periods);
    void sendGun553(keymatrix::Matrix &m, const QVariantList &periods);

    SettingsStore &store;
    Hid_Thread *hid;
};

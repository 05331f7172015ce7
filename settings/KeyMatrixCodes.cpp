#include "KeyMatrixCodes.h"

namespace keymatrix {

Entry toDevice(const Entry &scene, bool is560)
{
    Entry e = scene;
    switch (scene[0]) {
    case 0:  // mouse button; 0x1E/2 in b2/b3 is the double fire
        e[0] = (scene[2] == 0x1E && scene[3] == 2) ? 10 : 1;
        break;
    case 1:  // fire
        e[0] = 10;
        break;
    case 2:  // key combination
    case 6:  // Windows function
    case 7:  // shortcut
        e[0] = 0;
        break;
    case 3:  // media key
        e[0] = 3;
        break;
    case 4:  // macro: the mouse numbers macros from 1
        e[0] = 9;
        e[2] = uint8_t(scene[2] + 1);
        break;
    case 5:  // DPI function; b2 4 is the sniper key
        if (scene[2] == 4)
            e = is560 ? Entry{0x0B, 0, 3, 3} : Entry{7, 0, 4, 1};
        else
            e[0] = 7;
        break;
    case 8:
        e[0] = kGunMode;
        break;
    case 0xFF:  // wheel
        e[0] = 4;
        break;
    default:
        break;
    }
    return e;
}

void applyFixedEntries(Matrix &m)
{
    m[8] = m[7];
    m[7] = kFixed7;
    m[9] = kFixed9;
    m[10] = kFixed10;
}

} // namespace keymatrix

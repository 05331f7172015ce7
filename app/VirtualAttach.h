#pragma once
// --virtual-mouse: a virtual mouse that looks like the installed product's first
// device-table entry and family, so the whole program runs without the hardware.
#include "../sim/VirtualMouse.h"

#include <QString>

// The virtual mouse described by apConfig.bin: its first table entry (ids, usage
// pairs, reportLength, isEncode, sCode) and mouse/icType.
VirtualMouseSpec virtualMouseSpecFor(const QString &apConfigPath);

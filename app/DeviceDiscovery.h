#pragma once
// The device table of apConfig.bin and the search for each device's two HID interfaces.
#include "../hid/DeviceInfo.h"

#include <QString>
#include <cstdint>

class HidBackend;
class QSettings;

namespace discovery {

// Hexadecimal text, with or without a 0x prefix, in either letter case; text that does not
// parse (or does not fit) gives 0.
uint16_t parseHex16(const QString &text);
int32_t parseHexSigned(const QString &text);
// False for "", "0" and "false" in any letter case, true otherwise.
bool parseBool(const QString &text);

// Sections [0] .. [deviceCount - 1], in order; both paths empty.
DeviceTable readDeviceTable(QSettings &ini);
DeviceTable readDeviceTable(const QString &iniPath);

// Fills the command path (usagePage/usage) and the notification path (usagePage2/usage2)
// of each entry from the backend's enumeration; a later match overwrites an earlier one.
void findInterfaces(DeviceTable &table, HidBackend &backend);

} // namespace discovery

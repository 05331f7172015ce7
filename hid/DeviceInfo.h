#pragma once
#include <QList>
#include <QString>
#include <cstdint>

// One row of the device table in apConfig.bin plus the two interface paths found by discovery.
struct DeviceInfo {
    int32_t type = -1;
    uint16_t vid = 0;
    uint16_t pid = 0;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint16_t usagePage2 = 0;
    uint16_t usage2 = 0;
    int32_t reportLength = 32;
    bool isEncode = false;
    QString sCode = QStringLiteral("583016");
    QString commandPath;       // empty: interface not present
    QString notificationPath;  // empty: interface not present
};

using DeviceTable = QList<DeviceInfo>;

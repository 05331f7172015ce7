#include "VirtualAttach.h"
#include "DeviceDiscovery.h"

#include <QSettings>

VirtualMouseSpec virtualMouseSpecFor(const QString &apConfigPath)
{
    VirtualMouseSpec desc;
    QSettings ini(apConfigPath, QSettings::IniFormat);
    const DeviceTable table = discovery::readDeviceTable(ini);
    if (!table.isEmpty()) {
        const DeviceInfo &d = table.first();
        desc.vid = d.vid;
        desc.pid = d.pid;
        desc.usagePage = d.usagePage;
        desc.usage = d.usage;
        desc.usagePage2 = d.usagePage2;
        desc.usage2 = d.usage2;
        desc.reportLength = d.reportLength;
        desc.isEncode = d.isEncode;
        desc.sCode = d.sCode.toStdString();
    }
    desc.family = ini.value(QStringLiteral("mouse/icType")).toString() == QLatin1String("560")
        ? MouseFamily::IC560
        : MouseFamily::IC553;
    return desc;
}

#include "VirtualAttach.h"
#include "DeviceDiscovery.h"

#include <QSettings>

VirtualMouseSpec virtualMouseSpecFor(const QString &apConfigPath)
{
    VirtualMouseSpec spec;
    QSettings ini(apConfigPath, QSettings::IniFormat);
    const DeviceTable table = discovery::readDeviceTable(ini);
    if (!table.isEmpty()) {
        const DeviceInfo &d = table.first();
        spec.vid = d.vid;
        spec.pid = d.pid;
        spec.usagePage = d.usagePage;
        spec.usage = d.usage;
        spec.usagePage2 = d.usagePage2;
        spec.usage2 = d.usage2;
        spec.reportLength = d.reportLength;
        spec.isEncode = d.isEncode;
        spec.sCode = d.sCode.toStdString();
    }
    spec.family = ini.value(QStringLiteral("mouse/icType")).toString() == QLatin1String("560")
        ? MouseFamily::IC560
        : MouseFamily::IC553;
    return spec;
}

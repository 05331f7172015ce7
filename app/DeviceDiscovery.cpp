#include "DeviceDiscovery.h"
#include "../hid/HidBackend.h"

#include <QSettings>

namespace discovery {

namespace {
QString stripHexPrefix(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        t = t.mid(2);
    else if (t.startsWith(QLatin1String("-0x"), Qt::CaseInsensitive))
        t = QLatin1Char('-') + t.mid(3);
    return t;
}

QString text(QSettings &ini, const QString &key) { return ini.value(key).toString(); }
} // namespace

uint16_t parseHex16(const QString &value)
{
    bool ok = false;
    const ushort v = stripHexPrefix(value).toUShort(&ok, 16);
    return ok ? v : 0;
}

int32_t parseHexSigned(const QString &value)
{
    bool ok = false;
    const int v = stripHexPrefix(value).toInt(&ok, 16);
    return ok ? v : 0;
}

bool parseBool(const QString &value)
{
    const QString t = value.trimmed();
    return !(t.isEmpty() || t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

DeviceTable readDeviceTable(QSettings &ini)
{
    DeviceTable table;
    const int count = ini.value(QStringLiteral("common/deviceCount"), 0).toInt();
    for (int i = 0; i < count; ++i) {
        ini.beginGroup(QString::number(i));
        DeviceInfo d;
        if (ini.contains(QStringLiteral("type")))
            d.type = parseHexSigned(text(ini, QStringLiteral("type")));
        d.vid = parseHex16(text(ini, QStringLiteral("vid")));
        d.pid = parseHex16(text(ini, QStringLiteral("pid")));
        d.usagePage = parseHex16(text(ini, QStringLiteral("usagePage")));
        d.usage = parseHex16(text(ini, QStringLiteral("usage")));
        d.usagePage2 = parseHex16(text(ini, QStringLiteral("usagePage2")));
        d.usage2 = parseHex16(text(ini, QStringLiteral("usage2")));
        // Frames are streamed in chunks of this size: a length that is not a positive number
        // would stall the data phase, so it keeps the default.
        bool ok = false;
        const int len = text(ini, QStringLiteral("reportLength")).toInt(&ok);
        if (ok && len > 0)
            d.reportLength = len;
        d.isEncode = parseBool(text(ini, QStringLiteral("isEncode")));
        if (ini.contains(QStringLiteral("sCode")))
            d.sCode = text(ini, QStringLiteral("sCode"));
        ini.endGroup();
        table.append(d);
    }
    return table;
}

DeviceTable readDeviceTable(const QString &iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    return readDeviceTable(ini);
}

void findInterfaces(DeviceTable &table, HidBackend &backend)
{
    for (DeviceInfo &d : table) {
        d.commandPath.clear();
        d.notificationPath.clear();
        for (const HidInterfaceInfo &itf : backend.enumerate(d.vid, d.pid)) {
            if (itf.usagePage == d.usagePage && itf.usage == d.usage)
                d.commandPath = QString::fromLatin1(itf.path.c_str());
            if (itf.usagePage == d.usagePage2 && itf.usage == d.usage2)
                d.notificationPath = QString::fromLatin1(itf.path.c_str());
        }
    }
}

} // namespace discovery

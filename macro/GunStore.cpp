#include "GunStore.h"

#include "VariantText.h"

#include <QFile>
#include <QSettings>

namespace {
const QString group = QStringLiteral("gunData/");

QString keyText(const QVariant &v)
{
    return VariantText::plain(v).toString();
}
}  // namespace

GunStore::GunStore(const QString &path) : file(path) {}

bool GunStore::exists() const
{
    return QFile::exists(file);
}

QVariantList GunStore::getGunData(const QVariant &name) const
{
    if (!exists())
        return {};
    QSettings guns(file, QSettings::IniFormat);
    return VariantText::toTextList(guns.value(group + keyText(name)));
}

QStringList GunStore::getGunDataKey() const
{
    if (!exists())
        return {};
    QSettings guns(file, QSettings::IniFormat);
    guns.beginGroup(QStringLiteral("gunData"));
    return guns.childKeys();
}

void GunStore::mouseSaveGundata(const QVariant &index, const QVariantList &src6) const
{
    if (!exists() || src6.size() < kRecordSize)
        return;
    QVariantList record;
    for (int i = 0; i < kRecordSize; ++i)
        record << VariantText::plain(src6.at(i));
    QSettings guns(file, QSettings::IniFormat);
    guns.setValue(group + keyText(index), record);
    guns.sync();
}

void GunStore::modifyGundata(const QVariant &modifyType, const QVariantList &src6) const
{
    if (!exists())
        return;
    const int type = VariantText::plain(modifyType).toInt();
    if (type == 0 && !src6.isEmpty()) {
        QSettings guns(file, QSettings::IniFormat);
        guns.remove(group + keyText(src6.at(0)));
        guns.sync();
    } else if (type == 1 && src6.size() >= 7) {
        QSettings guns(file, QSettings::IniFormat);
        guns.remove(group + keyText(src6.at(6)));
        QVariantList record;
        for (int i = 1; i <= 5; ++i)
            record << VariantText::plain(src6.at(i));
        guns.setValue(group + keyText(src6.at(0)), record);
        guns.sync();
    }
}

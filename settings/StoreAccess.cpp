/*
 * Maps the scene's keyed reads and writes onto the store's open QSettings objects. Profile keys go
 * to whichever profile is current at the moment of the call, isRecovery reads go to the factory
 * profile pD.bin, and global keys go to apConfig.bin. Every key is turned into text by keyText,
 * and every written value passes through unwrap before setValue.
 */
#include "StoreAccess.h"

#include "QmlValue.h"
#include "SettingsStore.h"

using qmlvalue::keyText;
using qmlvalue::unwrap;

namespace {
// Builds "group/<index text>", so group XYSensitive with an index whose text is 2 gives the key
// XYSensitive/2.
QString indexedKey(const char *group, const QVariant &index)
{
    return QLatin1String(group) + QLatin1Char('/') + keyText(index);
}
} // namespace

QVariant StoreAccess::getData(const QVariant &key, bool isRecovery) const
{
    // The profile object is fetched on every call rather than cached, so reads after
    // setCurrentProfileIndex or reopenProfile see the new object.
    QSettings *s = isRecovery ? store.factory() : store.currentProfileSettings();
    return s->value(keyText(key));
}

QVariantList StoreAccess::getDataList(const QVariant &key, bool isRecovery) const
{
    return qmlvalue::toList(getData(key, isRecovery));
}

void StoreAccess::setData(const QVariant &key, const QVariant &data)
{
    store.currentProfileSettings()->setValue(keyText(key), unwrap(data));
}

void StoreAccess::setDataList(const QVariant &key, const QVariantList &datalist)
{
    store.currentProfileSettings()->setValue(keyText(key), unwrap(QVariant(datalist)));
}

QVariant StoreAccess::getGlobalData(const QVariant &key) const
{
    return store.global()->value(keyText(key));
}

void StoreAccess::setGlobalData(const QVariant &key, const QVariant &tmpdata)
{
    store.global()->setValue(keyText(key), unwrap(tmpdata));
}

QVariant StoreAccess::getXYSensitive(const QVariant &index) const
{
    // A key absent from the profile reads as 4.
    return store.currentProfileSettings()->value(indexedKey("XYSensitive", index), 4);
}

void StoreAccess::setXYSensitive(const QVariant &index, const QVariant &xyData)
{
    store.currentProfileSettings()->setValue(indexedKey("XYSensitive", index), unwrap(xyData));
}

QVariant StoreAccess::getselectGun(const QVariant &index) const
{
    // A key absent from the profile reads as an empty string.
    return store.currentProfileSettings()->value(indexedKey("selectGun", index), QStringLiteral(""));
}

void StoreAccess::setSelectGun(const QVariant &index, const QVariant &xyData)
{
    store.currentProfileSettings()->setValue(indexedKey("selectGun", index), unwrap(xyData));
}

void StoreAccess::resetApconfig()
{
    // Copies apConfigD.bin over apConfig.bin and reopens the global object. The returned bool is
    // dropped, so a missing factory file leaves apConfig.bin unchanged without any signal to the
    // caller.
    store.replaceGlobalFile(store.globalFactoryPath());
}

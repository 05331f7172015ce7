#pragma once
// The scene's keyed access to the open settings files: the current profile, the factory
// profile (isRecovery) and apConfig.bin. Keys are "group/name" texts or QML numbers.
#include <QVariant>

class SettingsStore;

class StoreAccess
{
public:
    explicit StoreAccess(SettingsStore &store) : store(store) {}

    QVariant getData(const QVariant &key, bool isRecovery) const;
    QVariantList getDataList(const QVariant &key, bool isRecovery) const;
    void setData(const QVariant &key, const QVariant &data);
    void setDataList(const QVariant &key, const QVariantList &datalist);

    QVariant getGlobalData(const QVariant &key) const;
    void setGlobalData(const QVariant &key, const QVariant &tmpdata);

    QVariant getXYSensitive(const QVariant &index) const;      // default 4
    void setXYSensitive(const QVariant &index, const QVariant &xyData);
    QVariant getselectGun(const QVariant &index) const;        // default ""
    void setSelectGun(const QVariant &index, const QVariant &xyData);

    // Restores apConfig.bin from apConfigD.bin. The flags and icType keep their values
    // until the next start.
    void resetApconfig();

private:
    SettingsStore &store;
};

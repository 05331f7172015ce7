#pragma once
// Gun records in ./modules/gun/gunData.bin, group gunData: key = record index, value = the
// six values name, key, period, x, y, times. The file is product data installed with the
// program: without it nothing is read or written (it is never created here).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class GunStore
{
public:
    explicit GunStore(const QString &path = QStringLiteral("./modules/gun/gunData.bin"));

    bool exists() const;
    // The record as six texts; empty when the file or the record is missing.
    QVariantList getGunData(const QVariant &name) const;
    QStringList getGunDataKey() const;
    // Stores the first six values under the index; fewer than six store nothing.
    void mouseSaveGundata(const QVariant &index, const QVariantList &src6) const;
    // Type 0 removes the record named by value 0. Type 1 removes the record named by value 6
    // and stores values 1..5 under the name in value 0 (needs seven values).
    void modifyGundata(const QVariant &modifyType, const QVariantList &src6) const;

    static constexpr int kRecordSize = 6;

private:
    QString file;
};

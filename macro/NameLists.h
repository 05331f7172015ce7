#pragma once
// The user's ordered name lists in ./modules/setting/name.bin:
//   0 macro/macroName, 1 gun/gunName, 2 profile/profileName, 3 gun/selectGun.
// A one-text list is stored with the sentinel "loaderdorsil" appended, since the INI store
// writes a single text as a plain value rather than a list; readers drop it again.
#include <QString>
#include <QStringList>
#include <QVariantList>

class NameLists
{
public:
    static const QString sentinel;

    explicit NameLists(const QString &path = QStringLiteral("./modules/setting/name.bin"));

    // Stores the whole list (an empty one removes the key). Unknown types write nothing.
    bool updataNameList(unsigned type, const QStringList &nameList) const;
    // The stored list as texts, the sentinel included; empty for an unknown type or key.
    QVariantList getNameList(unsigned type) const;

    // The key of a list type; empty for an unknown type.
    static QString keyFor(unsigned type);

private:
    QString file;
};

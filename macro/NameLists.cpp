/*
 * Reads and writes the name lists in name.bin, where keyFor maps each list type to one key. Each
 * call opens its own QSettings on the file; updataNameList creates the folder first and syncs
 * before returning.
 */
#include "NameLists.h"

#include "VariantText.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

const QString NameLists::sentinel = QStringLiteral("loaderdorsil");

NameLists::NameLists(const QString &path) : file(path) {}

QString NameLists::keyFor(unsigned type)
{
    switch (type) {
    case 0: return QStringLiteral("macro/macroName");
    case 1: return QStringLiteral("gun/gunName");
    case 2: return QStringLiteral("profile/profileName");
    case 3: return QStringLiteral("gun/selectGun");
    default: return {};
    }
}

bool NameLists::updataNameList(unsigned type, const QStringList &nameList) const
{
    const QString key = keyFor(type);
    // Unknown types also report true.
    if (key.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings names(file, QSettings::IniFormat);
    if (nameList.isEmpty()) {
        names.remove(key);
    } else {
        QStringList stored = nameList;
        // Example: {"A"} is stored as A, loaderdorsil, while {"A","B"} is stored unchanged.
        if (stored.size() == 1)
            stored << sentinel;
        names.setValue(key, stored);
    }
    names.sync();
    return true;
}

QVariantList NameLists::getNameList(unsigned type) const
{
    const QString key = keyFor(type);
    if (key.isEmpty())
        return {};
    QSettings names(file, QSettings::IniFormat);
    return VariantText::toTextList(names.value(key));
}

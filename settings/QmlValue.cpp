/*
 * Normalises values that come from QML and from INI files: unwrap peels QJSValue wrappers
 * recursively, toList shapes any stored value into a list, and byteAt reads one byte with a
 * default of 0.
 */
#include "QmlValue.h"

#include <QJSValue>
#include <QStringList>

namespace qmlvalue {

QVariant unwrap(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return unwrap(value.value<QJSValue>().toVariant());
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        QVariantList list = value.toList();
        for (QVariant &element : list)
            element = unwrap(element);
        return list;
    }
    return value;
}

QString keyText(const QVariant &key)
{
    return unwrap(key).toString();
}

QVariantList toList(const QVariant &stored)
{
    const QVariant value = unwrap(stored);
    if (!value.isValid() || value.isNull())
        return {};
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QVariantList>())
        return value.toList();
    if (type == QMetaType::fromType<QStringList>()) {
        QVariantList list;
        for (const QString &text : value.toStringList())
            list.append(text);
        return list;
    }
    // Texts and byte arrays are kept whole as a one-element list and are never split into parts.
    if (value.canConvert<QVariantList>() && type != QMetaType::fromType<QString>()
        && type != QMetaType::fromType<QByteArray>())
        return value.toList();
    return QVariantList{value};
}

unsigned char byteAt(const QVariantList &list, int i)
{
    if (i < 0 || i >= list.size())
        return 0;
    // Example: 300 gives 44, and -1 gives 255.
    return static_cast<unsigned char>(list.at(i).toInt() & 0xFF);
}

} // namespace qmlvalue

/*
 * Unwraps QML values and turns stored QSettings values into lists or single texts. toList and
 * toText both call plain first, and toTextList builds on toList, so every reader sees the same
 * unwrapping.
 */
#include "VariantText.h"

#include <QJSValue>

namespace VariantText {

QVariant plain(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        return v.value<QJSValue>().toVariant();
    return v;
}

QVariantList toList(const QVariant &value)
{
    const QVariant v = plain(value);
    // A null value, such as a null string, reads as absent too.
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QStringList: {
        QVariantList out;
        for (const QString &s : v.toStringList())
            out << s;
        return out;
    }
    case QMetaType::QVariantList:
        return v.toList();
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // An empty text gives an empty list rather than a list holding one empty element.
        return v.toString().isEmpty() ? QVariantList{} : QVariantList{v.toString()};
    default:
        // A number or bool stored where a list is expected is not a list.
        return {};
    }
}

QVariantList toTextList(const QVariant &v)
{
    QVariantList out;
    for (const QVariant &e : toList(v))
        out << plain(e).toString();
    return out;
}

QString toText(const QVariant &value)
{
    const QVariant v = plain(value);
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

}  // namespace VariantText

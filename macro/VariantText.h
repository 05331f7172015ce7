#pragma once
// Conversions between what QML hands over, what QSettings keeps in memory and the texts
// that the scene expects back.
#include <QStringList>
#include <QVariant>

namespace VariantText {

// A JS value passed to a QVariant parameter arrives wrapped in a QJSValue; stored as is it
// would become an unreadable blob, so it is unwrapped first.
QVariant plain(const QVariant &v);

// A stored value as a list. A QSettings list reads back as a QStringList after a restart but
// as the original QVariantList within the same process; a single text is a one-element list
// (Qt 6 would otherwise split it into characters); an absent value is an empty list.
QVariantList toList(const QVariant &v);

// The same list with every element as its text, so callers see "10" whether or not the
// value came from the file or from the settings object's cache.
QVariantList toTextList(const QVariant &v);

// A stored entry as one text. An unquoted "1,A" in a hand-edited file reads as a list of two
// texts; joining them with "," gives the entry back.
QString toText(const QVariant &v);

}  // namespace VariantText

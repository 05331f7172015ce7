#pragma once
// Conversions of the values QML hands to the view's slots, and of the texts INI files give
// back, into what the store writes and the operations use.
#include <QString>
#include <QVariant>

namespace qmlvalue {

// A JS value that reached a QVariant parameter arrives as a QJSValue; written as is it
// becomes an unreadable blob. Unwraps it (arrays become QVariantList, recursively).
QVariant unwrap(const QVariant &value);

// A key given as a QML number or text: "XYSensitive/" + 0 is "XYSensitive/0".
QString keyText(const QVariant &key);

// A stored value as a list: a list of two or more elements reads back as texts, a
// one-element list as itself, a plain text as a one-element list (never a list of its
// characters), an absent value as an empty list.
QVariantList toList(const QVariant &value);

// Low 8 bits of element i converted with toInt(); 0 when the list is shorter.
unsigned char byteAt(const QVariantList &list, int i);

} // namespace qmlvalue

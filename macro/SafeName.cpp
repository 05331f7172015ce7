/*
 * Decides whether a text may become a single file-name component, returning false at the first
 * rule it breaks.
 */
#include "SafeName.h"

#include <QRegularExpression>

namespace SafeName {

bool isSafe(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // 255 bytes is the usual limit of one path component; ".bin" / ".ini" take four.
    if (name.toUtf8().size() > 250)
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        // Refuses C0 control characters, DEL and the C1 controls 0x80..0x9F.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            return false;
        if (QStringLiteral("/\\<>:\"|?*").contains(c))
            return false;
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // Matches "nul" and "Com1.txt" but not "CONSOLE", because a device name must be followed by
    // nothing or by a dot.
    return !device.match(name).hasMatch();
}

}  // namespace SafeName

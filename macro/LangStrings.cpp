/*
 * Holds the DPI balloon texts that several threads share, and reads language INI files.
 * getLangStrings checks the language code with SafeName before building a path, then reads section
 * typeStr by its total count. When the section is "other", it copies up to eight of those texts
 * into dpiTrayTexts under the mutex, and dpiTrayText reads them under the same mutex.
 */
#include "LangStrings.h"

#include "SafeName.h"

#include <QFile>
#include <QMutexLocker>
#include <QSettings>

QString dpiTrayTexts[8] = {
    QStringLiteral("DPI Switch to"), QStringLiteral("DPI Switch to"),
    QStringLiteral("DPI Switch to"), QStringLiteral("DPI Switch to"),
    QStringLiteral("DPI Switch to"), QStringLiteral("DPI Switch to"),
    QStringLiteral("DPI Switch to"), QStringLiteral("DPI Switch to"),
};
QMutex dpiTrayTextsMutex;

QString dpiTrayText(int stage)
{
    // Example: stage 3 reads entry 2, while stage 0 or stage 9 reads entry 7.
    const int entry = (stage >= 1 && stage <= 7) ? stage - 1 : 7;
    QMutexLocker lock(&dpiTrayTextsMutex);
    return dpiTrayTexts[entry];
}

LangStrings::LangStrings(const QString &i18nDir) : dir(i18nDir) {}

QStringList LangStrings::getLangStrings(const QString &typeStr, const QString &langCode) const
{
    QStringList texts;
    // The language code names a file; it must not lead out of the language folder.
    if (!SafeName::isSafe(langCode))
        return texts;
    const QString path = dir + QLatin1Char('/') + langCode + QStringLiteral(".ini");
    if (!QFile::exists(path))
        return texts;

    {
        // Qt 6 reads INI files as UTF-8.
        QSettings file(path, QSettings::IniFormat);
        file.beginGroup(typeStr);
        // A missing or non-numeric total gives 0, so no text is read.
        const int total = file.value(QStringLiteral("total"), 0).toInt();
        for (int i = 0; i < total; ++i)
            texts << file.value(QString::number(i), QString()).toString();
        file.endGroup();
    }

    if (typeStr == QLatin1String("other")) {
        QMutexLocker lock(&dpiTrayTextsMutex);
        // A section with fewer than eight texts replaces only that many entries; the rest keep
        // their earlier text.
        for (int i = 0; i < 8 && i < texts.size(); ++i)
            dpiTrayTexts[i] = texts.at(i);
    }
    return texts;
}

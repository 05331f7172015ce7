#pragma once
// Language files ./modules/i18n/<language>.ini: one section per text group with `total` and
// the texts under the keys 0..total-1, read as UTF-8.
#include <QMutex>
#include <QString>
#include <QStringList>

// The DPI balloon texts, entry k for DPI stage k + 1; "DPI Switch to" until a language's
// "other" section replaces them. Written on the GUI thread by getLangStrings; read through
// dpiTrayText(), which takes dpiTrayTextsMutex, so the notification listener may read it from
// its pool thread as well. Direct access to the array must hold the mutex.
extern QString dpiTrayTexts[8];
extern QMutex dpiTrayTextsMutex;

// The balloon text for a reported stage: entry s - 1 for stages 1..7, entry 7 for any other.
QString dpiTrayText(int stage);

class LangStrings
{
public:
    explicit LangStrings(const QString &i18nDir = QStringLiteral("./modules/i18n"));

    // Texts of section typeStr of <langCode>.ini, keys 0..total-1 (a missing key is an empty
    // text). The "other" section also replaces dpiTrayTexts with its first eight texts.
    QStringList getLangStrings(const QString &typeStr, const QString &langCode) const;

private:
    QString dir;
};

#include "TrayTexts.h"

#include "LangStrings.h"

#include <QMutexLocker>

void setDpiTrayTexts(const QStringList &texts)
{
    QMutexLocker lock(&dpiTrayTextsMutex);
    for (int i = 0; i < texts.size() && i < 8; ++i)
        dpiTrayTexts[i] = texts.at(i);
}

QString dpiBalloonText(int stage)
{
    return dpiTrayText(stage) + QLatin1Char(' ');
}

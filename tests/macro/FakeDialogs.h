#pragma once
#include "FileDialogs.h"

#include <QStringList>

// Answers the dialogs with a prepared path and remembers what was asked.
class FakeDialogs : public FileDialogs
{
public:
    QString answer;
    QStringList asked;  // "open|<caption>|<filter>" or "save|..."

    QString openFileName(const QString &caption, const QString &filter) override
    {
        asked << "open|" + caption + "|" + filter;
        return answer;
    }
    QString saveFileName(const QString &caption, const QString &filter) override
    {
        asked << "save|" + caption + "|" + filter;
        return answer;
    }
};

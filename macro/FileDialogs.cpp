#include "FileDialogs.h"

#include <QFileDialog>
#include <QStandardPaths>

static QString desktop()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString QtFileDialogs::openFileName(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentWidget, caption, desktop(), filter);
}

QString QtFileDialogs::saveFileName(const QString &caption, const QString &filter)
{
    return QFileDialog::getSaveFileName(parentWidget, caption, desktop(), filter);
}

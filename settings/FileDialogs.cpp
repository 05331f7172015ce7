/*
 * Implements the Qt file choice: both dialogs open modally over the stored parent, start in the
 * desktop folder and return the chosen path, which is empty when the user cancels.
 */
#include "FileDialogs.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace {
QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
} // namespace

QString QtFileDialogs::openFileName(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentWidget, title, desktopFolder(), filter);
}

QString QtFileDialogs::saveFileName(const QString &title, const QString &filter)
{
    return QFileDialog::getSaveFileName(parentWidget, title, desktopFolder(), filter);
}

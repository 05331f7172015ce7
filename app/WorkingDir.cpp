#include "WorkingDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
bool copyMissing(const QString &from, const QString &to)
{
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + src.mid(from.size());
        if (QFileInfo::exists(dst))
            continue;
        ok = QDir().mkpath(QFileInfo(dst).absolutePath()) && ok;
        // Installed files are read-only; the copy must be writable for the settings store.
        if (QFile::copy(src, dst))
            QFile::setPermissions(dst, QFile::permissions(dst) | QFile::WriteOwner | QFile::ReadOwner);
        else
            ok = false;
    }
    return ok;
}

bool writableFolder(const QString &path)
{
    const QFileInfo fi(path);
    return fi.isDir() && fi.isWritable();
}
} // namespace

QString executableDirectory(const QString &applicationFilePath)
{
    const int slash = applicationFilePath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? applicationFilePath : applicationFilePath.left(slash);
}

QString enterWorkingDirectory(const QString &applicationFilePath, const QString &userDataDir)
{
    const QString exeDir = executableDirectory(applicationFilePath);
    const QString local = exeDir + QStringLiteral("/modules");
    const QString shared = QDir::cleanPath(exeDir + QStringLiteral("/../share/korva/modules"));

    QString workDir = exeDir;
    const bool localUsable = writableFolder(local + QStringLiteral("/setting"));
    const QString installed = QFileInfo::exists(local + QStringLiteral("/setting")) ? local
                              : QFileInfo::exists(shared + QStringLiteral("/setting")) ? shared
                                                                                        : QString();
    if (!localUsable && !installed.isEmpty()) {
        const QString userDir = userDataDir.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/korva")
            : userDataDir;
        const QString userModules = userDir + QStringLiteral("/modules");
        if (QFileInfo::exists(userModules + QStringLiteral("/setting/apConfig.bin"))
            || copyMissing(installed, userModules))
            workDir = userDir;
    }
    // A failed change leaves relative paths at the start directory; nothing to report.
    QDir::setCurrent(workDir);
    return QDir::currentPath();
}

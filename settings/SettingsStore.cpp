/*
 * Owns the INI files in the settings folder: apConfig.bin, the factory pD.bin and one profile file
 * per profile from p1.bin upward, each held by a QSettings object. Files are swapped by retiring
 * the old object (flush, deferred delete), copying over the file and opening a fresh object on the
 * same path, so callers must fetch pointers again after a swap. The device family flags are read
 * once at construction, and everything is flushed on quit and on destruction.
 */
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cassert>

SettingsStore::SettingsStore(const QString &settingDir) : dir(settingDir)
{
    globalSettings = openIni(globalPath());
    defaultProfile = openIni(factoryPath());
    for (int i = 0; i < kProfileCount; ++i)
        profileSettings.push_back(openIni(profilePath(i)));

    // These flags are read only here; reopenGlobal and replaceGlobalFile do not refresh them.
    colorful = globalSettings->value(QStringLiteral("mouse/isColorful")).toBool();
    gun = globalSettings->value(QStringLiteral("mouse/isGun")).toBool();
    type = globalSettings->value(QStringLiteral("mouse/icType")).toString();
    variant55328 = globalSettings->value(QStringLiteral("mouse/is55328")).toBool();

    // The view may outlive the event loop when the program quits; flush then as well.
    if (auto *app = QCoreApplication::instance())
        quitConnection = QObject::connect(app, &QCoreApplication::aboutToQuit, [this] { sync(); });
}

SettingsStore::~SettingsStore()
{
    // The connection is dropped first, so the quit lambda cannot run on a destroyed store.
    QObject::disconnect(quitConnection);
    sync();
}

QString SettingsStore::globalPath() const { return dir + QStringLiteral("/apConfig.bin"); }
QString SettingsStore::globalFactoryPath() const { return dir + QStringLiteral("/apConfigD.bin"); }
QString SettingsStore::factoryPath() const { return dir + QStringLiteral("/pD.bin"); }
QString SettingsStore::profilePath(int index) const
{
    // Index 0 maps to p1.bin.
    return dir + QStringLiteral("/p%1.bin").arg(index + 1);
}

std::unique_ptr<QSettings> SettingsStore::openIni(const QString &path) const
{
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void SettingsStore::retire(std::unique_ptr<QSettings> &object)
{
    if (!object)
        return;
    // Pending writes are flushed here so that they reach the old file before it is replaced or
    // reopened.
    object->sync();
    // Someone up the call stack may still hold the pointer: release it from the event loop.
    object.release()->deleteLater();
}

void SettingsStore::setCurrentProfileIndex(int index)
{
    // Any out-of-range index selects profile 0.
    current = (index >= 0 && index < kProfileCount) ? index : 0;
}

QSettings *SettingsStore::profile(int index) const
{
    if (index < 0 || index >= int(profileSettings.size()))
        return nullptr;
    return profileSettings[size_t(index)].get();
}

void SettingsStore::reopenProfile(int index)
{
    // An invalid index is ignored.
    if (!profile(index))
        return;
    auto &slot = profileSettings[size_t(index)];
    const QString path = slot->fileName();
    retire(slot);
    slot = openIni(path);
}

void SettingsStore::reopenGlobal()
{
    const QString path = globalSettings->fileName();
    retire(globalSettings);
    globalSettings = openIni(path);
}

bool SettingsStore::replaceProfileFile(int index, const QString &source)
{
    if (!profile(index))
        return false;
    auto &slot = profileSettings[size_t(index)];
    const QString path = slot->fileName();
    retire(slot);
    // A fresh object is opened even when the copy fails, so the slot is never left empty; the
    // return value only reports whether the copy succeeded.
    const bool ok = replaceFileWithCopy(path, source);
    slot = openIni(path);
    return ok;
}

bool SettingsStore::replaceGlobalFile(const QString &source)
{
    const QString path = globalSettings->fileName();
    retire(globalSettings);
    const bool ok = replaceFileWithCopy(path, source);
    globalSettings = openIni(path);
    return ok;
}

void SettingsStore::sync()
{
    if (globalSettings)
        globalSettings->sync();
    if (defaultProfile)
        defaultProfile->sync();
    for (auto &p : profileSettings)
        if (p)
            p->sync();
}

SettingsStore::ProfileImage &SettingsStore::image(int n)
{
    assert(validImage(n));
    // When assert is compiled out, an invalid n falls back to image 0.
    return profileImages[size_t(validImage(n) ? n : 0)];
}

bool replaceFileWithCopy(const QString &target, const QString &source)
{
    const QFileInfo src(source);
    if (!src.isFile())
        return false;
    const QFileInfo dst(target);
    // Copying a file onto itself counts as success and leaves the file untouched.
    if (dst.exists() && src.canonicalFilePath() == dst.canonicalFilePath())
        return true;
    // QSettings keeps parsed files in a process-wide cache and re-reads one only when its
    // size or modification time (in milliseconds) changed: a same-size copy made within the
    // same millisecond would go unnoticed.
    const QDateTime before = dst.exists() ? dst.lastModified() : QDateTime();
    const QString temp = target + QStringLiteral(".new");
    // The copy is written to target.new first, so the target is removed only once a complete copy
    // exists.
    QFile::remove(temp);
    if (!QFile::copy(source, temp))
        return false;
    // QFile::copy keeps the source's permissions; a read-only export must not make the
    // profile read-only.
    QFile::setPermissions(temp, QFile::permissions(temp) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    if (dst.exists() && !QFile::remove(target)) {
        QFile::remove(temp);
        return false;
    }
    // If the rename fails after the target was removed, the copy is left at target.new.
    if (!QFile::rename(temp, target))
        return false;
    // Example: if the old file showed time T and the new one shows T or earlier, it is stamped T
    // plus one second, so the settings cache reads it again.
    if (before.isValid() && QFileInfo(target).lastModified() <= before) {
        QFile file(target);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime);
    }
    return true;
}

/*
 * Copies every p*.bin of the chosen product's setting folder in the source tree into a fresh
 * temporary directory. It then writes apConfig.bin and apConfigD.bin from the ProductFlags; the
 * two files differ only in common/name. Tests reach the folder through dir() and read or replace
 * single files with bytes and writeBytes. Everything is removed when the fixture is destroyed.
 */
#pragma once
// A temporary copy of one product's profile files with an apConfig.bin written for the
// test's flags, so every test starts from the installed data and leaves it untouched.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

// The defaults are a 553 mouse with every feature flag off.
struct ProductFlags {
    QString icType = QStringLiteral("553");
    bool colorful = false;
    bool gun = false;
    bool v55328 = false;
};

class SettingsFixture
{
public:
    explicit SettingsFixture(const QString &product = QStringLiteral("553"), const ProductFlags &flags = {})
    {
        const QDir src(QStringLiteral(KORVA_SOURCE_DIR "/modules/products/") + product + QStringLiteral("/setting"));
        // Only the profile files are copied; both apConfig files are always written fresh below.
        for (const QString &name : src.entryList({QStringLiteral("p*.bin")}, QDir::Files))
            QFile::copy(src.filePath(name), path(name));
        writeApConfig(QStringLiteral("apConfig.bin"), flags, QStringLiteral("korva"));
        writeApConfig(QStringLiteral("apConfigD.bin"), flags, QStringLiteral("korva factory"));
    }

    QString dir() const { return tmp.path(); }
    QString path(const QString &name) const { return tmp.filePath(name); }
    // Returns an empty array when the file cannot be opened.
    QByteArray bytes(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeBytes(const QString &name, const QByteArray &data) const
    {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(data);
    }

private:
    void writeApConfig(const QString &name, const ProductFlags &flags, const QString &title) const
    {
        // QSettings writes the file when s goes out of scope at the end of this function.
        QSettings s(path(name), QSettings::IniFormat);
        s.setValue(QStringLiteral("common/name"), title);
        s.setValue(QStringLiteral("common/deviceCount"), 1);
        s.setValue(QStringLiteral("mouse/icType"), flags.icType);
        s.setValue(QStringLiteral("mouse/isColorful"), flags.colorful);
        s.setValue(QStringLiteral("mouse/isGun"), flags.gun);
        s.setValue(QStringLiteral("mouse/is55328"), flags.v55328);
    }

    QTemporaryDir tmp;
};

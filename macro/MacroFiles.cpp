#include "MacroFiles.h"

#include "FileDialogs.h"
#include "SafeName.h"
#include "SettingsStore.h"
#include "VariantText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MacroFiles", text);
}

// A number from QML arrives as int or double; a whole double is stored without fraction.
QVariant storedNumber(const QVariant &value)
{
    const QVariant v = VariantText::plain(value);
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::abs(d) < 1e15 && d == std::trunc(d))
            return static_cast<qlonglong>(d);
    }
    return v;
}

}  // namespace

MacroFiles::MacroFiles(const QString &macroDir, FileDialogs *d) : dir(macroDir), dialogs(d) {}

QString MacroFiles::pathFor(const QString &name) const
{
    if (!SafeName::isSafe(name))
        return {};
    return dir + QLatin1Char('/') + name + QStringLiteral(".bin");
}

bool MacroFiles::createMacroIni(const QString &name, uint macroIndex) const
{
    const QString path = pathFor(name);
    if (path.isEmpty())
        return false;
    QDir().mkpath(dir);
    QSettings macro(path, QSettings::IniFormat);
    macro.beginGroup(QStringLiteral("config"));
    macro.setValue(QStringLiteral("index"), macroIndex);
    macro.setValue(QStringLiteral("total"), 0);
    macro.setValue(QStringLiteral("repeat"), 1);
    macro.setValue(QStringLiteral("did"), -1);
    macro.endGroup();
    macro.sync();
    return macro.status() == QSettings::NoError;
}

bool MacroFiles::saveMacroIni(const QString &name, const QStringList &macros,
                              const QVariant &repeat) const
{
    const QString path = pathFor(name);
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    QSettings macro(path, QSettings::IniFormat);
    macro.remove(QStringLiteral("macro"));
    macro.setValue(QStringLiteral("config/total"), macros.size());
    macro.setValue(QStringLiteral("config/repeat"), storedNumber(repeat));
    macro.beginGroup(QStringLiteral("macro"));
    for (int i = 0; i < macros.size(); ++i)
        macro.setValue(QString::number(i), macros.at(i));
    macro.endGroup();
    macro.sync();
    return macro.status() == QSettings::NoError;
}

QStringList MacroFiles::loadMacroIni(const QString &name) const
{
    QStringList out;
    const QString path = pathFor(name);
    if (path.isEmpty() || !QFile::exists(path))
        return out;
    QSettings macro(path, QSettings::IniFormat);
    // Imported files come from anywhere: a wild total must not hang the GUI thread.
    const int total = qMin(macro.value(QStringLiteral("config/total"), 0).toInt(), kMaxEntries);
    for (int i = 0; i < total; ++i)
        out << VariantText::toText(macro.value(QStringLiteral("macro/") + QString::number(i), 0));
    out << VariantText::toText(macro.value(QStringLiteral("config/repeat"), 0));
    return out;
}

bool MacroFiles::deleteMacroIni(const QString &name) const
{
    const QString path = pathFor(name);
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    return QFile::remove(path);
}

bool MacroFiles::loadMacroFile(const QString &name) const
{
    const QString target = pathFor(name);
    if (target.isEmpty() || !dialogs)
        return false;
    const QString chosen = dialogs->openFileName(tr("Open File"), tr("Macro(*.mc)"));
    if (chosen.isEmpty())
        return false;
    QDir().mkpath(dir);
    QFile::copy(chosen, target);  // never overwrites: an existing macro file stays
    // A failed copy must not pass for an import: the editor then creates an empty macro.
    return QFile::exists(target);
}

void MacroFiles::saveMacroFile(const QString &name) const
{
    const QString source = pathFor(name);
    if (source.isEmpty() || !dialogs || !QFile::exists(source))
        return;
    const QString chosen = dialogs->saveFileName(tr("Save File"), tr("Macro(*.mc)"));
    if (chosen.isEmpty())
        return;
    // Through a temporary copy: the chosen file is never left missing, and exporting onto
    // the macro's own file leaves it alone.
    replaceFileWithCopy(chosen, source);
}

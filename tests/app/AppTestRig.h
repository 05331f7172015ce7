/*
 * Gives the application tests a throwaway working folder, device-table text and a window that
 * keeps a record of its tray balloons. apConfig builds a [common] section whose deviceCount
 * matches the number of entries, then one numbered section per VirtualMouseSpec through
 * tableEntry, then a [mouse] section. Workdir writes that text to modules/setting/apConfig.bin
 * inside a temporary directory and keeps that directory current until it is destroyed.
 * RecordingWidget records each balloon and then passes it on to Widget, so tests can compare
 * titles, texts, icons and durations. sceneRoot and sceneChild reach into the window's QML view to
 * read scene properties by object name.
 */
#pragma once
// Shared pieces of the application shell tests: a working folder holding an apConfig.bin,
// device-table text for virtual mice, and a window that records its balloons.
#include "Widget.h"
#include "myQQuickView.h"
#include "../../sim/VirtualBackend.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

// One record per showTrayMessage call, holding the same four arguments.
struct Balloon {
    QString title;
    QString text;
    QSystemTrayIcon::MessageIcon icon;
    int msecs;
};

class RecordingWidget : public Widget
{
public:
    using Widget::Widget;
    QList<Balloon> balloons;
    // Returns only the balloon texts, in the order they were shown, for compact comparisons.
    QStringList texts() const
    {
        QStringList out;
        for (const Balloon &b : balloons)
            out << b.text;
        return out;
    }

protected:
    void showTrayMessage(const QString &title, const QString &text, QSystemTrayIcon::MessageIcon icon, int msecs) override
    {
        // Appends first and then forwards, so the real tray behaviour still runs and the list
        // grows by one per call.
        balloons.append({title, text, icon, msecs});
        Widget::showTrayMessage(title, text, icon, msecs);
    }
};

// Pads with zeros to at least four lowercase hex digits and adds no 0x prefix, so 0x4d9 becomes
// "04d9".
inline QString hex4(unsigned v) { return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')); }

// One [n] section describing the given virtual mouse.
inline QString tableEntry(int n, const VirtualMouseSpec &s)
{
    return QStringLiteral("[%1]\ntype=1\nvid=%2\npid=%3\nusagePage=%4\nusage=%5\nusagePage2=%6\nusage2=%7\n"
                          "reportLength=%8\nisEncode=%9\nsCode=%10\n\n")
        .arg(n)
        .arg(hex4(s.vid), hex4(s.pid), hex4(s.usagePage), hex4(s.usage), hex4(s.usagePage2), hex4(s.usage2))
        .arg(s.reportLength)
        .arg(s.isEncode ? QStringLiteral("true") : QStringLiteral("false"), QString::fromStdString(s.sCode));
}

// Entries are numbered from 0, so two specs give deviceCount=2 and the sections [0] and [1].
inline QString apConfig(const QList<VirtualMouseSpec> &entries, const QString &icType = QStringLiteral("553"))
{
    QString text = QStringLiteral("[common]\ndeviceCount=%1\nname=Test Mouse\n\n").arg(entries.size());
    for (int i = 0; i < entries.size(); ++i)
        text += tableEntry(i, entries.at(i));
    text += QStringLiteral("[mouse]\nicType=%1\n").arg(icType);
    return text;
}

// A temporary folder with modules/setting/apConfig.bin, current while the object lives.
class Workdir
{
public:
    explicit Workdir(const QString &apConfigText = QString(), bool withFile = true)
    {
        previous = QDir::currentPath();
        // The folder is created even when withFile is false, which gives a modules tree without an
        // apConfig.bin.
        QDir(tmp.path()).mkpath(QStringLiteral("modules/setting"));
        if (withFile) {
            QFile f(tmp.filePath(QStringLiteral("modules/setting/apConfig.bin")));
            f.open(QIODevice::WriteOnly);
            f.write(apConfigText.toUtf8());
        }
        // The switch happens last, so relative paths such as modules/setting/apConfig.bin resolve
        // inside the temporary folder.
        QDir::setCurrent(tmp.path());
    }
    // The destructor body runs before tmp is destroyed, so the process leaves the folder before
    // QTemporaryDir removes it.
    ~Workdir() { QDir::setCurrent(previous); }
    QString path() const { return tmp.path(); }

private:
    QTemporaryDir tmp;
    QString previous;
};

inline QQuickItem *sceneRoot(Widget &w) { return w.view()->rootObject(); }
inline QObject *sceneChild(Widget &w, const char *name)
{
    // findChild searches every descendant of the root item, not only its direct children.
    return sceneRoot(w)->findChild<QObject *>(QString::fromLatin1(name));
}

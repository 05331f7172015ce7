// korva with a voice: the real start-up, plus lines on stdout that the start-up tests read.
//   --unplugged   the virtual mouse is attached unplugged (no device found)
#include "KorvaMain.h"
#include "SingleApplication.h"
#include "Widget.h"
#include "../../sim/VirtualBackend.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>

static void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

int main(int argc, char **argv)
{
    bool unplugged = false;
    for (int i = 1; i < argc; ++i)
        unplugged = unplugged || std::strcmp(argv[i], "--unplugged") == 0;

    StartHooks hooks;
    hooks.virtualMouseReady = [unplugged](VirtualBackend &b) {
        if (unplugged)
            b.mouse(0)->unplug();
    };
    hooks.beforeLoop = [](QtSingleCoreApplication &app, Widget &w) {
        say(QStringLiteral("ready cwd=%1 modules=%2 connected=%3")
                .arg(QDir::currentPath())
                .arg(QFileInfo::exists(QStringLiteral("modules/setting/apConfig.bin")))
                .arg(deviceConnected));
        // Hidden, so that a restore can be seen.
        w.hide();
        QObject::connect(&app, &QtSingleCoreApplication::messageReceived, &w, [&w](const QString &m) {
            QTimer::singleShot(300, &w, [&w, m] {
                say(QStringLiteral("message='%1' visible=%2").arg(m).arg(w.isVisible()));
                w.exitSYS();
            });
        });
    };
    return korvaMain(argc, argv, hooks);
}

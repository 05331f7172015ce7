#include "KorvaMain.h"
#include "QuitOnSignal.h"
#include "SingleApplication.h"
#include "VirtualAttach.h"
#include "Widget.h"
#include "WorkingDir.h"
#include "../input/InputHook.h"
#include "../input/WindowCallbacks.h"
#include "../sim/VirtualBackend.h"

#include <memory>

int korvaMain(int argc, char **argv, const StartHooks &hooks)
{
    QtSingleCoreApplication app(argc, argv);
    if (app.isRunning()) {
        app.sendMessage(QString(), 5000);
        return 1;
    }
    enterWorkingDirectory(app.applicationFilePath());

    // The virtual mouse outlives the window that talks to it.
    std::unique_ptr<VirtualBackend> virtualBackend;
    if (app.arguments().contains(QStringLiteral("--virtual-mouse"))) {
        virtualBackend = std::make_unique<VirtualBackend>();
        virtualBackend->addMouse(virtualMouseSpecFor(QStringLiteral("./modules/setting/apConfig.bin")));
        if (hooks.virtualMouseReady)
            hooks.virtualMouseReady(*virtualBackend);
    }

    auto window = std::make_unique<Widget>(nullptr, virtualBackend.get());
    QObject::connect(&app, &QtSingleCoreApplication::messageReceived, window.get(), &Widget::receiveMessage);
    quitOnSignal([w = window.get()] { w->exitSYS(); });
    // Desktop-wide key and button capture for the macro editor and key assignment;
    // start-up goes on without it when it cannot be installed.
    korva::input::InputHook inputHook;
    korva::input::installInputCapture(inputHook, window.get(), &app);

    window->showNormal();
    window->checkDevice();
    if (hooks.beforeLoop)
        hooks.beforeLoop(app, *window);

    const int code = app.exec();
    inputHook.stop();
    window.reset();
    return code;
}

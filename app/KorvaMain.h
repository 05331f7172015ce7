#pragma once
// The program's start-up and run, shared by main() and the tests' helper programs.
#include <functional>

class QtSingleCoreApplication;
class Widget;

class VirtualBackend;

struct StartHooks {
    // Runs right after --virtual-mouse attached its mouse.
    std::function<void(VirtualBackend &)> virtualMouseReady;
    // Runs after the window exists and the first scan is done, just before the event loop.
    std::function<void(QtSingleCoreApplication &, Widget &)> beforeLoop;
};

int korvaMain(int argc, char **argv, const StartHooks &hooks = {});

#pragma once
#include <functional>

// SIGTERM and SIGINT end the program as "Quit (&Q)" does (on the GUI thread, listener
// stopped and waited for), not in the middle of a device exchange. No-op outside Unix.
void quitOnSignal(std::function<void()> quit);

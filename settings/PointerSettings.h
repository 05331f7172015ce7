#pragma once
// The system settings page's three pointer operations: index → desktop value, one call to
// the desktop, a debug line when it refuses.
#include "PointerSystem.h"

#include <QtGlobal>

#include <memory>

class PointerSettings
{
public:
    explicit PointerSettings(std::unique_ptr<PointerSystem> system = createPointerSystem())
        : sys(std::move(system)) {}

    void mouseSetCursorSpeed(uint cursorSpeed);
    void mouseSetDoubleClickSpeed(uint speed);
    void mouseSetVerticalScrollLines(uint lines);

private:
    std::unique_ptr<PointerSystem> sys;
};

#pragma once
// The desktop's pointer settings. Each call returns false when the system refused it or has
// no such setting. Qt-free: the Windows implementation builds without Qt.
#include <cstdint>
#include <memory>
#include <string>

class PointerSystem
{
public:
    virtual ~PointerSystem() = default;
    virtual bool setPointerSpeed(uint32_t speed) = 0;       // 1..20
    virtual bool setDoubleClickTime(uint32_t ms) = 0;
    virtual bool setWheelScrollLines(uint32_t lines) = 0;
};

#ifdef _WIN32
// SystemParametersInfoW, written to the user profile and announced to all windows.
class WindowsPointerSystem : public PointerSystem
{
public:
    bool setPointerSpeed(uint32_t speed) override;
    bool setDoubleClickTime(uint32_t ms) override;
    bool setWheelScrollLines(uint32_t lines) override;
};
#else
// GNOME's GSettings schema for the mouse: speed and double-click; it has no wheel lines.
// A desktop without the schema refuses everything.
class GnomePointerSystem : public PointerSystem
{
public:
    explicit GnomePointerSystem(std::string schemaId = "org.gnome.desktop.peripherals.mouse")
        : schema(std::move(schemaId)) {}
    bool setPointerSpeed(uint32_t speed) override;
    bool setDoubleClickTime(uint32_t ms) override;
    bool setWheelScrollLines(uint32_t lines) override;

private:
    std::string schema;
};
#endif

// The implementation of the platform the program runs on.
std::unique_ptr<PointerSystem> createPointerSystem();

#include "InputHook.h"

namespace korva::input {

namespace {
InputHook *g_active = nullptr;
} // namespace

InputHook::InputHook()
{
    g_active = this;
}

InputHook::~InputHook()
{
    removeHooks();
    if (g_active == this)
        g_active = nullptr;
}

InputHook *InputHook::active() noexcept
{
    return g_active;
}

bool InputHook::start()
{
    fillScanToVk(scanToVk);
    fillVkToUsage(vkToUsage);

    if (keyboardHook_ || mouseHook_)
        removeHooks();
    keyboardHook_ = platform::installKeyboardHook();
    mouseHook_ = platform::installMouseHook();
    if (keyboardHook_ && mouseHook_)
        return true;
    // A half-installed pair would leave one hook running that nothing removes.
    removeHooks();
    return false;
}

void InputHook::stop()
{
    removeHooks();
}

void InputHook::removeHooks()
{
    if (keyboardHook_)
        platform::removeHook(keyboardHook_);
    if (mouseHook_)
        platform::removeHook(mouseHook_);
    keyboardHook_ = nullptr;
    mouseHook_ = nullptr;
}

void InputHook::setKeyCallback(KeyCallback callback, void *context)
{
    keyCallback_ = callback;
    keyContext_ = context;
}

void InputHook::setMouseCallback(MouseCallback callback, void *context)
{
    mouseCallback_ = callback;
    mouseContext_ = context;
}

void InputHook::setCopyDataHandler(CopyDataCallback callback, void *context)
{
    copyDataCallback_ = callback;
    copyDataContext_ = context;
}

void InputHook::keyboardEvent(int hookCode, std::uint32_t message, std::uint32_t scanCode,
                              std::uint32_t flags) noexcept
{
    const std::uint8_t pressed =
        hookCode == kHcAction && (message == kWmKeyDown || message == kWmSysKeyDown) ? 1 : 0;

    std::uint8_t scan = 0;
    std::uint16_t key = std::uint16_t(flags & kLlkhfExtended);
    if (scanCode <= 0xFF) {
        scan = std::uint8_t(scanCode);
        key = std::uint16_t((scanCode << 8) | (flags & kLlkhfExtended));
    }

    std::uint8_t vk = scanToVk[key];
    // Ctrl+Break arrives as scan 46 with the extended flag, Alt+Print Screen as
    // scan 54 with Alt down: both are the same keys as Pause and Print Screen.
    if (scan == 0x46 && (flags & kLlkhfExtended))
        vk = 0x13;
    else if (scan == 0x54 && (flags & kLlkhfAltDown))
        vk = 0x2C;
    if (vk == 0)
        return;

    const std::uint8_t usage = vkToUsage[vk];
    if (usage == 0 || keyDownState[usage] == pressed)
        return;
    keyDownState[usage] = pressed;
    if (keyCallback_)
        keyCallback_(usage, pressed != 0, keyContext_);
}

void InputHook::mouseEvent(std::uint32_t message, std::int32_t x, std::int32_t y) noexcept
{
    if (message < kWmLButtonDown || message > kWmMButtonUp)
        return;
    const std::size_t row = message - kWmLButtonDown;
    const std::uint8_t button = kMouseButtonCode[row];
    if (button != 0 && mouseCallback_)
        mouseCallback_(button, kMouseButtonPressed[row] != 0, x, y, mouseContext_);
}

bool InputHook::copyDataEvent(std::uint32_t message, const CopyDataRecord *record,
                              std::intptr_t *result) noexcept
{
    if (message != kWmCopyData || !copyDataCallback_)
        return false;
    copyDataCallback_(record, copyDataContext_);
    if (result)
        *result = 1;
    return true;
}

} // namespace korva::input

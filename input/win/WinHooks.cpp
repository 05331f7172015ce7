#include "WinHooks.h"

#include "../InputHook.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>

namespace korva::input {

static_assert(sizeof(CopyDataRecord) == sizeof(COPYDATASTRUCT));
static_assert(offsetof(CopyDataRecord, dwData) == offsetof(COPYDATASTRUCT, dwData));
static_assert(offsetof(CopyDataRecord, cbData) == offsetof(COPYDATASTRUCT, cbData));
static_assert(offsetof(CopyDataRecord, lpData) == offsetof(COPYDATASTRUCT, lpData));
static_assert(WM_COPYDATA == kWmCopyData && WM_KEYDOWN == kWmKeyDown && WM_SYSKEYDOWN == kWmSysKeyDown);
static_assert(WM_LBUTTONDOWN == kWmLButtonDown && WM_MBUTTONUP == kWmMButtonUp);
static_assert(LLKHF_EXTENDED == kLlkhfExtended && LLKHF_ALTDOWN == kLlkhfAltDown);

namespace {

// Windows calls these on the installing thread, from its message loop.
LRESULT CALLBACK keyboardProc(int code, WPARAM wParam, LPARAM lParam)
{
    InputHook *hook = InputHook::active();
    HHOOK handle = nullptr;
    if (hook) {
        const auto *rec = reinterpret_cast<const KBDLLHOOKSTRUCT *>(lParam);
        hook->keyboardEvent(code, std::uint32_t(wParam), rec->scanCode, rec->flags);
        handle = static_cast<HHOOK>(hook->keyboardHookHandle());
    }
    return CallNextHookEx(handle, code, wParam, lParam);
}

LRESULT CALLBACK mouseProc(int code, WPARAM wParam, LPARAM lParam)
{
    InputHook *hook = InputHook::active();
    HHOOK handle = nullptr;
    if (hook) {
        const auto *rec = reinterpret_cast<const MSLLHOOKSTRUCT *>(lParam);
        hook->mouseEvent(std::uint32_t(wParam), rec->pt.x, rec->pt.y);
        handle = static_cast<HHOOK>(hook->mouseHookHandle());
    }
    return CallNextHookEx(handle, code, wParam, lParam);
}

} // namespace

namespace platform {

void *installKeyboardHook()
{
    return SetWindowsHookExW(WH_KEYBOARD_LL, keyboardProc, GetModuleHandleW(nullptr), 0);
}

void *installMouseHook()
{
    return SetWindowsHookExW(WH_MOUSE_LL, mouseProc, GetModuleHandleW(nullptr), 0);
}

void removeHook(void *handle)
{
    UnhookWindowsHookEx(static_cast<HHOOK>(handle));
}

} // namespace platform

namespace win {

bool filterCopyDataMessage(const void *msg, std::intptr_t *result)
{
    InputHook *hook = InputHook::active();
    const auto *m = static_cast<const MSG *>(msg);
    if (!hook || !m || m->message != WM_COPYDATA)
        return false;
    return hook->copyDataEvent(m->message, reinterpret_cast<const CopyDataRecord *>(m->lParam), result);
}

} // namespace win
} // namespace korva::input

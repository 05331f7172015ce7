// The capture with the real low-level hooks: SendInput events go through the
// system's hook chain into the procedures and come out as usage codes.

#include "InputHook.h"
#include "win/WinHooks.h"

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <vector>

using namespace korva::input;

namespace {

struct Reported {
    int code;
    bool pressed;
    int x = 0;
    int y = 0;
    bool operator==(const Reported &o) const
    {
        return code == o.code && pressed == o.pressed && x == o.x && y == o.y;
    }
};

std::ostream &operator<<(std::ostream &os, const Reported &r)
{
    return os << std::hex << r.code << (r.pressed ? "+" : "-") << std::dec << "@" << r.x << "," << r.y;
}

std::vector<Reported> g_reported;

void recordKey(std::uint8_t usage, bool pressed, void *)
{
    g_reported.push_back({usage, pressed});
}

void recordMouse(std::uint8_t button, bool pressed, std::int32_t x, std::int32_t y, void *)
{
    g_reported.push_back({button, pressed, x, y});
}

// The hooks are called through this thread's message loop.
void pump(DWORD ms = 150)
{
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    while (GetTickCount() < end) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

INPUT keyInput(WORD scan, bool extended, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wScan = scan;
    in.ki.dwFlags = KEYEVENTF_SCANCODE | (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return in;
}

INPUT mouseInput(DWORD flags)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

void send(std::vector<INPUT> inputs)
{
    ASSERT_EQ(SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
    pump();
}

class WindowsHooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_reported.clear();
        ASSERT_TRUE(hook.start());
        ASSERT_NE(hook.keyboardHookHandle(), nullptr);
        ASSERT_NE(hook.mouseHookHandle(), nullptr);
        hook.setKeyCallback(recordKey, nullptr);
        hook.setMouseCallback(recordMouse, nullptr);
    }
    void TearDown() override { hook.stop(); }

    InputHook hook;
};

struct KeyCase {
    const char *name;
    std::vector<INPUT> inputs;
    std::vector<Reported> expected;
};

} // namespace

// Alt+Print Screen is left to the procedure tests: wine's low-level hook never
// sets LLKHF_ALTDOWN, even with Alt held.
TEST_F(WindowsHooks, KeysComeOutAsUsageCodes)
{
    auto press = [](WORD scan, bool ext) {
        return std::vector<INPUT>{keyInput(scan, ext, false), keyInput(scan, ext, true)};
    };
    const std::vector<KeyCase> cases = {
        {"A", press(0x1E, false), {{0x04, true}, {0x04, false}}},
        {"keypad Enter", press(0x1C, true), {{0x58, true}, {0x58, false}}},
        {"Enter", press(0x1C, false), {{0x28, true}, {0x28, false}}},
        {"right Shift", press(0x36, true), {{0xE5, true}, {0xE5, false}}},
        {"left Shift", press(0x2A, false), {{0xE1, true}, {0xE1, false}}},
        {"Pause", press(0x45, false), {{0x48, true}, {0x48, false}}},
        {"Ctrl+Break", press(0x46, true), {{0x48, true}, {0x48, false}}},
        {"Print Screen", press(0x37, true), {{0x46, true}, {0x46, false}}},
        {"keypad 0", press(0x52, false), {{0x62, true}, {0x62, false}}},
        {"Insert", press(0x52, true), {{0x49, true}, {0x49, false}}},
        {"held key",
         {keyInput(0x1E, false, false), keyInput(0x1E, false, false), keyInput(0x1E, false, false),
          keyInput(0x1E, false, true)},
         {{0x04, true}, {0x04, false}}},
        {"release without press", {keyInput(0x30, false, true)}, {}},
        {"Pause down, Ctrl+Break up: one state",
         {keyInput(0x45, false, false), keyInput(0x46, true, false), keyInput(0x46, true, true)},
         {{0x48, true}, {0x48, false}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g_reported.clear();
        send(c.inputs);
        EXPECT_EQ(g_reported, c.expected);
    }
}

namespace {
std::vector<Reported> g_downstream;

LRESULT CALLBACK downstreamKeyboard(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *rec = reinterpret_cast<const KBDLLHOOKSTRUCT *>(lParam);
    g_downstream.push_back({int(rec->scanCode), wParam == WM_KEYDOWN});
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK downstreamMouse(int code, WPARAM wParam, LPARAM lParam)
{
    g_downstream.push_back({int(wParam), true});
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

TEST_F(WindowsHooks, EventsArePassedOn)
{
    // A hook installed before ours is called after it, through CallNextHookEx.
    hook.stop();
    HHOOK kb = SetWindowsHookExW(WH_KEYBOARD_LL, downstreamKeyboard, GetModuleHandleW(nullptr), 0);
    HHOOK ms = SetWindowsHookExW(WH_MOUSE_LL, downstreamMouse, GetModuleHandleW(nullptr), 0);
    ASSERT_TRUE(kb && ms);
    ASSERT_TRUE(hook.start());
    g_downstream.clear();
    send({keyInput(0x1E, false, false), keyInput(0x1E, false, false), keyInput(0x1E, false, true),
          mouseInput(MOUSEEVENTF_LEFTDOWN), mouseInput(MOUSEEVENTF_LEFTUP)});
    UnhookWindowsHookEx(kb);
    UnhookWindowsHookEx(ms);
    // Repeats that the procedure does not report still go on.
    const std::vector<Reported> downstream{
        {0x1E, true}, {0x1E, true}, {0x1E, false}, {WM_LBUTTONDOWN, true}, {WM_LBUTTONUP, true}};
    EXPECT_EQ(g_downstream, downstream);
    std::vector<Reported> reported;
    for (const auto &r : g_reported)
        reported.push_back({r.code, r.pressed});  // positions aside
    EXPECT_EQ(reported, (std::vector<Reported>{{0x04, true}, {0x04, false}, {0xF0, true}, {0xF0, false}}));
}

TEST_F(WindowsHooks, ButtonsComeOutWithThePointerPosition)
{
    ASSERT_TRUE(SetCursorPos(40, 30));
    pump(50);
    POINT pt{};
    ASSERT_TRUE(GetCursorPos(&pt));
    send({mouseInput(MOUSEEVENTF_LEFTDOWN), mouseInput(MOUSEEVENTF_LEFTUP), mouseInput(MOUSEEVENTF_LEFTDOWN),
          mouseInput(MOUSEEVENTF_LEFTUP), mouseInput(MOUSEEVENTF_RIGHTDOWN), mouseInput(MOUSEEVENTF_RIGHTUP),
          mouseInput(MOUSEEVENTF_MIDDLEDOWN), mouseInput(MOUSEEVENTF_MIDDLEUP), mouseInput(MOUSEEVENTF_WHEEL),
          mouseInput(MOUSEEVENTF_MOVE)});
    const int x = pt.x, y = pt.y;
    const std::vector<Reported> expected{
        {0xF0, true, x, y},  {0xF0, false, x, y}, {0xF0, true, x, y},  {0xF0, false, x, y},
        {0xF1, true, x, y},  {0xF1, false, x, y}, {0xF2, true, x, y},  {0xF2, false, x, y},
    };
    EXPECT_EQ(g_reported, expected);
}

TEST_F(WindowsHooks, NothingAfterStop)
{
    hook.stop();
    EXPECT_EQ(hook.keyboardHookHandle(), nullptr);
    EXPECT_EQ(hook.mouseHookHandle(), nullptr);
    send({keyInput(0x1E, false, false), keyInput(0x1E, false, true), mouseInput(MOUSEEVENTF_LEFTDOWN),
          mouseInput(MOUSEEVENTF_LEFTUP)});
    EXPECT_TRUE(g_reported.empty());
}

namespace {

std::vector<std::string> g_copies;

LRESULT CALLBACK copyDataWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // What the application's native event filter does with each message.
    MSG msg{hwnd, message, wParam, lParam, 0, {}};
    std::intptr_t result = 0;
    if (win::filterCopyDataMessage(&msg, &result))
        return LRESULT(result);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

TEST(WindowsCopyData, FilterHandlesWmCopyData)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = copyDataWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"korvaCopyDataTest";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                                nullptr);
    ASSERT_NE(hwnd, nullptr);

    InputHook hook;
    char text[] = "overheated";
    COPYDATASTRUCT cds{0x250F, DWORD(sizeof text - 1), text};
    // No callback yet: the message goes on to the window as usual.
    EXPECT_EQ(SendMessageW(hwnd, WM_COPYDATA, 0, LPARAM(&cds)), 0);

    hook.setCopyDataHandler(
        [](const CopyDataRecord *r, void *) {
            g_copies.emplace_back(static_cast<const char *>(r->lpData), r->cbData);
            g_copies.back() += "#" + std::to_string(r->dwData);
        },
        nullptr);
    EXPECT_EQ(SendMessageW(hwnd, WM_COPYDATA, 0, LPARAM(&cds)), 1);
    EXPECT_EQ(g_copies, std::vector<std::string>{"overheated#9487"});
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 0);
    EXPECT_EQ(g_copies.size(), 1u);
    DestroyWindow(hwnd);
}

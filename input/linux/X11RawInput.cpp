// XInput2 raw key and button events of the whole X display, read on Qt's own
// xcb connection in a native event filter, so that the procedures run on the
// GUI thread as the Windows hooks do. Raw events arrive without a grab and
// whichever window has the focus, also for XTEST input, and carry no
// auto-repeat. Without an X display (offscreen, Wayland only) nothing is
// installed and capture stays off.

#include "../InputHook.h"
#include "EvdevScanCodes.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace korva::input {

namespace {

constexpr std::uint32_t kKeyMask = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;
constexpr std::uint32_t kButtonMask =
    XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;

// Stand-ins for the two hook handles: the X side has one selection per root.
char g_keyboardHandle;
char g_mouseHandle;

xcb_connection_t *qtConnection()
{
    // A plain core application (no GUI) has no display connection at all.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

class RawInputFilter final : public QAbstractNativeEventFilter
{
public:
    explicit RawInputFilter(xcb_connection_t *c, std::uint8_t opcode) : conn_(c), opcode_(opcode) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *ev = static_cast<const xcb_generic_event_t *>(message);
        if ((ev->response_type & 0x7F) != XCB_GE_GENERIC)
            return false;
        const auto *ge = static_cast<const xcb_ge_generic_event_t *>(message);
        if (ge->extension != opcode_)
            return false;
        InputHook *hook = InputHook::active();
        if (!hook)
            return false;
        // Only the first 32 bytes are read: they are the same whether or not the
        // XGE payload has been moved up over full_sequence.
        const auto *raw = static_cast<const xcb_input_raw_key_press_event_t *>(message);
        switch (ge->event_type) {
        case XCB_INPUT_RAW_KEY_PRESS:
        case XCB_INPUT_RAW_KEY_RELEASE:
            if (mask_ & kKeyMask)
                keyEvent(*hook, raw->detail, ge->event_type == XCB_INPUT_RAW_KEY_PRESS);
            break;
        case XCB_INPUT_RAW_BUTTON_PRESS:
        case XCB_INPUT_RAW_BUTTON_RELEASE:
            if (mask_ & kButtonMask)
                buttonEvent(*hook, raw->detail, ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS);
            break;
        default:
            break;
        }
        return false;  // never consumed
    }

    bool select(std::uint32_t mask)
    {
        struct {
            xcb_input_event_mask_t head;
            std::uint32_t bits;
        } m{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, mask};
        bool ok = true;
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(conn_)); it.rem; xcb_screen_next(&it)) {
            auto cookie = xcb_input_xi_select_events_checked(conn_, it.data->root, 1, &m.head);
            if (xcb_generic_error_t *err = xcb_request_check(conn_, cookie)) {
                std::free(err);
                ok = false;
            }
        }
        if (ok)
            mask_ = mask;
        return ok;
    }

    std::uint32_t mask() const { return mask_; }

private:
    static void keyEvent(InputHook &hook, std::uint32_t keycode, bool press)
    {
        if (keycode < kXKeycodeOffset || keycode - kXKeycodeOffset >= kEvdevToScan.size())
            return;
        const ScanCode sc = kEvdevToScan[keycode - kXKeycodeOffset];
        hook.keyboardEvent(kHcAction, press ? kWmKeyDown : kWmKeyUp, sc.scan,
                           sc.extended ? kLlkhfExtended : 0);
    }

    void buttonEvent(InputHook &hook, std::uint32_t button, bool press)
    {
        std::uint32_t message;
        switch (button) {
        case 1: message = press ? kWmLButtonDown : kWmLButtonUp; break;
        case 2: message = press ? kWmMButtonDown : kWmMButtonUp; break;
        case 3: message = press ? kWmRButtonDown : kWmRButtonUp; break;
        default: return;  // wheel and extra buttons are not reported
        }
        // Raw events have no position: ask the server where the pointer is.
        std::int32_t x = 0, y = 0;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        if (auto *reply = xcb_query_pointer_reply(conn_, xcb_query_pointer(conn_, root), nullptr)) {
            x = reply->root_x;
            y = reply->root_y;
            std::free(reply);
        }
        hook.mouseEvent(message, x, y);
    }

    xcb_connection_t *conn_;
    std::uint8_t opcode_;
    std::uint32_t mask_ = 0;
};

RawInputFilter *g_filter = nullptr;

RawInputFilter *filter()
{
    if (g_filter)
        return g_filter;
    xcb_connection_t *c = qtConnection();
    if (!c)
        return nullptr;
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_input_id);
    if (!ext || !ext->present)
        return nullptr;
    g_filter = new RawInputFilter(c, ext->major_opcode);
    qGuiApp->installNativeEventFilter(g_filter);
    // The filter belongs to this application's connection.
    QObject::connect(qGuiApp, &QObject::destroyed, [] {
        delete g_filter;
        g_filter = nullptr;
    });
    return g_filter;
}

// XISelectEvents needs XInput 2 announced on the connection. Qt normally has
// done that already, with its own version: announce ours only when it has not.
bool announceXInput2(xcb_connection_t *c)
{
    auto *ver = xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr);
    const bool ok = ver && ver->major_version >= 2;
    std::free(ver);
    return ok;
}

void *addSelection(std::uint32_t bits, void *handle)
{
    RawInputFilter *f = filter();
    if (!f)
        return nullptr;
    if (!f->select(f->mask() | bits)) {
        if (!announceXInput2(qtConnection()) || !f->select(f->mask() | bits))
            return nullptr;
    }
    return handle;
}

} // namespace

namespace platform {

void *installKeyboardHook()
{
    return addSelection(kKeyMask, &g_keyboardHandle);
}

void *installMouseHook()
{
    return addSelection(kButtonMask, &g_mouseHandle);
}

void removeHook(void *handle)
{
    if (!g_filter || !qtConnection())
        return;
    const std::uint32_t bits = handle == &g_keyboardHandle ? kKeyMask : handle == &g_mouseHandle ? kButtonMask : 0;
    g_filter->select(g_filter->mask() & ~bits);
}

} // namespace platform
} // namespace korva::input

// The two window messages of the Windows build: WM_DEVICECHANGE starts the scan timer,
// and the restore request is a WM_SYSCOMMAND/SC_RESTORE posted to our own window.
#include "Widget.h"

#include <windows.h>

void Widget::postRestoreRequest()
{
    PostMessageW(reinterpret_cast<HWND>(winId()), WM_SYSCOMMAND, SC_RESTORE, 0);
}

bool Widget::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(eventType);
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == SC_RESTORE)
        setVisible(true);
    else if (msg->message == WM_DEVICECHANGE)
        deviceChangeEvent();
    // Both messages go on to the default processing, which restores a minimised window.
    return *result != 0;
}

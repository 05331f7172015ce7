// Installs the copy-data channel on the application: the native event filter
// that sees WM_COPYDATA on Windows, the local socket of the instance elsewhere.

#include "InputHook.h"

#include <QCoreApplication>
#include <QObject>

#ifdef Q_OS_WIN
#include "win/WinHooks.h"
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#else
#include "linux/CopyDataSocket.h"
#endif

namespace korva::input {

namespace {

const char kChannelObjectName[] = "korvaCopyDataChannel";

#ifdef Q_OS_WIN
class CopyDataFilter final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit CopyDataFilter(QCoreApplication *app) : QObject(app) { app->installNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        std::intptr_t r = 0;
        if (!win::filterCopyDataMessage(message, &r))
            return false;
        if (result)
            *result = r;
        return true;
    }
};
#endif

} // namespace

void InputHook::setCopyDataCallback(CopyDataCallback callback, QCoreApplication *app, void *context)
{
    setCopyDataHandler(callback, context);
    if (!app || app->findChild<QObject *>(QLatin1String(kChannelObjectName), Qt::FindDirectChildrenOnly))
        return;
#ifdef Q_OS_WIN
    auto *channel = new CopyDataFilter(app);
#else
    auto *channel = new CopyDataServer(app);
    channel->listen(copyDataServerName());
#endif
    channel->setObjectName(QLatin1String(kChannelObjectName));
}

} // namespace korva::input

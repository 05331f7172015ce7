/*
 * Hosts the QML scene and connects it to the device layer. The constructor builds the settings
 * suite first, so the macro operations can share its store and dialogs. Calls from the scene go to
 * the root item by name through callRoot, which is queued for capture events and direct for busy
 * and DPI updates. Reports from the listener thread are queued to the view's thread, where they
 * update the scene or disable the widget.
 */
#include "myQQuickView.h"
#include "../hid/Hid_Thread.h"

#include <QFocusEvent>
#include <QMetaObject>
#include <QQuickItem>

// settings is declared before macroOps, so it is built first and its store and dialogs exist when
// macroOps takes them.
myQQuickView::myQQuickView(QWidget *parent, const QString &settingDir,
                           std::unique_ptr<PointerSystem> pointerSystem)
    : QQuickWidget(parent), settings(settingDir, this, std::move(pointerSystem)),
      macroOps(settings.store, &settings.dialogs)
{
}

void myQQuickView::setHidThread(Hid_Thread *hid)
{
    hidThread = hid;
    settings.setHidThread(hid);
}

myQQuickView::~myQQuickView() = default;

bool myQQuickView::familyIs560() const { return settings.store.is560(); }

int myQQuickView::currentProfileIndex() const { return settings.store.currentProfile(); }

void myQQuickView::dpiStageReported(int stage)
{
    // This runs on the listener thread, so the scene update and the notice are queued to the
    // view's thread in the order the stages arrived.
    QMetaObject::invokeMethod(this, [this, stage] {
        setCurrentDPI(stage);
        if (dpiNotice)
            dpiNotice(stage);
    }, Qt::QueuedConnection);
}

void myQQuickView::deviceRemoved()
{
    QMetaObject::invokeMethod(this, [this] { setEnabled(false); }, Qt::QueuedConnection);
}

bool myQQuickView::callRoot(const char *function, Qt::ConnectionType type, const QVariantList &args)
{
    QQuickItem *root = rootObject();
    if (!root)
        return false;
    // Unfilled slots stay default-constructed, which ends the argument list for invokeMethod, and
    // any arguments past the fourth are dropped. For example, detectMouse fills all four slots.
    QGenericArgument a[4];
    for (int i = 0; i < args.size() && i < 4; ++i)
        a[i] = QGenericArgument("QVariant", &args.at(i));
    return QMetaObject::invokeMethod(root, function, type, a[0], a[1], a[2], a[3]);
}

void myQQuickView::detectKeyboard(bool isDown, int usbCode)
{
    callRoot("detectKeyboard", Qt::QueuedConnection, {isDown, usbCode});
}

void myQQuickView::detectMouse(bool isDown, uint buttonCode, uint x, uint y)
{
    callRoot("detectMouse", Qt::QueuedConnection, {isDown, buttonCode, x, y});
}

void myQQuickView::clearHidBusy()
{
    if (hidThread)
        hidThread->clearLinkBusy();
}

void myQQuickView::initUI() { callRoot("initUI", Qt::QueuedConnection); }

void myQQuickView::runUI() { callRoot("run", Qt::QueuedConnection); }

void myQQuickView::setBusy(int busyTime) { callRoot("setProtectUI", Qt::DirectConnection, {busyTime}); }

void myQQuickView::setCurrentDPI(int dpiValue)
{
    callRoot("setCurrentDPI", Qt::DirectConnection, {dpiValue});
}

void myQQuickView::focusInEvent(QFocusEvent *event)
{
    // The base hands the focus on to the scene, which its text inputs need.
    QQuickWidget::focusInEvent(event);
    // Forces an immediate paint of the widget after it gains focus.
    repaint();
    event->accept();
}

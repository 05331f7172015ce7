#include "Widget.h"
#include "DeviceDiscovery.h"
#include "HotplugMonitor.h"
#include "TrayTexts.h"
#include "Ui_Controler.h"
#include "myQQuickView.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QMenu>
#include <QQuickItem>
#include <QSettings>

bool deviceConnected = false;

namespace {
const char kMenuStyle[] =
    "QMenu { border: 1px solid rgb(100, 100, 100); background: rgb(68, 69, 73); } "
    "QMenu::item { height: 22px; padding: 0px 25px 0px 20px; } "
    "QMenu::item:enabled { color: rgb(225, 225, 225); } "
    "QMenu::item:!enabled { color: rgb(155, 155, 155); } "
    "QMenu::item:enabled:selected { color: rgb(230, 230, 230); background: rgba(255, 255, 255, 40); } "
    "QMenu::separator { height: 1px; background: rgb(100, 100, 100); } "
    "QMenu::indicator { width: 13px; height: 13px; } "
    "QMenu::icon { padding-left: 2px; padding-right: 2px; } ";
constexpr int kScanDelayMs = 2048;
constexpr int kBalloonMs = 10000;
} // namespace

Widget::Widget(QWidget *parent, HidBackend *backend, Pacer *pacer)
    : QWidget(parent), hid(backend, pacer)
{
    controller = new Ui_Controler;
    controller->setupView(this, &hid);
    myQQuickView *v = controller->view();
    v->setHidThread(&hid);
    hid.setHost(v);
    v->setDpiNotice([this](int stage) { showDpiBalloon(stage); });

    deviceTimer.setInterval(kScanDelayMs);
    deviceTimer.setSingleShot(true);
    connect(&deviceTimer, &QTimer::timeout, this, &Widget::checkDevice);

    hotplug = new HotplugMonitor(this);
    connect(hotplug, &HotplugMonitor::deviceChanged, this, &Widget::deviceChangeEvent);

    setupTray();
}

Widget::~Widget()
{
    hid.stopListening();
    // The listener may be inside a read of up to 500 ms and still reaches the view.
    hid.waitForListener();
    controller->deleteLater();
}

myQQuickView *Widget::view() const { return controller->view(); }

QObject *Widget::sceneRoot() const { return view()->rootObject(); }

void Widget::setupTray()
{
    trayIcon = new QSystemTrayIcon(this);
    auto *quit = new QAction(tr("Quit (&Q)"), this);
    connect(quit, &QAction::triggered, this, &Widget::exitSYS);
    auto *menu = new QMenu(this);
    menu->addAction(quit);
    menu->setStyleSheet(QString::fromLatin1(kMenuStyle));
    trayIcon->setContextMenu(menu);
    trayIcon->setToolTip(QStringLiteral("MERIDAN KORVA MOUSE K418"));
    trayIcon->setIcon(QIcon(QStringLiteral("./modules/img/logo.ico")));
    connect(trayIcon, &QSystemTrayIcon::activated, this, &Widget::trayIconActivated);
    trayIcon->setVisible(true);
}

void Widget::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick && deviceConnected)
        postRestoreRequest();
}

void Widget::receiveMessage(const QString &)
{
    if (deviceConnected)
        postRestoreRequest();
}

void Widget::exitSYS()
{
    hid.stopListening();
    QCoreApplication::exit(0);
}

void Widget::deviceChangeEvent()
{
    if (!hid.isListening())
        deviceTimer.start();
}

void Widget::restoreWindow()
{
    setVisible(true);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void Widget::startUi()
{
    view()->initUI();
    QCoreApplication::postEvent(this, new UserEvent(UserEvent::kRunUi));
}

void Widget::customEvent(QEvent *event)
{
    if (event->type() == QEvent::Type(UserEvent::kType)) {
        auto *ue = dynamic_cast<UserEvent *>(event);
        if (ue && ue->code == UserEvent::kRunUi)
            view()->runUI();
    }
#ifndef Q_OS_WIN
    else if (event->type() == QEvent::Type(kRestoreEventType)) {
        restoreWindow();
    }
#endif
}

void Widget::showTrayMessage(const QString &title, const QString &text, QSystemTrayIcon::MessageIcon icon, int msecs)
{
    trayIcon->showMessage(title, text, icon, msecs);
}

void Widget::showDpiBalloon(int stage)
{
    showTrayMessage(QStringLiteral("Info"), dpiBalloonText(stage), QSystemTrayIcon::Information, kBalloonMs);
}

void Widget::checkDevice()
{
    // A device check lets the event loop run, so the timer can fire inside a scan: the
    // second request runs after the first instead of interleaving with it.
    if (scanning) {
        scanPending = true;
        return;
    }
    scanning = true;
    do {
        scanPending = false;
        scanOnce();
    } while (scanPending);
    scanning = false;
}

void Widget::scanOnce()
{
    ++scans;
    DeviceTable table = discovery::readDeviceTable(QStringLiteral("./modules/setting/apConfig.bin"));
    discovery::findInterfaces(table, *hid.backend());
    hid.setDeviceTable(table);
    for (int j = 0; j < table.size(); ++j) {
        if (table.at(j).commandPath.isEmpty())
            continue;
        if (!hid.chkDeviceIsEnCode(j))
            continue;
        connectDevice(j);
        return;
    }
    disconnectDevice();
}

void Widget::connectDevice(int index)
{
    qDebug("Device Connect");
    myQQuickView *v = view();
    v->clearHidBusy();
    deviceConnected = true;
    showTrayMessage(QStringLiteral("Info"), QStringLiteral("Detect Device"), QSystemTrayIcon::Information, kBalloonMs);
    hid.startListening(unsigned(index));
    if (v->familyIs560()) {
        // The first four on-device profiles into the view's profile images.
        for (uint n = 0; n < 4; ++n)
            v->mouseReadProfile(n);
    }
    v->setEnabled(true);
    startUi();
}

void Widget::disconnectDevice()
{
    qDebug("Device DisConnect");
    deviceConnected = false;
    setVisible(false);
}

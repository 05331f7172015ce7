#pragma once
// The main window: frameless and translucent, owner of the device link, the QML host and
// the tray icon, and the place where devices are found and lost.
#include "../hid/Hid_Thread.h"
#include "../input/HookTarget.h"

#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

class Ui_Controler;
class myQQuickView;
class HidBackend;
class Pacer;
class HotplugMonitor;

// True while a device is connected; the window shows itself on request only then.
extern bool deviceConnected;

// Posted by the window to itself to run the scene's run() after initUI().
class UserEvent : public QEvent
{
public:
    static constexpr int kType = QEvent::User;  // 1000
    static constexpr int kRunUi = 2177;
    explicit UserEvent(int c) : QEvent(QEvent::Type(kType)), code(c) {}
    int32_t code;
};

// Outside Windows the restore request is this event, posted by the window to itself.
constexpr int kRestoreEventType = QEvent::User + 1;

class Widget : public QWidget, public korva::input::HookTarget
{
    Q_OBJECT
public:
    // backend and pacer are not owned; null means hidapi and real waits.
    explicit Widget(QWidget *parent = nullptr, HidBackend *backend = nullptr, Pacer *pacer = nullptr);
    ~Widget() override;

    // A device was added or removed (udev on Linux, WM_DEVICECHANGE on Windows): restart the
    // scan timer unless a listener watches the connected device.
    void deviceChangeEvent();
    // Show, un-minimise and raise the window (the restore request's effect).
    void restoreWindow();

    void startUi();
    void showDpiBalloon(int stage);

    // Key and button capture: the scene's root gets detectKeyboard and detectMouse.
    QObject *sceneRoot() const override;
    QWidget *hookWindow() const override { return const_cast<Widget *>(this); }

    Hid_Thread &hidThread() { return hid; }
    myQQuickView *view() const;
    QSystemTrayIcon *tray() const { return trayIcon; }
    QTimer &scanTimer() { return deviceTimer; }
    int scanCount() const { return scans; }

public slots:
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void checkDevice();
    void exitSYS();
    void receiveMessage(const QString &message);

protected:
    void customEvent(QEvent *event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
#endif
    // Every balloon goes through here; tests observe it.
    virtual void showTrayMessage(const QString &title, const QString &text,
                                 QSystemTrayIcon::MessageIcon icon, int msecs);

private:
    void setupTray();
    void postRestoreRequest();
    void scanOnce();
    void connectDevice(int index);
    void disconnectDevice();

    QTimer deviceTimer;
    Ui_Controler *controller = nullptr;
    Hid_Thread hid;
    QSystemTrayIcon *trayIcon = nullptr;
    HotplugMonitor *hotplug = nullptr;
    bool scanning = false;
    bool scanPending = false;
    int scans = 0;
};

#pragma once
// Tells the window that a HID device came or went. Linux: a udev monitor on the "hidraw"
// subsystem. Elsewhere (Windows has WM_DEVICECHANGE) it stays silent.
#include <QObject>

class QSocketNotifier;
struct udev;
struct udev_monitor;

class HotplugMonitor : public QObject
{
    Q_OBJECT
public:
    explicit HotplugMonitor(QObject *parent = nullptr);
    ~HotplugMonitor() override;

    // False when no monitor could be created (no udev); device changes are then not seen.
    bool isActive() const { return notifier != nullptr; }

signals:
    void deviceChanged();

private:
    void drain();

    udev *ctx = nullptr;
    udev_monitor *monitor = nullptr;
    QSocketNotifier *notifier = nullptr;
};

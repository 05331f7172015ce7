#include "HotplugMonitor.h"

#include <QSocketNotifier>

#ifdef KORVA_HAVE_UDEV
#include <libudev.h>
#endif

HotplugMonitor::HotplugMonitor(QObject *parent) : QObject(parent)
{
#ifdef KORVA_HAVE_UDEV
    ctx = udev_new();
    if (!ctx)
        return;
    monitor = udev_monitor_new_from_netlink(ctx, "udev");
    if (!monitor)
        return;
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(monitor) < 0)
        return;
    notifier = new QSocketNotifier(udev_monitor_get_fd(monitor), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &HotplugMonitor::drain);
#endif
}

HotplugMonitor::~HotplugMonitor()
{
    delete notifier;
#ifdef KORVA_HAVE_UDEV
    if (monitor)
        udev_monitor_unref(monitor);
    if (ctx)
        udev_unref(ctx);
#endif
}

void HotplugMonitor::drain()
{
#ifdef KORVA_HAVE_UDEV
    // One signal per event, as the system sends one message per change.
    while (udev_device *dev = udev_monitor_receive_device(monitor)) {
        udev_device_unref(dev);
        emit deviceChanged();
    }
#endif
}

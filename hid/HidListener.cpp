// The notification listener: the only background task. It watches the notification
// interface for DPI-stage reports (06 07 xx stage) and is the first to notice removal.
#include "Hid_Thread.h"
#include "HidHost.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

void Hid_Thread::startListening(unsigned index)
{
    if (listening.load() == 1)
        listening = 0;
    // At most one listener: the previous one leaves within one read period.
    waitForListener();

    if (owner && owner->familyIs560()) {
        uchar b0 = 0, b1 = 0;
        hid560_81H_GetKeyboardoption(b0, b1);
        // Writing back unread bytes would overwrite the mouse's options with guesses.
        if (lastExchangeOk)
            hid560_01H_SetKeyboardoption(static_cast<uchar>(b0 | 0x08), b1);
    } else {
        uchar b0 = 0, b1 = 0, b2 = 0, b3 = 0;
        hid553_83H_GetKeyboardoption(b0, b1, b2, b3);
        if (lastExchangeOk)
            hid553_03H_SetKeyboardoption(b0, b1, b2, static_cast<uchar>(b3 | 0x40));
    }

    listening = 1;
    listenFuture = QtConcurrent::run(QThreadPool::globalInstance(), [this, index] { listenLoop(index); });
}

void Hid_Thread::stopListening()
{
    if (listening.load() == 1)
        listening = 0;
}

void Hid_Thread::waitForListener()
{
    listenFuture.waitForFinished();
}

HidHandle Hid_Thread::openNotifyInterface(int index)
{
    return openInterface(index, &DeviceInfo::notificationPath, notifyHandle);
}

void Hid_Thread::listenLoop(unsigned index)
{
    const int i = static_cast<int>(index);
    {
        QMutexLocker lock(&tableMutex);
        if (i >= devices.size() || devices[i].notificationPath.isEmpty())
            return;
    }
    while (listening.load() == 1) {
        HidHandle h = openNotifyInterface(i);
        if (!h) {
            qDebug("Device removed");
            listening = 0;
            if (owner)
                owner->deviceRemoved();
            return;
        }
        uchar report[4] = {};
        const int n = hidBackend->readTimeout(h, report, sizeof report, kNotifyReadTimeoutMs);
        if (n == 4 && report[0] == 0x06 && report[1] == 0x07 && owner)
            owner->dpiStageReported(report[3]);
        hidBackend->close(h);
        notifyHandle = nullptr;
    }
}

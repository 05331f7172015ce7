#include "Pacer.h"

#include <QCoreApplication>
#include <QThread>

#include <numeric>

void RealPacer::sleepMs(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

void RealPacer::processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RecordingPacer::processEvents()
{
    if (onProcessEvents) {
        auto hook = onProcessEvents;
        hook();
    }
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int RecordingPacer::total() const { return std::accumulate(sleeps.begin(), sleeps.end(), 0); }

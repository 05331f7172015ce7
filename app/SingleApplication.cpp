#include "SingleApplication.h"
#include "LocalPeer.h"

QtSingleCoreApplication::QtSingleCoreApplication(int &argc, char **argv)
    : QApplication(argc, argv), peer(new LocalPeer(applicationFilePath(), this))
{
    connect(peer, &LocalPeer::messageReceived, this, &QtSingleCoreApplication::messageReceived);
}

bool QtSingleCoreApplication::isRunning() { return peer->isClient(); }

bool QtSingleCoreApplication::sendMessage(const QString &message, int timeout)
{
    return peer->sendMessage(message, timeout);
}

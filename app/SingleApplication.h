#pragma once
// The application object of korva: a widget application that knows whether another
// instance of the same executable already runs and can hand it a message.
#include <QApplication>

class LocalPeer;

class QtSingleCoreApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleCoreApplication(int &argc, char **argv);

    bool isRunning();
    bool sendMessage(const QString &message, int timeout = 5000);

signals:
    void messageReceived(const QString &message);

private:
    LocalPeer *peer;
};

#pragma once
// One instance per executable: the first start listens on a local socket named after the
// executable's path (and the user), later starts connect to it and hand over a message.
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

class LocalPeer : public QObject
{
    Q_OBJECT
public:
    // key: normally the executable's full path; two copies in different folders do not meet.
    explicit LocalPeer(const QString &key, QObject *parent = nullptr);

    // True when another instance of the same key answers. Otherwise this peer becomes the
    // listening one (taking over a stale socket left behind by a crash) and false is returned.
    bool isClient();
    // Delivers message to the listening instance; false when it did not confirm in time.
    bool sendMessage(const QString &message, int timeoutMs);

    QString serverName() const { return socketName; }
    bool isListening() const;

signals:
    void messageReceived(const QString &message);

private:
    bool probe(int timeoutMs) const;
    void acceptConnections();
    void readFrom(QLocalSocket *socket);

    QString socketName;
    QLocalServer *server = nullptr;
};

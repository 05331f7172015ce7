#include "LocalPeer.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {
// Wire format: a 32-bit big-endian byte count, then the message as UTF-8; the server
// confirms with one byte once it has emitted the message.
constexpr char kAck = 0x06;
constexpr quint32 kMaxMessage = 64 * 1024;

QString userTag()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

// Only a process of the same user may talk to us. The socket file is already user-only
// (UserAccessOption); the credential check also covers abstract or inherited sockets.
bool peerIsSameUser(QLocalSocket *socket)
{
#if defined(Q_OS_LINUX)
    struct ucred cred {};
    socklen_t len = sizeof cred;
    const int fd = int(socket->socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}
} // namespace

LocalPeer::LocalPeer(const QString &key, QObject *parent) : QObject(parent)
{
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    socketName = QStringLiteral("korva-%1-%2").arg(userTag(), QString::fromLatin1(hash.left(20)));
}

bool LocalPeer::isListening() const { return server && server->isListening(); }

bool LocalPeer::probe(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    const bool up = socket.waitForConnected(timeoutMs);
    socket.abort();
    return up;
}

bool LocalPeer::isClient()
{
    if (isListening())
        return false;
    // Two starts at the same moment must not both decide they are first: the probe and
    // the listen happen under a lock file (a lock left by a dead process is taken over).
    QLockFile lock(QDir(QDir::tempPath()).filePath(socketName + QStringLiteral(".lock")));
    lock.tryLock(3000);

    // listen() with UserAccessOption would silently replace a live server's socket, so ask first.
    if (probe(1000))
        return true;

    // Nobody answers: whatever socket file is there was left by a crashed instance.
    QLocalServer::removeServer(socketName);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketName)) {
        // Running without the single-instance guard beats not running at all.
        delete server;
        server = nullptr;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &LocalPeer::acceptConnections);
    return false;
}

void LocalPeer::acceptConnections()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void LocalPeer::readFrom(QLocalSocket *socket)
{
    // A probe connects and leaves without a word; only complete messages count.
    if (socket->bytesAvailable() < 4)
        return;
    QByteArray head = socket->peek(4);
    QDataStream ds(head);
    quint32 size = 0;
    ds >> size;
    if (size > kMaxMessage) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(4 + size))
        return;
    socket->read(4);
    const QString message = QString::fromUtf8(socket->read(size));
    socket->disconnect(this);
    emit messageReceived(message);
    socket->write(&kAck, 1);
    socket->flush();
    socket->disconnectFromServer();
}

bool LocalPeer::sendMessage(const QString &message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray payload = message.toUtf8();
    QByteArray frame;
    QDataStream ds(&frame, QIODevice::WriteOnly);
    ds << quint32(payload.size());
    frame.append(payload);
    socket.write(frame);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.read(1) == QByteArray(1, kAck);
}

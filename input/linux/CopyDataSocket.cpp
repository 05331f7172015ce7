#include "CopyDataSocket.h"

#include "../InputHook.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QVariant>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace korva::input {

namespace {

// The socket file already only admits this user; the peer's credentials make
// sure of it where the file mode is not enforced.
bool peerIsSameUser(QLocalSocket *socket)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
}

} // namespace

QString copyDataServerName()
{
    const QByteArray path = QCoreApplication::applicationFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("korva-copydata-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

CopyDataServer::CopyDataServer(QObject *parent) : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &CopyDataServer::accept);
}

CopyDataServer::~CopyDataServer() = default;

bool CopyDataServer::listen(const QString &name)
{
    // listen() would silently take the name from a live server: ask first.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500))
        return false;
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

QString CopyDataServer::fullServerName() const
{
    return server_->fullServerName();
}

void CopyDataServer::accept()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        if (!peerIsSameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRecord(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            readRecord(socket);
    }
}

void CopyDataServer::readRecord(QLocalSocket *socket)
{
    if (socket->property("korvaBusy").toBool() || socket->bytesAvailable() < kCopyDataHeaderSize)
        return;
    uchar header[kCopyDataHeaderSize];
    socket->peek(reinterpret_cast<char *>(header), kCopyDataHeaderSize);
    const quint64 tag = qFromLittleEndian<quint64>(header);
    const quint32 count = qFromLittleEndian<quint32>(header + 8);
    if (count > kCopyDataMaxBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(kCopyDataHeaderSize) + count)
        return;
    socket->skip(kCopyDataHeaderSize);
    const QByteArray bytes = socket->read(count);

    CopyDataRecord record{std::uintptr_t(tag), count, bytes.constData()};
    std::intptr_t result = 0;
    // The callback may run a modal box, and with it more readyRead signals.
    socket->setProperty("korvaBusy", true);
    QPointer<QLocalSocket> guard(socket);
    if (InputHook *hook = InputHook::active())
        hook->copyDataEvent(kWmCopyData, &record, &result);
    if (!guard)
        return;
    uchar reply[8];
    qToLittleEndian<qint64>(result, reply);
    socket->write(reinterpret_cast<const char *>(reply), sizeof reply);
    socket->disconnectFromServer();
}

std::optional<qint64> sendCopyData(const QString &serverName, quint64 tag, const QByteArray &bytes,
                                   int timeoutMs)
{
    if (quint64(bytes.size()) > kCopyDataMaxBytes)
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return std::nullopt;
    uchar header[kCopyDataHeaderSize];
    qToLittleEndian<quint64>(tag, header);
    qToLittleEndian<quint32>(quint32(bytes.size()), header + 8);
    socket.write(reinterpret_cast<const char *>(header), sizeof header);
    socket.write(bytes);
    if (!socket.waitForBytesWritten(timeoutMs))
        return std::nullopt;
    while (socket.bytesAvailable() < 8) {
        if (!socket.waitForReadyRead(timeoutMs))
            return std::nullopt;
    }
    uchar reply[8];
    socket.read(reinterpret_cast<char *>(reply), sizeof reply);
    return qFromLittleEndian<qint64>(reply);
}

} // namespace korva::input

#pragma once
// The copy-data channel where there is no WM_COPYDATA: a local socket of the
// running instance. Another process of the same user connects and writes one
// record, little-endian:
//
//   u64 tag (dwData) | u32 byte count (cbData) | byte count bytes (lpData)
//
// The record runs through the same copy-data filter and callback as on
// Windows; when that returns, the instance answers with the filter's result as
// an i64 (1 handled, 0 not) and closes the connection. Byte counts above
// kCopyDataMaxBytes are refused: the connection is closed unanswered.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace korva::input {

inline constexpr quint32 kCopyDataMaxBytes = 1u << 20;
inline constexpr int kCopyDataHeaderSize = 12;

// One name per user and executable, as a second start of the same executable
// finds the first: "korva-copydata-<uid>-<hash of the executable path>".
QString copyDataServerName();

class CopyDataServer : public QObject
{
    Q_OBJECT
public:
    explicit CopyDataServer(QObject *parent = nullptr);
    ~CopyDataServer() override;

    // Takes the name over from a dead instance; refuses when a live one answers.
    bool listen(const QString &name);
    QString fullServerName() const;

private:
    void accept();
    void readRecord(QLocalSocket *socket);

    QLocalServer *server_;
};

// Sends one record and waits for the answer; nothing when no instance answered.
std::optional<qint64> sendCopyData(const QString &serverName, quint64 tag, const QByteArray &bytes,
                                   int timeoutMs = 5000);

} // namespace korva::input

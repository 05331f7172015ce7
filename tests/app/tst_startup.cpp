// Single instance and the working directory.
#include "LocalPeer.h"
#include "WorkingDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

namespace {
void writeFile(const QString &path, const QByteArray &data)
{
    // Creates any missing parent folders; QVERIFY in a void helper leaves only this helper when it
    // fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads lines from p until one starts with prefix; empty on time-out.
QString waitForLine(QProcess &p, const QString &prefix, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        // Lines that do not match are discarded; all complete lines are read before the exit
        // check, so lines printed just before exit are still seen.
        while (p.canReadLine()) {
            const QString line = QString::fromUtf8(p.readLine()).trimmed();
            if (line.startsWith(prefix))
                return line;
        }
        // Stops early once the process has ended and no complete line is left to read.
        if (p.state() == QProcess::NotRunning && !p.canReadLine())
            return QString();
        // Waits in 100 ms slices, so the time-out is checked at least that often.
        p.waitForReadyRead(100);
    }
    return QString();
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void staleSocketIsTakenOver()
    {
        // The test's process id is part of the key, so runs in parallel use different names.
        const QString key = QStringLiteral("/tmp/korva-test-%1/korva").arg(QCoreApplication::applicationPid());
        LocalPeer first(key);
        // What a crashed instance leaves: a socket file nobody listens on.
        const QString socketPath = QDir(QDir::tempPath()).filePath(first.serverName());
        // Replaces the file at first's socket path with a socket that is bound and then closed
        // without ever listening.
        QFile::remove(socketPath);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, QFile::encodeName(socketPath).constData(), sizeof addr.sun_path - 1);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(socketPath));

        QVERIFY(!first.isClient());
        QVERIFY(first.isListening());

        LocalPeer second(key);
        // The same key makes a later peer a client; a different key gives a peer that is not a
        // client.
        QVERIFY(second.isClient());
        LocalPeer otherCopy(key + QStringLiteral("-elsewhere"));
        QVERIFY(!otherCopy.isClient());

        QSignalSpy received(&first, &LocalPeer::messageReceived);
        bool delivered = false;
        // sendMessage blocks for up to 5000 ms, so it runs on another thread while this thread's
        // event loop lets first receive the message.
        std::thread sender([&] { delivered = LocalPeer(key).sendMessage(QString(), 5000); });
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);
        sender.join();
        QVERIFY(delivered);
        // The payload is an empty string.
        QCOMPARE(received.at(0).at(0).toString(), QString());
    }

    void buildFolderIsUsedAsItIs()
    {
        QTemporaryDir tmp;
        writeFile(tmp.filePath(QStringLiteral("build/modules/setting/apConfig.bin")), "[common]\n");
        const QString previous = QDir::currentPath();
        // An apConfig.bin in modules beside the executable makes that folder the working folder,
        // and the user folder is not created.
        const QString cwd = enterWorkingDirectory(tmp.filePath(QStringLiteral("build/korva")),
                                                  tmp.filePath(QStringLiteral("user")));
        QDir::setCurrent(previous);
        QCOMPARE(QFileInfo(cwd).canonicalFilePath(), QFileInfo(tmp.filePath(QStringLiteral("build"))).canonicalFilePath());
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("user"))));
    }

    void systemInstallWorksInAUserCopy()
    {
        QTemporaryDir tmp;
        const QString shared = tmp.filePath(QStringLiteral("usr/share/korva/modules"));
        writeFile(shared + QStringLiteral("/setting/apConfig.bin"), "[common]\nname=installed\n");
        writeFile(shared + QStringLiteral("/img/logo.ico"), "icon");
        // The shared copy is read-only; the user's copy must still end up writable by its owner.
        QFile::setPermissions(shared + QStringLiteral("/setting/apConfig.bin"), QFile::ReadOwner | QFile::ReadOther);
        const QString user = tmp.filePath(QStringLiteral("home/.local/share/korva"));
        const QString exe = tmp.filePath(QStringLiteral("usr/bin/korva"));
        const QString previous = QDir::currentPath();

        // With the executable in usr/bin and the modules under usr/share/korva/modules, the user
        // folder becomes current and receives a copy of the modules.
        QString cwd = enterWorkingDirectory(exe, user);
        QCOMPARE(QFileInfo(cwd).canonicalFilePath(), QFileInfo(user).canonicalFilePath());
        QCOMPARE(readFile(QStringLiteral("modules/setting/apConfig.bin")), QByteArray("[common]\nname=installed\n"));
        QVERIFY(QFileInfo(QStringLiteral("modules/setting/apConfig.bin")).permissions() & QFile::WriteOwner);
        QVERIFY(QFileInfo::exists(QStringLiteral("modules/img/logo.ico")));

        // The user's changes survive the next start.
        writeFile(user + QStringLiteral("/modules/setting/apConfig.bin"), "[common]\nname=mine\n");
        // enterWorkingDirectory changes the process's working folder, so it is restored before
        // each call and after the test.
        QDir::setCurrent(previous);
        cwd = enterWorkingDirectory(exe, user);
        QCOMPARE(readFile(QStringLiteral("modules/setting/apConfig.bin")), QByteArray("[common]\nname=mine\n"));
        QDir::setCurrent(previous);
    }

    // Two real processes of the same executable, with and without a device.
    void secondStart_data()
    {
        QTest::addColumn<QStringList>("firstArgs");
        QTest::addColumn<bool>("connected");
        QTest::newRow("device connected") << QStringList{QStringLiteral("--virtual-mouse")} << true;
        QTest::newRow("no device") << QStringList{QStringLiteral("--virtual-mouse"), QStringLiteral("--unplugged")} << false;
    }
    void secondStart()
    {
        QFETCH(QStringList, firstArgs);
        QFETCH(bool, connected);
        // KORVA_HELPER is the path of the helper program, given as a compile-time macro.
        const QString helper = QStringLiteral(KORVA_HELPER);
        // Started from elsewhere: the modules next to the executable must still be found.
        QTemporaryDir elsewhere;

        QProcess first;
        first.setWorkingDirectory(elsewhere.path());
        first.start(helper, firstArgs);
        const QString ready = waitForLine(first, QStringLiteral("ready"), 20000);
        QVERIFY2(!ready.isEmpty(), qPrintable(QString::fromUtf8(first.readAllStandardError())));
        const QString exeDir = QFileInfo(helper).absolutePath();
        // The space after the folder stops a longer path with the same prefix from matching.
        QVERIFY2(ready.contains(QStringLiteral("cwd=") + exeDir + QLatin1Char(' ')), qPrintable(ready));
        QVERIFY2(ready.contains(QStringLiteral("modules=1")), qPrintable(ready));
        QVERIFY2(ready.contains(QStringLiteral("connected=%1").arg(int(connected))), qPrintable(ready));

        QProcess second;
        second.setWorkingDirectory(elsewhere.path());
        second.start(helper, QStringList{QStringLiteral("--virtual-mouse")});
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        // The second instance exits with code 1 without reaching "ready", having handed its
        // start-up over to the first.
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(!second.readAllStandardOutput().contains("ready"));

        const QString got = waitForLine(first, QStringLiteral("message="), 10000);
        // The first instance receives an empty message and shows its window again only when a
        // device is connected (visible=1); it then quits with code 0.
        QCOMPARE(got, QStringLiteral("message='' visible=%1").arg(int(connected)));
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

// The window-side callbacks and the copy-data channel, offscreen.

#include "InputHook.h"
#include "RecordingScene.h"
#include "WindowCallbacks.h"
#include "linux/CopyDataSocket.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <future>
#include <thread>

using namespace korva::input;

namespace {

// One warning captured by the test presenter in place of a real box.
struct Shown {
    QString caption;
    QString text;
};

// The record points into bytes without owning them, so the array must outlive the record.
CopyDataRecord recordOf(std::uintptr_t tag, const QByteArray &bytes, std::uint32_t count)
{
    return CopyDataRecord{tag, count, bytes.constData()};
}

} // namespace

class InputCallbacks : public QObject
{
    Q_OBJECT

private:
    QList<Shown> shown;
    // The presenter in force before each test, put back by cleanup so no recorder leaks into later
    // tests.
    WarningPresenter previous;

private slots:
    void init()
    {
        shown.clear();
        // Recording the caption and text replaces the message box, so these tests never block on a
        // modal dialog.
        previous = setWarningPresenter([this](const QString &c, const QString &t) { shown.append({c, t}); });
    }
    void cleanup() { setWarningPresenter(previous); }

    void keyAndMouseReachTheSceneQueued()
    {
        RecordingScene scene;
        keyHookCallback(0x04, true, static_cast<HookTarget *>(&scene));
        mouseHookCallback(0xF1, false, -5, 7, static_cast<HookTarget *>(&scene));
        QCOMPARE(scene.log(), QString());  // nothing runs inside the hook procedure
        // The callbacks post to the scene, so the log is polled; x of −5 arrives as 4294967291,
        // that is 2^32 − 5, and button 0xF1 as 241.
        QTRY_COMPARE(scene.log(), QStringLiteral("K true 4 boolean number;M false 241 4294967291 7;"));

        // With no target each callback drops its event; the wait gives any wrongly posted call
        // time to show up in the log.
        keyHookCallback(0x04, false, nullptr);
        mouseHookCallback(0xF0, true, 1, 1, nullptr);
        copyDataCallback(nullptr, nullptr);
        QTest::qWait(50);
        QCOMPARE(scene.log(), QStringLiteral("K true 4 boolean number;M false 241 4294967291 7;"));
    }

    void copyDataRule_data()
    {
        QTest::addColumn<qulonglong>("tag");
        QTest::addColumn<QByteArray>("bytes");  // what lpData points at
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");  // null: no box

        const QByteArray hello("h\xC3\xA9llo", 7);  // "héllo" and its zero
        QTest::newRow("count without the zero") << qulonglong(0x250F) << hello << 6 << QStringLiteral("héllo");
        // Counting the trailing zero as part of the text is rejected, so no box is shown.
        QTest::newRow("count with the zero") << qulonglong(0x250F) << hello << 7 << QString();
        // Only the counted bytes are the sender's: the text never runs past them.
        QTest::newRow("count short of the text") << qulonglong(0x250F) << hello << 3 << QStringLiteral("hé");
        // Two bytes stop after the first byte of é, which on its own is not valid UTF-8, so
        // nothing is shown.
        QTest::newRow("count ending inside a character") << qulonglong(0x250F) << hello << 2 << QString();
        QTest::newRow("other tag") << qulonglong(0x2510) << hello << 6 << QString();
        QTest::newRow("no zero: the count bounds the text")
            << qulonglong(0x250F) << QByteArray("abcdef").left(3) << 3 << QStringLiteral("abc");
        // Of the four bytes a, 0xFF, b and zero, the three counted include 0xFF, which never
        // occurs in UTF-8.
        QTest::newRow("not UTF-8") << qulonglong(0x250F) << QByteArray("a\xFF" "b", 4) << 3 << QString();
    }

    void copyDataRule()
    {
        QFETCH(qulonglong, tag);
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(QString, expected);
        RecordingScene scene;
        InputHook hook;
        // The handler gets the scene as its context, in the place of the main window.
        hook.setCopyDataHandler(copyDataCallback, static_cast<HookTarget *>(&scene));
        const CopyDataRecord record = recordOf(std::uintptr_t(tag), bytes, std::uint32_t(count));
        std::intptr_t result = 0;
        // Handled with result 1 whether or not a box is shown.
        QVERIFY(hook.copyDataEvent(kWmCopyData, &record, &result));
        QCOMPARE(result, std::intptr_t(1));
        // A null expected string marks the rows that must show nothing.
        if (expected.isNull()) {
            QCOMPARE(shown.size(), 0);
        } else {
            QCOMPARE(shown.size(), 1);
            // The caption is the hook window's title.
            QCOMPARE(shown[0].caption, QStringLiteral("korva window"));
            QCOMPARE(shown[0].text, expected);
        }
    }

    void warningBoxIsModalWithoutParent()
    {
        setWarningPresenter(nullptr);  // the real box
        RecordingScene scene;
        bool seen = false;
        // The zero-delay timer fires inside the box's modal loop, checks the box and clicks its
        // one button so the callback can return.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = true;
            QCOMPARE(box->text(), QStringLiteral("disk full"));
            QCOMPARE(box->windowTitle(), QStringLiteral("korva window"));
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->parentWidget(), nullptr);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
            QCOMPARE(box->defaultButton(), nullptr);
            box->buttons().first()->click();
        });
        const QByteArray text("disk full");
        const CopyDataRecord record = recordOf(kCopyDataTag, text, std::uint32_t(text.size()));
        copyDataCallback(&record, static_cast<HookTarget *>(&scene));
        // seen proves the box was really shown before the callback returned.
        QVERIFY(seen);
    }

    void localSocketChannel()
    {
        RecordingScene scene;
        InputHook hook;
        hook.setCopyDataCallback(copyDataCallback, QCoreApplication::instance(),
                                 static_cast<HookTarget *>(&scene));
        // The name comes from copyDataServerName, the same function the sender role in main calls.
        const QString name = copyDataServerName();
        QVERIFY(name.startsWith(QStringLiteral("korva-copydata-")));

        // Another client, as another process would be: it blocks until answered.
        auto send = [&](quint64 tag, QByteArray bytes) {
            // sendCopyData blocks until answered, so each send runs on its own thread while this
            // thread serves the channel.
            return std::async(std::launch::async, [=] { return sendCopyData(name, tag, bytes, 3000); });
        };
        // The channel answers from this thread's event loop: keep it running.
        auto waitFor = [](auto &f) {
            // On a time-out get() still returns: the client gives up after 3 s itself.
            [[maybe_unused]] const bool ready = QTest::qWaitFor([&] { return f.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
                            10000);
            // wait_for with zero only tests readiness; qWaitFor keeps the event loop turning
            // between the tests.
            return f.get();
        };

        auto shows = send(0x250F, QByteArray("pump overheated"));
        QCOMPARE(waitFor(shows), std::optional<qint64>(1));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("pump overheated"));

        // Five bytes, the word and its zero: answered with 1 like any handled record, but no box,
        // as in the count-with-zero row of copyDataRule.
        auto withZero = send(0x250F, QByteArray("pump", 5));
        QCOMPARE(waitFor(withZero), std::optional<qint64>(1));
        QCOMPARE(shown.size(), 1);

        // A header announcing more than the channel takes: closed, unanswered.
        auto tooBig = std::async(std::launch::async, [&] {
            QLocalSocket s;
            s.connectToServer(name);
            if (!s.waitForConnected(3000))
                return QByteArray("no connection");
            // The server must drop this client without writing anything back, so readAll yields an
            // empty array.
            const char header[12] = {0x0F, 0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};
            s.write(header, sizeof header);
            s.waitForBytesWritten(3000);
            s.waitForReadyRead(3000);
            return s.readAll();
        });
        QCOMPARE(waitFor(tooBig), QByteArray());

        // From another process of this user: this test program in its sender role.
        QProcess sender;
        // The child runs this executable with --send-copydata; main sends its argument and exits
        // with 10 plus the answer.
        sender.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--send-copydata"), QStringLiteral("from another process")});
        QVERIFY(QTest::qWaitFor([&] { return sender.state() == QProcess::NotRunning; }, 10000));
        QCOMPARE(sender.exitCode(), 10 + 1);  // answered with result 1
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].text, QStringLiteral("from another process"));

        // A second instance's channel does not take the live name over.
        CopyDataServer second;
        // listen must fail while the first server still holds the name.
        QVERIFY(!second.listen(name));
    }

    void installWithoutDisplayRunsOn()
    {
        // Offscreen there is no X display: capture is off, the callbacks are in place.
        RecordingScene scene;
        InputHook hook;
        // Even when no hook handles are obtained, installInputCapture still wires the callbacks to
        // the scene.
        installInputCapture(hook, &scene, QCoreApplication::instance());
        QCOMPARE(hook.keyboardHookHandle(), nullptr);
        QCOMPARE(hook.mouseHookHandle(), nullptr);
        hook.keyboardEvent(kHcAction, kWmKeyDown, 0x1C, kLlkhfExtended);
        hook.mouseEvent(kWmLButtonDown, 3, 4);
        // Scan 0x1C with the extended flag becomes usage 0x58 (88) and the left-button message
        // becomes 0xF0 (240), both fed without any real hook.
        QTRY_COMPARE(scene.log(), QStringLiteral("K true 88 boolean number;M true 240 3 4;"));
    }
};

// Runs either as the test suite or, with --send-copydata and one text, as a one-shot sender for
// localSocketChannel.
int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--send-copydata") == 0) {
        // Same executable, so the same channel name as the instance under test.
        QCoreApplication app(argc, argv);
        const auto answer = sendCopyData(copyDataServerName(), kCopyDataTag, QByteArray(argv[2]), 5000);
        // Result 1 gives exit code 11; exit code 1 means no answer came at all.
        return answer ? int(10 + *answer) : 1;
    }
    // A QApplication, not the core one, because warningBoxIsModalWithoutParent shows a real
    // widget.
    QApplication app(argc, argv);
    InputCallbacks test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_input_callbacks.moc"

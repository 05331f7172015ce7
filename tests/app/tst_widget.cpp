// The window against the virtual mouse: discovery, connection, the trigger rule, the
// listener's reports and removal, restore requests, quitting.
#include "AppTestRig.h"
#include "TrayTexts.h"
#include "Ui_Controler.h"
#include "../../hid/Pacer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

#include <memory>

namespace {
// The default spec is used as the IC 553 mouse.
VirtualMouseSpec spec553() { return VirtualMouseSpec{}; }

// Another pid, 64-byte reports, encoding turned on, and the IC560 family.
VirtualMouseSpec spec560()
{
    VirtualMouseSpec s;
    s.pid = 0xa1f6;
    s.reportLength = 64;
    s.isEncode = true;
    s.sCode = "471925";
    s.family = MouseFamily::IC560;
    return s;
}

// Counts command frames whose second byte is code; frames shorter than two bytes are skipped.
int framesWithCode(VirtualMouse *m, uint8_t code)
{
    int n = 0;
    for (const auto &f : m->commandFrames())
        n += f.size() > 1 && f[1] == code;
    return n;
}
} // namespace

class TestWidget : public QObject
{
    Q_OBJECT
    std::unique_ptr<Workdir> dir;
    std::unique_ptr<VirtualBackend> backend;
    // Every window in this test gets the same pacer, so a test can hook its event pumping.
    RecordingPacer pacer;

    std::unique_ptr<RecordingWidget> start(const QString &apConfigText)
    {
        // The Workdir comes first, so the window reads its table from the new working folder.
        dir = std::make_unique<Workdir>(apConfigText);
        auto w = std::make_unique<RecordingWidget>(nullptr, backend.get(), &pacer);
        w->showNormal();
        return w;
    }
    // Connected and the scene revealed (the protection timer no longer touches the view).
    void waitRevealed(RecordingWidget &w)
    {
        // Waits up to 5 s for the scene's revealed property and then for the view to be enabled
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(sceneRoot(w)->property("revealed").toBool(), 5000);
        QTRY_VERIFY(w.view()->isEnabled());
    }

private slots:
    void init()
    {
        // deviceConnected is a global that outlives each test, so it is reset here; each test also
        // gets a new backend with no mice and eight placeholder DPI texts.
        deviceConnected = false;
        backend = std::make_unique<VirtualBackend>();
        setDpiTrayTexts(QStringList(8, QStringLiteral("DPI Switch to")));
    }
    // Windows belong to each test function and are destroyed when it returns, so only the Workdir
    // is left to drop.
    void cleanup() { dir.reset(); }

    void appearanceAndTray()
    {
        auto w = start(apConfig({}));
        // The window flags are compared as one raw integer.
        QCOMPARE(int(w->windowFlags()), 0x2000801);
        QVERIFY(w->testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(w->styleSheet(), QStringLiteral("background:transparent;"));
        QCOMPARE(w->objectName(), QStringLiteral("Widget"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Test Mouse"));
        QCOMPARE(w->size(), QSize(1024, 640));
        QCOMPARE(w->view()->objectName(), QStringLiteral("ui_View"));
        QCOMPARE(w->view()->parentWidget(), w.get());
        // The scene needs these three context objects.
        for (const char *name : {"ui_View", "hid", "ui_Ctl"})
            QVERIFY2(w->view()->rootContext()->contextProperty(QLatin1String(name)).value<QObject *>(), name);

        // The tooltip is the fixed product name and does not come from the table's name key.
        QCOMPARE(w->tray()->toolTip(), QStringLiteral("MERIDAN KORVA MOUSE K418"));
        QMenu *menu = w->tray()->contextMenu();
        QVERIFY(menu);
        // The tray menu holds a single Quit action.
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Quit (&Q)"));
        QVERIFY(menu->styleSheet().startsWith(QStringLiteral("QMenu { border: 1px solid rgb(100, 100, 100);")));
        QVERIFY(menu->styleSheet().endsWith(QStringLiteral("padding-right: 2px; } ")));
    }

    // An empty or absent table, or no device answering: hidden, tray only.
    void nothingFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plugged");
        // No deviceCount key; deviceCount=0; a listed mouse that is unplugged.
        QTest::newRow("absent table") << QStringLiteral("[common]\nname=x\n") << true;
        QTest::newRow("empty table") << QStringLiteral("[common]\ndeviceCount=0\n") << true;
        QTest::newRow("device absent") << apConfig({spec553()}) << false;
    }
    void nothingFound()
    {
        QFETCH(QString, text);
        QFETCH(bool, plugged);
        VirtualMouse *m = backend->addMouse(spec553());
        if (!plugged)
            m->unplug();
        auto w = start(text);
        QVERIFY(w->isVisible());
        QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
        w->checkDevice();
        // A check that finds nothing hides the window and shows no balloon; the tray stays and the
        // listener does not start.
        QVERIFY(!w->isVisible());
        QVERIFY(!deviceConnected);
        QVERIFY(w->tray());
        QVERIFY(w->balloons.isEmpty());
        QVERIFY(!w->hidThread().isListening());
    }

    void firstEntryFailsItsCheck()
    {
        VirtualMouseSpec a = spec553();
        VirtualMouseSpec b = spec553();
        b.pid = 0xa1ef;
        VirtualMouse *ma = backend->addMouse(a);
        VirtualMouse *mb = backend->addMouse(b);
        // Garbage answers make the first entry fail its check, so discovery moves on and picks
        // entry 1.
        ma->setGarbageAnswers(true);
        auto w = start(apConfig({a, b}));
        QTest::ignoreMessage(QtDebugMsg, "Device Connect");
        w->checkDevice();
        QVERIFY(deviceConnected);
        QCOMPARE(w->hidThread().selectedIndex(), 1);
        QVERIFY(w->hidThread().isListening());
        QVERIFY(framesWithCode(mb, 0x03) >= 1);  // the option write-back went to the second mouse
        QCOMPARE(framesWithCode(ma, 0x03), 0);
    }

    void missingCommandInterfaceIsSkipped()
    {
        VirtualMouseSpec real = spec553();
        VirtualMouse *m = backend->addMouse(real);
        VirtualMouseSpec listed = real;
        // Only the notification interface is found, so there is no connection and no command frame
        // is sent.
        listed.usagePage = 0xff05;  // no interface has this pair
        auto w = start(apConfig({listed}));
        QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
        w->checkDevice();
        QVERIFY(!deviceConnected);
        const DeviceTable t = w->hidThread().deviceTable();
        QCOMPARE(t.size(), 1);
        QVERIFY(t[0].commandPath.isEmpty());
        QVERIFY(!t[0].notificationPath.isEmpty());
        QVERIFY(m->commandFrames().empty());
    }

    void equalUsagePairsShareOneInterface()
    {
        VirtualMouseSpec s = spec553();
        // With both usage pairs equal, one interface serves as both the command and the
        // notification interface.
        s.usagePage2 = s.usagePage;
        s.usage2 = s.usage;
        backend->addMouse(s);
        auto w = start(apConfig({s}));
        w->checkDevice();
        QVERIFY(deviceConnected);
        const DeviceTable t = w->hidThread().deviceTable();
        QVERIFY(!t[0].commandPath.isEmpty());
        QCOMPARE(t[0].notificationPath, t[0].commandPath);
    }

    void connectionShowsBalloonAndStartsTheScene()
    {
        VirtualMouse *m = backend->addMouse(spec553());
        auto w = start(apConfig({spec553()}));
        // The view starts disabled and stays disabled until the scene is revealed.
        w->view()->setEnabled(false);  // as a removal leaves it
        w->checkDevice();
        QVERIFY(deviceConnected);
        QCOMPARE(w->balloons.size(), 1);
        QCOMPARE(w->balloons[0].title, QStringLiteral("Info"));
        QCOMPARE(w->balloons[0].text, QStringLiteral("Detect Device"));
        QCOMPARE(w->balloons[0].icon, QSystemTrayIcon::Information);
        // The balloon is shown for 10000 ms.
        QCOMPARE(w->balloons[0].msecs, 10000);
        QVERIFY(w->isVisible());  // a connection never hides nor shows the window
        QVERIFY(w->hidThread().isLinkFree());
        // initUI runs from the event loop, then the scene is revealed 1000 ms later.
        QTRY_VERIFY(sceneRoot(*w)->isVisible());
        QVERIFY(!w->view()->isEnabled());
        waitRevealed(*w);
        QVERIFY(sceneRoot(*w)->property("isPownOn").toBool());
        // An IC 553 mouse gets no profile reads.
        QCOMPARE(framesWithCode(m, 0x8C), 0);
    }

    void ic560ReadsProfilesZeroToThree()
    {
        VirtualMouse *m = backend->addMouse(spec560());
        auto w = start(apConfig({spec560()}, QStringLiteral("560")));
        // Skipped when the view has no mouseReadProfile slot.
        if (w->view()->metaObject()->indexOfSlot("mouseReadProfile(uint)") < 0)
            QSKIP("the view has no mouseReadProfile yet (profiles are not built in)");
        w->checkDevice();
        QVERIFY(deviceConnected);
        std::vector<int> profiles;
        // The third byte of each 0x8C frame is the profile number; one read each for 0 to 3, in
        // that order, is expected.
        for (const auto &f : m->commandFrames())
            if (f.size() > 2 && f[1] == 0x8C)
                profiles.push_back(f[2]);
        QCOMPARE(profiles, (std::vector<int>{0, 1, 2, 3}));
    }

    void deviceChangesGiveOneScanAfterTheLast()
    {
        // An empty table, so every scan fails and logs "Device DisConnect".
        auto w = start(QStringLiteral("[common]\ndeviceCount=0\n"));
        QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
        w->checkDevice();
        QCOMPARE(w->scanCount(), 1);
        QElapsedTimer sinceLast;
        for (int i = 0; i < 3; ++i) {
            // Each event comes 300 ms after the previous one and restarts the scan timer; the
            // single scan comes about two seconds after the last event (about 2600 ms after the
            // first).
            w->deviceChangeEvent();
            sinceLast.start();
            QTest::qWait(300);
        }
        QCOMPARE(w->scanCount(), 1);
        QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
        QTRY_COMPARE_WITH_TIMEOUT(w->scanCount(), 2, 4000);
        // Coarse timers may fire up to 5 % early.
        QVERIFY2(sinceLast.elapsed() >= 1940, qPrintable(QString::number(sinceLast.elapsed())));
        // A further 2300 ms with no events shows that no scan is left pending.
        QTest::qWait(2300);
        QCOMPARE(w->scanCount(), 2);
    }

    void deviceChangesAreIgnoredWhileListening()
    {
        backend->addMouse(spec553());
        auto w = start(apConfig({spec553()}));
        w->checkDevice();
        QVERIFY(w->hidThread().isListening());
        w->deviceChangeEvent();
        // While the listener runs, a device change does not start the scan timer.
        QVERIFY(!w->scanTimer().isActive());
        QCOMPARE(w->scanCount(), 1);
    }

    void scansNeverInterleave()
    {
        VirtualMouseSpec a = spec553();
        backend->addMouse(a)->setGarbageAnswers(true);
        auto w = start(apConfig({a}));
        int depth = 0, maxDepth = 0, requested = 0;
        // The device check lets the event loop run while it waits for a busy link: ask for
        // another scan from in there, then free the link.
        QVERIFY(w->hidThread().waitLinkFree());
        // The hook runs each time the check pumps events: the first time it asks for a nested scan
        // and frees the link, and maxDepth would reach 1 if any scan pumped events inside that
        // nested call.
        pacer.onProcessEvents = [&] {
            maxDepth = std::max(maxDepth, depth);
            if (requested++ == 0) {
                ++depth;
                w->checkDevice();
                --depth;
                w->hidThread().clearLinkBusy();
            }
        };
        QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
        QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
        w->checkDevice();
        QCOMPARE(requested, 1);
        pacer.onProcessEvents = nullptr;
        // Two scans, so "Device DisConnect" is expected twice above.
        QCOMPARE(w->scanCount(), 2);  // the request made during the first scan ran after it
        QCOMPARE(maxDepth, 0);         // and never inside it
    }

    void dpiReports()
    {
        VirtualMouse *m = backend->addMouse(spec553());
        auto w = start(apConfig({spec553()}));
        w->checkDevice();
        waitRevealed(*w);
        setDpiTrayTexts({QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4"),
                         QStringLiteral("S5"), QStringLiteral("S6"), QStringLiteral("S7"), QStringLiteral("S8")});
        QObject *root = sceneRoot(*w);
        // Stage 3 shows S3 and sets the scene to 2; stage 0 shows the last text and leaves the
        // scene at 2; 9 shows the last text and sets 8; 7 shows S7 and sets 6. Each text is
        // followed by a space.
        const struct { uint8_t stage; const char *text; int sceneStage; } cases[] = {
            {3, "S3 ", 2},
            {0, "S8 ", 2},  // stage 0: the scene keeps its stage
            {9, "S8 ", 8},
            {7, "S7 ", 6},
        };
        for (const auto &c : cases) {
            const int before = w->balloons.size();
            m->pressDpiButton(c.stage);
            QTRY_COMPARE_WITH_TIMEOUT(w->balloons.size(), before + 1, 2000);
            QCOMPARE(w->balloons.last().title, QStringLiteral("Info"));
            QCOMPARE(w->balloons.last().text, QString::fromLatin1(c.text));
            QCOMPARE(w->balloons.last().icon, QSystemTrayIcon::Information);
            QCOMPARE(w->balloons.last().msecs, 10000);
            QCOMPARE(root->property("currentDpiStage").toInt(), c.sceneStage);
        }
        // Before any language is loaded the text is "DPI Switch to" and a blank.
        setDpiTrayTexts(QStringList(8, QStringLiteral("DPI Switch to")));
        m->pressDpiButton(2);
        QTRY_COMPARE_WITH_TIMEOUT(w->balloons.last().text, QStringLiteral("DPI Switch to "), 2000);
    }

    void otherReportsAreIgnored()
    {
        VirtualMouse *m = backend->addMouse(spec553());
        auto w = start(apConfig({spec553()}));
        w->checkDevice();
        waitRevealed(*w);
        const int before = w->balloons.size();
        const int stage = sceneRoot(*w)->property("currentDpiStage").toInt();
        // Reports with other codes; 1300 ms covers more than two 500 ms read periods without any
        // effect.
        m->queueNotification({0x06, 0x08, 0x00, 0x03});
        m->queueNotification({0x06, 0x07, 0x00});
        QTest::qWait(1300);
        QCOMPARE(w->balloons.size(), before);
        QCOMPARE(sceneRoot(*w)->property("currentDpiStage").toInt(), stage);
        // The listener is still there.
        m->pressDpiButton(4);
        QTRY_COMPARE_WITH_TIMEOUT(w->balloons.size(), before + 1, 2000);
    }

    void removalAndReconnection()
    {
        VirtualMouse *m = backend->addMouse(spec553());
        auto w = start(apConfig({spec553()}));
        w->checkDevice();
        waitRevealed(*w);
        QTest::ignoreMessage(QtDebugMsg, "Device removed");
        QElapsedTimer t;
        t.start();
        // After unplugging, the view is disabled, the listener stops and the notification path is
        // cleared, but deviceConnected stays true and no new scan runs.
        m->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!w->view()->isEnabled(), 2000);
        // One read period (500 ms) plus the hand-over to the GUI thread, with room for a loaded machine.
        QVERIFY2(t.elapsed() < 1200, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!w->hidThread().isListening());
        QVERIFY(w->hidThread().deviceTable()[0].notificationPath.isEmpty());
        QVERIFY(deviceConnected);  // "removed" is not "disconnected"
        QCOMPARE(w->scanCount(), 1);

        m->plug();
        QTest::ignoreMessage(QtDebugMsg, "Device Connect");
        // After plugging back in, a change event leads to a delayed scan that reconnects and shows
        // a second "Detect Device"; a DPI press then gives the third balloon.
        w->deviceChangeEvent();
        QTRY_COMPARE_WITH_TIMEOUT(w->scanCount(), 2, 4000);
        QVERIFY(w->hidThread().isListening());
        QCOMPARE(w->texts(), (QStringList{QStringLiteral("Detect Device"), QStringLiteral("Detect Device")}));
        QTRY_VERIFY_WITH_TIMEOUT(w->view()->isEnabled(), 3000);
        m->pressDpiButton(5);
        QTRY_COMPARE_WITH_TIMEOUT(w->balloons.size(), 3, 2000);
    }

    void restoreOnlyWhileConnected()
    {
        VirtualMouse *m = backend->addMouse(spec553());
        m->unplug();
        auto w = start(apConfig({spec553()}));
        w->checkDevice();
        QVERIFY(!w->isVisible());
        // While disconnected, neither a restore message nor a double click shows the window.
        w->receiveMessage(QString());
        w->trayIconActivated(QSystemTrayIcon::DoubleClick);
        QTest::qWait(100);
        QVERIFY(!w->isVisible());

        m->plug();
        w->checkDevice();
        QVERIFY(deviceConnected);
        w->hide();
        // Trigger, Context and MiddleClick do not restore the window; only DoubleClick does.
        for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick})
            w->trayIconActivated(reason);
        QTest::qWait(100);
        QVERIFY(!w->isVisible());
        w->trayIconActivated(QSystemTrayIcon::DoubleClick);
        QTRY_VERIFY(w->isVisible());

        w->showMinimized();
        // A restore message also brings a minimised window back to normal.
        w->receiveMessage(QString());
        QTRY_VERIFY(!(w->windowState() & Qt::WindowMinimized));
        QVERIFY(w->isVisible());
    }

    void quitEndsTheLoopAndTheListener()
    {
        backend->addMouse(spec553());
        auto w = start(apConfig({spec553()}));
        w->checkDevice();
        QVERIFY(w->hidThread().isListening());
        QAction *quit = w->tray()->contextMenu()->actions().first();
        // Quit fires 200 ms into exec, ends the loop with code 0 and stops the listener.
        QTimer::singleShot(200, quit, &QAction::trigger);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!w->hidThread().isListening());
        w.reset();  // waits for the listener
        // Once the window is destroyed, the backend must have no open handles left.
        QCOMPARE(backend->openHandles(), 0);
    }
};

QTEST_MAIN(TestWidget)
#include "tst_widget.moc"

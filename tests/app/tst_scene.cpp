// The QML host and the root of the scene: calls by name, busy protection, the one-time
// start-up, re-emitted input, window moves.
#include "AppTestRig.h"
#include "Ui_Controler.h"

#include <QSignalSpy>

#include <memory>

// Stands in for the store and language operations of the view, recording the calls.
class FakeView : public QObject
{
    Q_OBJECT
public:
    // Each slot call is kept as a "name args" string, in call order, so a whole sequence can be
    // compared at once.
    QStringList calls;
    // The answers for getGlobalData; a key that is not here gives an invalid QVariant.
    QVariantMap global;
    bool enabled = true;

public slots:
    QVariant getGlobalData(QVariant key)
    {
        calls << QStringLiteral("getGlobalData ") + key.toString();
        return global.value(key.toString());
    }
    QStringList getLangStrings(QString type, QString lang)
    {
        calls << QStringLiteral("getLangStrings %1 %2").arg(type, lang);
        // Only the "main" type has strings; every other type returns an empty list.
        return type == QLatin1String("main") ? QStringList{QStringLiteral("Editeur"), QStringLiteral("Macros")} : QStringList{};
    }
    QVariant mouseReadCurrentProfile()
    {
        calls << QStringLiteral("mouseReadCurrentProfile");
        // From this answer of 2, the test expects the scene to call setCurrentProfile with 1 and
        // to log "profileNo 1".
        return 2;
    }
    void setCurrentProfile(int profile) { calls << QStringLiteral("setCurrentProfile %1").arg(profile); }
    QVariant mouseGetCurrentDPI()
    {
        calls << QStringLiteral("mouseGetCurrentDPI");
        // From this answer of 3, the test expects currentDpiStage to become 2.
        return 3;
    }
    // Records what the scene asks for: initUI sets it false, and the busy timer later sets it true
    // again.
    void setEnabled(bool e) { enabled = e; }
};

class TestScene : public QObject
{
    Q_OBJECT
    std::unique_ptr<Workdir> dir;
    std::unique_ptr<VirtualBackend> backend;
    std::unique_ptr<RecordingWidget> w;
    QQuickItem *root = nullptr;

    // These helpers read QML properties by object name, so the scene must contain startupLogo,
    // environment and busyIndicator.
    bool logoShown() { return sceneChild(*w, "startupLogo")->property("visible").toBool(); }
    bool controlsShown() { return sceneChild(*w, "environment")->property("visible").toBool(); }
    bool busy() { return sceneChild(*w, "busyIndicator")->property("running").toBool(); }

private slots:
    void init()
    {
        // An empty device table (deviceCount=0), so the window runs with no device at all.
        dir = std::make_unique<Workdir>(apConfig({}));
        backend = std::make_unique<VirtualBackend>();
        w = std::make_unique<RecordingWidget>(nullptr, backend.get());
        w->show();
        root = w->view()->rootObject();
        QVERIFY(root);
    }
    void cleanup()
    {
        // The window goes first, then the Workdir restores the working folder and removes the
        // temporary one; the backend lives on until the next init replaces it.
        w.reset();
        dir.reset();
    }

    void loadedHiddenAtItsSize()
    {
        // Before initUI the root has no object name, is 1024 by 640, is hidden, and already holds
        // built-in mainLang texts (index 10 is "Save").
        QCOMPARE(root->objectName(), QString());
        QCOMPARE(root->width(), 1024.0);
        QCOMPARE(root->height(), 640.0);
        QVERIFY(!root->isVisible());
        QVERIFY(!root->property("isPownOn").toBool());
        QCOMPARE(root->property("mainLang").toStringList().value(10), QStringLiteral("Save"));
    }

    void firstInitUiRevealsAfterOneSecond()
    {
        QElapsedTimer t;
        // initUI is queued, so the root becomes visible only once the event loop runs.
        w->view()->initUI();
        QVERIFY(!root->isVisible());  // queued
        t.start();
        QTRY_VERIFY(root->isVisible());
        QVERIFY(root->property("isPownOn").toBool());
        QVERIFY(logoShown());
        QVERIFY(busy());
        QVERIFY(!w->view()->isEnabled());
        QVERIFY(!controlsShown());
        QTRY_VERIFY_WITH_TIMEOUT(controlsShown(), 3000);
        // The logo and the busy indicator stay for about a second; 900 ms leaves room for timer
        // slack.
        QVERIFY2(t.elapsed() >= 900, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!logoShown());
        QVERIFY(!busy());
        QVERIFY(w->view()->isEnabled());

        // A later connection: busy for a second again, the logo stays away.
        w->view()->initUI();
        // isPownOn is already true, so a second initUI repeats only the busy period and does not
        // show the logo.
        QTRY_VERIFY(busy());
        QVERIFY(!w->view()->isEnabled());
        QVERIFY(!logoShown());
        QTRY_VERIFY_WITH_TIMEOUT(w->view()->isEnabled(), 3000);
        QVERIFY(controlsShown());
    }

    void initUiReadsSettingsOnce()
    {
        FakeView fake;
        fake.global = {{QStringLiteral("mouse/isColorful"), QStringLiteral("true")},
                       {QStringLiteral("mouse/icType"), QStringLiteral("560")},
                       {QStringLiteral("mouse/is55328"), QStringLiteral("false")},
                       {QStringLiteral("mouse/isGun"), QStringLiteral("false")},
                       {QStringLiteral("mouse/keyCount"), QStringLiteral("7")},
                       {QStringLiteral("common/language"), QStringLiteral("French")}};
        // Replacing the ui_View context property sends the scene's calls to FakeView, so calls
        // shows exactly what initUI reads.
        w->view()->rootContext()->setContextProperty(QStringLiteral("ui_View"), &fake);
        QTest::ignoreMessage(QtDebugMsg, "profileNo 1");
        QVERIFY(w->view()->callRoot("initUI", Qt::DirectConnection));
        // Expected order: seven settings keys (common/url is read even though it has no value
        // here), then eleven language lists in the language from common/language, then the profile
        // and the DPI.
        QStringList expected;
        for (const char *key : {"mouse/isColorful", "mouse/icType", "mouse/is55328", "mouse/isGun", "mouse/keyCount",
                                "common/language", "common/url"})
            expected << QStringLiteral("getGlobalData ") + QLatin1String(key);
        for (const char *type : {"main", "keyMatrix", "keyAssigment", "dpiSetting", "lightControl", "macroEditor",
                                 "systemSetting", "gunControl", "profile", "keyCode", "other"})
            expected << QStringLiteral("getLangStrings %1 French").arg(QLatin1String(type));
        expected << QStringLiteral("mouseReadCurrentProfile") << QStringLiteral("setCurrentProfile 1")
                 << QStringLiteral("mouseGetCurrentDPI");
        QCOMPARE(fake.calls, expected);
        QVERIFY(root->property("isPownOn").toBool());
        QVERIFY(root->property("isColorful").toBool());
        QVERIFY(!root->property("isGun").toBool());
        QCOMPARE(root->property("icType").toString(), QStringLiteral("560"));
        QCOMPARE(root->property("keyCount").toInt(), 7);
        QCOMPARE(root->property("mainLang").toStringList(), (QStringList{QStringLiteral("Editeur"), QStringLiteral("Macros")}));
        QCOMPARE(root->property("currentDpiStage").toInt(), 2);
        // initUI disabled the view through setEnabled, and it is enabled again only after the busy
        // period.
        QVERIFY(!fake.enabled);

        // A reconnection only refreshes the DPI stage.
        fake.calls.clear();
        QVERIFY(w->view()->callRoot("initUI", Qt::DirectConnection));
        // On the second initUI only the DPI stage is read again; settings and languages are not.
        QCOMPARE(fake.calls, QStringList{QStringLiteral("mouseGetCurrentDPI")});
        QTRY_VERIFY_WITH_TIMEOUT(fake.enabled, 3000);
    }

    void setBusyWithoutArgumentIsZero()
    {
        Ui_Controler *ctl = w->view()->rootContext()->contextProperty(QStringLiteral("ui_Ctl")).value<Ui_Controler *>();
        QVERIFY(ctl);
        // Called with no argument, setBusy uses a duration of 0: the indicator shows at once and
        // clears on the next timer tick, within 200 ms.
        QVERIFY(QMetaObject::invokeMethod(ctl, "setBusy"));
        QVERIFY(busy());  // synchronous
        QVERIFY(!w->view()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(w->view()->isEnabled(), 200);
        QVERIFY(!busy());

        // With 400 ms the view is still disabled after 200 ms and is enabled again before 1000 ms.
        w->view()->setBusy(400);
        QVERIFY(!w->view()->isEnabled());
        QTest::qWait(200);
        QVERIFY(!w->view()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(w->view()->isEnabled(), 1000);
    }

    void setCurrentDpiIgnoresZero()
    {
        // The stage is one less than the value passed (4 gives 3, 1 gives 0); a value of 0 leaves
        // the stage as it was.
        w->view()->setCurrentDPI(4);
        QCOMPARE(root->property("currentDpiStage").toInt(), 3);
        w->view()->setCurrentDPI(0);
        QCOMPARE(root->property("currentDpiStage").toInt(), 3);
        w->view()->setCurrentDPI(1);
        QCOMPARE(root->property("currentDpiStage").toInt(), 0);
    }

    void capturedInputIsReemitted()
    {
        // The spies use SIGNAL strings because msg_KB and msg_MS are declared in QML on the root
        // item.
        QSignalSpy kb(root, SIGNAL(msg_KB(bool, int)));
        QSignalSpy ms(root, SIGNAL(msg_MS(bool, int, int, int)));
        w->view()->detectKeyboard(true, 0x04);
        w->view()->detectMouse(false, 0xF1, 300, 200);
        // The signals are emitted again through the event loop, so nothing arrives before it runs.
        QCOMPARE(kb.size(), 0);  // queued
        QTRY_COMPARE(kb.size(), 1);
        QTRY_COMPARE(ms.size(), 1);
        QCOMPARE(kb.at(0), (QVariantList{true, 0x04}));
        QCOMPARE(ms.at(0), (QVariantList{false, 0xF1, 300, 200}));
    }

    void unknownRootFunctionIsHarmless()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("noSuchFunction")));
        // An unknown function makes callRoot return false and log a warning that names the
        // function.
        QVERIFY(!w->view()->callRoot("noSuchFunction", Qt::DirectConnection));
    }

    void windowMovesMinimisesAndHides()
    {
        Ui_Controler *ctl = w->view()->rootContext()->contextProperty(QStringLiteral("ui_Ctl")).value<Ui_Controler *>();
        w->move(100, 100);
        const QPoint start = w->pos();
        // onXChanged and onYChanged move the window by a delta from where it is now.
        ctl->onXChanged(15);
        QCOMPARE(w->pos(), start + QPoint(15, 0));
        ctl->onYChanged(-7);
        QCOMPARE(w->pos(), start + QPoint(15, -7));

        // A drag on an empty area of the scene moves the window by the pointer's travel.
        w->view()->initUI();
        // The drag waits until the scene is enabled and the controls are shown; the press at
        // (500,300) and the release at (530,290) should move the window by (30,-10).
        QTRY_VERIFY_WITH_TIMEOUT(w->view()->isEnabled() && controlsShown(), 3000);
        const QPoint before = w->pos();
        QTest::mousePress(w->view(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 300));
        QTest::mouseMove(w->view(), QPoint(530, 290));
        QTest::mouseRelease(w->view(), Qt::LeftButton, Qt::NoModifier, QPoint(530, 290));
        QCOMPARE(w->pos(), before + QPoint(30, -10));

        ctl->onMinimize();
        // Minimising completes asynchronously, while onClose hides the window at once.
        QTRY_VERIFY(w->windowState() & Qt::WindowMinimized);
        ctl->onClose();
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestScene)
#include "tst_scene.moc"

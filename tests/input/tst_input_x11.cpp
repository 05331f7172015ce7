// End to end on an X display (the test runs under its own Xvfb): XTest key and
// button events reach the scene's detectKeyboard and detectMouse.

#include "InputHook.h"
#include "RecordingScene.h"
#include "WindowCallbacks.h"

#include <QApplication>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace korva::input;

namespace {
constexpr unsigned kKeyA = 30 + 8, kKeyKpEnter = 96 + 8, kKeyRightShift = 54 + 8, kKeyPause = 119 + 8;
} // namespace

class InputX11 : public QObject
{
    Q_OBJECT

    Display *display = nullptr;
    RecordingScene *scene = nullptr;
    InputHook *hook = nullptr;

    void key(unsigned keycode, bool press)
    {
        XTestFakeKeyEvent(display, keycode, press ? True : False, CurrentTime);
        XFlush(display);
    }

    void button(unsigned b, bool press)
    {
        XTestFakeButtonEvent(display, b, press ? True : False, CurrentTime);
        XFlush(display);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        display = XOpenDisplay(nullptr);
        QVERIFY(display);
        int ev, err, major, minor;
        QVERIFY(XTestQueryExtension(display, &ev, &err, &major, &minor));
        scene = new RecordingScene;
        hook = new InputHook;
        installInputCapture(*hook, scene, QCoreApplication::instance());
        QVERIFY(hook->keyboardHookHandle());
        QVERIFY(hook->mouseHookHandle());
    }

    void cleanupTestCase()
    {
        delete hook;
        delete scene;
        if (display)
            XCloseDisplay(display);
    }

    void init() { scene->clearLog(); }

    void keysArriveAsUsageCodes_data()
    {
        QTest::addColumn<unsigned>("keycode");
        QTest::addColumn<int>("usage");
        QTest::newRow("A") << kKeyA << 0x04;
        QTest::newRow("keypad Enter") << kKeyKpEnter << 0x58;
        QTest::newRow("right Shift") << kKeyRightShift << 0xE5;
        QTest::newRow("Pause") << kKeyPause << 0x48;
    }

    void keysArriveAsUsageCodes()
    {
        QFETCH(unsigned, keycode);
        QFETCH(int, usage);
        key(keycode, true);
        key(keycode, false);
        QTRY_COMPARE(scene->log(),
                     QStringLiteral("K true %1 boolean number;K false %1 boolean number;").arg(usage));
    }

    void heldKeyReportsOnePress()
    {
        key(kKeyA, true);
        key(kKeyA, true);
        key(kKeyA, true);
        key(kKeyA, false);
        key(kKeyKpEnter, true);  // a marker: everything before it has been seen
        key(kKeyKpEnter, false);
        QTRY_VERIFY(scene->log().contains(QStringLiteral("K false 88")));
        QCOMPARE(scene->log(), QStringLiteral("K true 4 boolean number;K false 4 boolean number;"
                                              "K true 88 boolean number;K false 88 boolean number;"));
    }

    void buttonsArriveWithThePointerPosition()
    {
        XTestFakeMotionEvent(display, -1, 123, 45, CurrentTime);
        button(1, true);
        button(1, false);
        button(3, true);
        button(3, false);
        button(4, true);  // wheel: not reported
        button(4, false);
        button(2, true);
        button(2, false);
        QTRY_VERIFY(scene->log().contains(QStringLiteral("M false 242")));
        QCOMPARE(scene->log(), QStringLiteral("M true 240 123 45;M false 240 123 45;"
                                              "M true 241 123 45;M false 241 123 45;"
                                              "M true 242 123 45;M false 242 123 45;"));
    }

    void nothingAfterStop()
    {
        hook->stop();
        QCOMPARE(hook->keyboardHookHandle(), nullptr);
        key(kKeyA, true);
        key(kKeyA, false);
        button(1, true);
        button(1, false);
        QTest::qWait(300);
        QCOMPARE(scene->log(), QString());

        // Started again, capture resumes.
        QVERIFY(hook->start());
        key(kKeyA, true);
        key(kKeyA, false);
        QTRY_COMPARE(scene->log(), QStringLiteral("K true 4 boolean number;K false 4 boolean number;"));
    }
};

QTEST_MAIN(InputX11)
#include "tst_input_x11.moc"

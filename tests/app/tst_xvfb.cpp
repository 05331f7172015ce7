// End to end on a real X display with a tray host (scripts/test.d/20-app-xvfb.sh runs it
// under Xvfb with trayer and xcompmgr): window and tray icon, the scene revealed, a DPI
// press on the virtual mouse shown as a balloon, and a screenshot kept as an artifact.
#include "AppTestRig.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>

#include <memory>

class TestXvfb : public QObject
{
    Q_OBJECT
private slots:
    void windowTrayAndDpiBalloon()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run through scripts/test.d/20-app-xvfb.sh)");
        QTRY_VERIFY2_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), "no tray host", 10000);

        Workdir dir(apConfig({VirtualMouseSpec{}}));
        QDir().mkpath(QStringLiteral("modules/img"));
        QVERIFY(QFile::copy(QStringLiteral(KORVA_SOURCE_DIR "/modules/img/logo.ico"), QStringLiteral("modules/img/logo.ico")));
        VirtualBackend backend;
        VirtualMouse *mouse = backend.addMouse(VirtualMouseSpec{});
        deviceConnected = false;
        auto w = std::make_unique<RecordingWidget>(nullptr, &backend);
        w->move(60, 80);
        w->showNormal();
        w->checkDevice();
        QVERIFY(deviceConnected);
        QVERIFY(w->isVisible());
        QVERIFY(w->tray()->isVisible());
        QVERIFY(!w->tray()->icon().isNull());
        QTRY_VERIFY_WITH_TIMEOUT(w->tray()->geometry().isValid(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(sceneRoot(*w)->property("revealed").toBool(), 5000);

        mouse->pressDpiButton(3);
        QTRY_COMPARE_WITH_TIMEOUT(w->balloons.size(), 2, 3000);
        QCOMPARE(w->balloons.last().text, QStringLiteral("DPI Switch to "));
        // Qt draws its own balloon when the tray host has none.
        QWidget *balloon = nullptr;
        auto findBalloon = [&] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->isVisible() && QByteArray(t->metaObject()->className()) == "QBalloonTip")
                    balloon = t;
            return balloon != nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(findBalloon(), 3000);
        QTest::qWait(500);

        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QString out = qEnvironmentVariable("KORVA_ARTIFACT_DIR", QStringLiteral(".")) + QStringLiteral("/app-e2e.png");
        QVERIFY(shot.save(out));
        qInfo("screenshot: %s", qPrintable(out));
        // The scene is on the screen: the window's area is not one flat colour.
        QSet<QRgb> colours;
        const QRect area = w->frameGeometry().intersected(shot.rect());
        for (int y = area.top(); y < area.bottom(); y += 7)
            for (int x = area.left(); x < area.right(); x += 7)
                colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));

        w->exitSYS();
        w.reset();
        QCOMPARE(backend.openHandles(), 0);
    }
};

QTEST_MAIN(TestXvfb)
#include "tst_xvfb.moc"

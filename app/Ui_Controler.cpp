#include "Ui_Controler.h"
#include "myQQuickView.h"

#include <QOpenGLContext>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QUrl>

void chooseQuickRenderer()
{
    static bool chosen = false;
    if (chosen)
        return;
    chosen = true;
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        return;
    // QQuickWidget does not fall back by itself: with no GL it logs "no rhi" and crashes.
    QOpenGLContext probe;
    if (!probe.create())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

Ui_Controler::Ui_Controler(QObject *parent) : QObject(parent) {}

void Ui_Controler::setupView(QWidget *w, QObject *hid)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("Widget"));
    window = w;

    w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    w->setWindowOpacity(1.0);
    w->setAttribute(Qt::WA_TranslucentBackground, true);
    w->setStyleSheet(QStringLiteral("background:transparent;"));

    chooseQuickRenderer();
    quickView = new myQQuickView(w);
    quickView->setObjectName(QStringLiteral("ui_View"));
    // A translucent window shows through only where the scene clears to transparent.
    quickView->setClearColor(Qt::transparent);
    quickView->setSource(QUrl(QStringLiteral("qrc:modules/qml/main.qml")));

    QQmlContext *ctx = quickView->rootContext();
    ctx->setContextProperty(QStringLiteral("ui_View"), quickView);
    ctx->setContextProperty(QStringLiteral("hid"), hid);
    ctx->setContextProperty(QStringLiteral("ui_Ctl"), this);

    w->resize(quickView->size());
    loadWindowTitle();
}

void Ui_Controler::loadWindowTitle()
{
    QSettings ini(QStringLiteral("./modules/setting/apConfig.bin"), QSettings::IniFormat);
    window->setWindowTitle(ini.value(QStringLiteral("common/name")).toString());
}

void Ui_Controler::onMinimize()
{
    if (window)
        window->showMinimized();
}

void Ui_Controler::onClose()
{
    if (window)
        window->setVisible(false);
}

void Ui_Controler::onXChanged(int x)
{
    if (window)
        window->move(window->x() + x, window->y());
}

void Ui_Controler::onYChanged(int y)
{
    if (window)
        window->move(window->x(), window->y() + y);
}

void Ui_Controler::setBusy(int busyTime)
{
    if (quickView)
        quickView->callRoot("setProtectUI", Qt::DirectConnection, {busyTime});
}

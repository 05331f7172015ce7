#pragma once
// The QML host: the scene's view inside the main window, the object the scene reaches as
// "ui_View", and the protocol layer's host (DPI reports and removal from the listener).
// Subsystems 3 and 4 add their slots here; this class stays a thin facade over them.
#include "../hid/HidHost.h"

#include <QQuickWidget>
#include <QString>
#include <QVariant>

#include <functional>

class Hid_Thread;

class myQQuickView : public QQuickWidget, public HidHost
{
    Q_OBJECT
public:
    explicit myQQuickView(QWidget *parent = nullptr);
    ~myQQuickView() override;

    // Not owned; set by the window right after the view exists.
    Hid_Thread *hidThread = nullptr;

    // HidHost. The two reports arrive on the listener thread and are queued to this
    // object's thread in the order they were raised.
    bool familyIs560() const override;
    int currentProfileIndex() const override;
    void dpiStageReported(int stage) override;
    void deviceRemoved() override;

    // Shows the DPI-switch balloon; the window installs it.
    void setDpiNotice(std::function<void(int stage)> notice) { dpiNotice = std::move(notice); }

    // Key and button capture hand their events to the scene through these (queued).
    void detectKeyboard(bool isDown, int usbCode);
    void detectMouse(bool isDown, uint buttonCode, uint x, uint y);

    // Calls a function of the scene's root item by name, each argument as a QVariant.
    // False when there is no scene or the root has no such function.
    bool callRoot(const char *function, Qt::ConnectionType type, const QVariantList &args = {});

public slots:
    void clearHidBusy();
    void initUI();
    void runUI();
    // --- slots of subsystems 3 and 4 go here, in their meta-object order (3 to 56) ---
    void setBusy(int busyTime);
    void setCurrentDPI(int dpiValue);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    std::function<void(int)> dpiNotice;

    // INTERIM until the settings store is merged: the device family, read once from
    // mouse/icType of apConfig.bin. The store's icType() replaces it.
    QString icType;
};

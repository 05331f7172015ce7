#pragma once
// Sets the main window up around the QML view and lets the scene move, minimise and
// hide the window ("ui_Ctl").
#include <QObject>
#include <QPointer>
#include <QWidget>

class myQQuickView;
class QObject;

class Ui_Controler : public QObject
{
    Q_OBJECT
public:
    explicit Ui_Controler(QObject *parent = nullptr);

    // Window appearance, the view with the scene loaded, the context properties
    // "ui_View", "hid" (the device link object) and "ui_Ctl", window size and title.
    void setupView(QWidget *window, QObject *hid);
    myQQuickView *view() const { return quickView; }

public slots:
    void onMinimize();
    void onClose();
    void onXChanged(int x);
    void onYChanged(int y);
    void setBusy(int busyTime = 0);

private:
    void loadWindowTitle();

    QPointer<QWidget> window;
    myQQuickView *quickView = nullptr;
};

// Without OpenGL, Qt Quick must be told to draw in software before the first view exists.
void chooseQuickRenderer();

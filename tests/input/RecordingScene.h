/*
 * Stands in for the main window as a HookTarget: its scene root is a small QML object whose
 * detectKeyboard and detectMouse append each call to a string property, including the JavaScript
 * type of each key argument, and its hook window is a plain widget titled "korva window". Tests
 * read log() to see what reached the scene and in what form, and clearLog() to start over.
 */
#pragma once
// A scene root that records the calls the capture makes, and a HookTarget
// pointing at it: what the main window gives the window-side callbacks.

#include "HookTarget.h"

#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QWidget>

#include <memory>

class RecordingScene : public korva::input::HookTarget
{
public:
    RecordingScene()
    {
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property string log: ""
                function detectKeyboard(isDown, usbCode) {
                    log += "K " + isDown + " " + usbCode + " " + typeof isDown + " " + typeof usbCode + ";"
                }
                function detectMouse(isDown, buttonCode, x, y) {
                    log += "M " + isDown + " " + buttonCode + " " + x + " " + y + ";"
                }
            })",
                          QUrl());
        root.reset(component.create());
        // A QML snippet that fails to build stops here with the component's error text.
        Q_ASSERT_X(root, "RecordingScene", qPrintable(component.errorString()));
        // The window-side callbacks take the caption of their warning boxes from this title.
        window.setWindowTitle(QStringLiteral("korva window"));
    }

    QObject *sceneRoot() const override { return root.get(); }
    QWidget *hookWindow() const override { return const_cast<QWidget *>(&window); }

    QString log() const { return root->property("log").toString(); }
    void clearLog() { root->setProperty("log", QString()); }

    // Members are destroyed in reverse order, so root goes before the engine it was created in.
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QWidget window;
};

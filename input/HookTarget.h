#pragma once
// What the window-side capture callbacks need from the main window: the QML
// scene's root object and the window itself.

class QObject;
class QWidget;

namespace korva::input {

class HookTarget
{
public:
    virtual ~HookTarget();
    // Root item of the scene: gets detectKeyboard(isDown, usbCode) and
    // detectMouse(isDown, buttonCode, x, y), both queued.
    virtual QObject *sceneRoot() const = 0;
    // The main window; its title is the caption of the copy-data warning box.
    virtual QWidget *hookWindow() const = 0;
};

} // namespace korva::input

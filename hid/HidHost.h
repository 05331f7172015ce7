#pragma once
// What the device link needs from the program around it. The view implements it;
// tests use a small fake.
class HidHost {
public:
    virtual ~HidHost() = default;
    // Device family from mouse/icType: true for "560".
    virtual bool familyIs560() const = 0;
    // The view's current profile index (0 to 9); IC 560 frames carry it plus one.
    virtual int currentProfileIndex() const = 0;
    // Called on the listener thread; implementations hand the effect over to the GUI thread.
    virtual void dpiStageReported(int stage) = 0;
    virtual void deviceRemoved() = 0;
};

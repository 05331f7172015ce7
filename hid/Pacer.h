#pragma once
// Time seam for the protocol's fixed waits. The program sleeps for real; tests record
// each wait instead, so an exchange's timing is asserted exactly without slowing the suite.
#include <functional>
#include <vector>

class Pacer {
public:
    virtual ~Pacer() = default;
    virtual void sleepMs(int ms) = 0;
    // Lets the GUI event loop run (busy-link polls, start of a send).
    virtual void processEvents() = 0;
};

class RealPacer : public Pacer {
public:
    void sleepMs(int ms) override;
    void processEvents() override;
};

class RecordingPacer : public Pacer {
public:
    void sleepMs(int ms) override { sleeps.push_back(ms); }
    void processEvents() override;
    int total() const;
    void clear() { sleeps.clear(); }

    std::vector<int> sleeps;
    // Runs inside processEvents before the event loop does; tests use it to re-enter.
    std::function<void()> onProcessEvents;
};

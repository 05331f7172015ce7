#pragma once
// A model of the mouse firmware of both families, with real state. It answers the command
// frames on its command interface, keeps what they set, serves data blocks as input
// reports, sends 4-byte DPI notifications on its notification interface, and records every
// frame and report it receives so tests assert bytes rather than calls.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

enum class MouseFamily { IC553, IC560 };

// The device-table entry that describes the virtual mouse, plus its family.
struct VirtualMouseSpec {
    uint16_t vid = 0x04d9;
    uint16_t pid = 0xa1ee;
    uint16_t usagePage = 0xff00;
    uint16_t usage = 0xff00;
    uint16_t usagePage2 = 0xff01;
    uint16_t usage2 = 0xff01;
    int reportLength = 32;
    bool isEncode = false;
    std::string sCode = "583016";
    MouseFamily family = MouseFamily::IC553;
};

enum class VInterface { Command, Notify };
enum class VOp { Open, SendFeature, GetFeature, Write, Read };

struct VRecord {
    VInterface iface;
    VOp op;
    std::vector<uint8_t> wire;   // bytes as they crossed the link (scrambled when isEncode)
    std::vector<uint8_t> clear;  // feature frames: the unscrambled frame; otherwise = wire
};

// Firmware state, readable by tests and written by commands.
struct VirtualMouseState {
    uint8_t reportRate = 1;
    uint8_t currentDpi = 2;                  // 553: current stage
    uint8_t dpiStageCount = 4;
    std::array<uint8_t, 8> dpiSet{};
    std::array<uint8_t, 4> kbOption{};
    std::array<uint8_t, 4> gunData{};
    std::array<uint8_t, 3> ledEffect{};
    std::array<uint8_t, 3> fixColor{};
    uint8_t led8Type = 0;
    std::array<uint8_t, 24> led8{};
    std::array<std::array<uint8_t, 64>, 4> keyMatrix{};
    uint8_t currentKeyMatrix = 1;
    std::array<std::array<uint8_t, 128>, 12> macros{};
    uint8_t currentProfile = 1;              // 560: device profile number
    std::array<uint8_t, 5> profileReportRate{};  // 560: per profile number 0..4
    std::array<uint8_t, 5> profileDpi{};         // 560: current stage per profile number
    std::array<std::array<uint8_t, 128>, 5> profiles{};
};

class VirtualMouse {
public:
    explicit VirtualMouse(const VirtualMouseSpec &desc = {});

    const VirtualMouseSpec &description() const { return devSpec; }

    // --- test and demo controls (thread-safe) ---
    VirtualMouseState state() const;
    void setState(const VirtualMouseState &s);
    std::vector<VRecord> records() const;
    // Feature frames received on the command interface, unscrambled.
    std::vector<std::vector<uint8_t>> commandFrames() const;
    // Output reports received on the command interface.
    std::vector<std::vector<uint8_t>> writes() const;
    void clearRecords();

    void unplug();
    void plug();
    bool pluggedIn() const;
    // The DPI button on the mouse: queues 06 07 00 stage on the notification interface.
    void pressDpiButton(uint8_t stage);
    // Queues an arbitrary notification report (for malformed-report tests).
    void queueNotification(const std::vector<uint8_t> &report);

    // Faults. failAt: the n-th (1-based, from now) call of that kind fails with -1.
    void failAt(VOp op, int nth, VInterface iface = VInterface::Command);
    // No input reports and no answer frames: reads time out, get_feature returns zeros.
    void setSilent(bool silent);
    // Data-phase input reports carry only this many bytes (0 = full length).
    void setShortReads(int bytes);
    // Answer frames are replaced by pseudo-random bytes.
    void setGarbageAnswers(bool garbage);
    // Unplugs the mouse right after the n-th output report (1-based, from now).
    void unplugAfterWrites(int n);

    // --- the device side of the backend calls ---
    bool openInterface(VInterface iface);
    int onSendFeature(const uint8_t *data, size_t len);
    int onGetFeature(uint8_t *data, size_t len);
    int onWrite(const uint8_t *data, size_t len);
    // Blocks up to timeoutMs (-1 = forever) for an input report on the interface.
    int onRead(VInterface iface, uint8_t *data, size_t len, int timeoutMs);

private:
    bool takeFault(VOp op, VInterface iface);
    void handleFrame(const uint8_t clear[9]);
    void applyBlock();
    void handle553(const uint8_t f[9]);
    void handle560(const uint8_t f[9]);
    void answer(uint8_t code, std::initializer_list<uint8_t> bytes);
    void queueInputBlock(const uint8_t *block, size_t len);
    std::deque<std::vector<uint8_t>> &notificationQueue();

    VirtualMouseSpec devSpec;
    mutable std::mutex mtx;
    std::condition_variable cv;
    VirtualMouseState st;
    bool plugged = true;
    std::vector<VRecord> log;
    std::array<uint8_t, 9> answerFrame{};
    // Pending data phase of a write command.
    uint8_t pendingCode = 0;
    std::array<uint8_t, 9> pendingFrame{};
    size_t pendingLen = 0;
    std::vector<uint8_t> pendingData;
    std::deque<std::vector<uint8_t>> cmdInput;
    std::deque<std::vector<uint8_t>> notifyInput;
    struct Fault { VOp op; VInterface iface; int remaining; };
    std::vector<Fault> faults;
    bool silent = false;
    int shortReads = 0;
    bool garbage = false;
    int unplugAfter = 0;
    uint32_t garbageSeed = 0x1234567u;
};

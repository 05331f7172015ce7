/*
 * Implements the device side of the virtual mouse and its test controls, all under one mutex.
 * Feature frames are unscrambled with the spec's code before handleFrame sees them, and answer
 * frames are scrambled on the way out when isEncode is set. Input reports wait in cmdInput and
 * notifyInput, which onRead blocks on through a condition variable. Whatever fills a queue or
 * unplugs the mouse signals that variable. The fault and behaviour switches set by the test
 * controls are consulted by the device-side calls under the same lock.
 */
#include "VirtualMouse.h"

#include "../hid/LinkCipher.h"

#include <algorithm>
#include <chrono>
#include <cstring>

VirtualMouse::VirtualMouse(const VirtualMouseSpec &desc) : devSpec(desc)
{
    // Factory state: four DPI stages, plain matrix 1 and profile 1 active.
    st.dpiSet = {0x0f, 0x1f, 0x3f, 0x7f, 0x80, 0x80, 0x80, 0x80};
    for (auto &p : st.profiles)
        p.fill(0);
    // Each profile image starts zeroed except for its own index in byte 0, so profiles[3] begins
    // 03 00 00.
    for (size_t n = 0; n < st.profiles.size(); ++n)
        st.profiles[n][0] = static_cast<uint8_t>(n);
    st.profileDpi.fill(2);
    st.profileReportRate.fill(1);
}

VirtualMouseState VirtualMouse::state() const
{
    // Returns a copy, so a test can inspect the state while commands keep arriving.
    std::lock_guard<std::mutex> lock(mtx);
    return st;
}

void VirtualMouse::setState(const VirtualMouseState &s)
{
    std::lock_guard<std::mutex> lock(mtx);
    st = s;
}

std::vector<VRecord> VirtualMouse::records() const
{
    std::lock_guard<std::mutex> lock(mtx);
    return log;
}

std::vector<std::vector<uint8_t>> VirtualMouse::commandFrames() const
{
    std::lock_guard<std::mutex> lock(mtx);
    std::vector<std::vector<uint8_t>> out;
    // Command frames are taken from the clear copy, so they read the same whether or not isEncode
    // scrambled the wire bytes.
    for (const auto &r : log)
        if (r.iface == VInterface::Command && r.op == VOp::SendFeature)
            out.push_back(r.clear);
    return out;
}

std::vector<std::vector<uint8_t>> VirtualMouse::writes() const
{
    std::lock_guard<std::mutex> lock(mtx);
    std::vector<std::vector<uint8_t>> out;
    for (const auto &r : log)
        if (r.iface == VInterface::Command && r.op == VOp::Write)
            out.push_back(r.wire);
    return out;
}

void VirtualMouse::clearRecords()
{
    std::lock_guard<std::mutex> lock(mtx);
    log.clear();
}

void VirtualMouse::unplug()
{
    std::lock_guard<std::mutex> lock(mtx);
    plugged = false;
    // Drops queued input and any armed data phase and wakes blocked readers, which then return -1.
    // plug does not bring the dropped input back.
    cmdInput.clear();
    notifyInput.clear();
    pendingLen = 0;
    cv.notify_all();
}

void VirtualMouse::plug()
{
    std::lock_guard<std::mutex> lock(mtx);
    plugged = true;
}

bool VirtualMouse::pluggedIn() const
{
    std::lock_guard<std::mutex> lock(mtx);
    return plugged;
}

void VirtualMouse::pressDpiButton(uint8_t stage)
{
    std::lock_guard<std::mutex> lock(mtx);
    // On IC560 the stage goes into the current profile's slot, clamped to 4. On IC553 it replaces
    // currentDpi.
    if (devSpec.family == MouseFamily::IC560)
        st.profileDpi[std::min<size_t>(st.currentProfile, 4)] = stage;
    else
        st.currentDpi = stage;
    notificationQueue().push_back({0x06, 0x07, 0x00, stage});
    cv.notify_all();
}

void VirtualMouse::queueNotification(const std::vector<uint8_t> &report)
{
    std::lock_guard<std::mutex> lock(mtx);
    notificationQueue().push_back(report);
    cv.notify_all();
}

// With equal usage pairs one interface carries commands and notifications alike.
std::deque<std::vector<uint8_t>> &VirtualMouse::notificationQueue()
{
    // With the default spec the pairs differ, so notifications go to notifyInput. With equal pairs
    // they join the command replies in cmdInput.
    const bool shared = devSpec.usagePage == devSpec.usagePage2 && devSpec.usage == devSpec.usage2;
    return shared ? cmdInput : notifyInput;
}

void VirtualMouse::failAt(VOp op, int nth, VInterface iface)
{
    std::lock_guard<std::mutex> lock(mtx);
    faults.push_back({op, iface, nth});
}

void VirtualMouse::setSilent(bool s)
{
    std::lock_guard<std::mutex> lock(mtx);
    silent = s;
}

void VirtualMouse::setShortReads(int bytes)
{
    std::lock_guard<std::mutex> lock(mtx);
    shortReads = bytes;
}

void VirtualMouse::setGarbageAnswers(bool g)
{
    std::lock_guard<std::mutex> lock(mtx);
    garbage = g;
}

void VirtualMouse::unplugAfterWrites(int n)
{
    std::lock_guard<std::mutex> lock(mtx);
    unplugAfter = n;
}

// Caller holds the lock.
bool VirtualMouse::takeFault(VOp op, VInterface iface)
{
    // Each call counts down every armed fault of that kind and interface, in order, until one
    // reaches zero. That one is removed and the call fails, and faults after it are not counted on
    // that call. For example, failAt(Write, 2) lets the next write pass and fails the one after.
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (it->op == op && it->iface == iface && --it->remaining == 0) {
            faults.erase(it);
            return true;
        }
    }
    return false;
}

bool VirtualMouse::openInterface(VInterface iface)
{
    std::lock_guard<std::mutex> lock(mtx);
    log.push_back({iface, VOp::Open, {}, {}});
    // The attempt is logged before the refusal check, so failed opens appear in records.
    return plugged && !takeFault(VOp::Open, iface);
}

int VirtualMouse::onSendFeature(const uint8_t *data, size_t len)
{
    std::lock_guard<std::mutex> lock(mtx);
    std::vector<uint8_t> wire(data, data + len);
    std::vector<uint8_t> clear = wire;
    // A frame shorter than 9 bytes is logged as it came but is neither unscrambled nor handled,
    // and it still returns its length.
    if (devSpec.isEncode && clear.size() >= 9) {
        uint8_t key[8] = {};
        linkcipher::loadCode(key, devSpec.sCode.data(), static_cast<int>(devSpec.sCode.size()));
        linkcipher::decipher(clear.data() + 1, key);
    }
    log.push_back({VInterface::Command, VOp::SendFeature, wire, clear});
    // Logging comes before the fault check, so a failed send still shows in commandFrames.
    if (!plugged || takeFault(VOp::SendFeature, VInterface::Command))
        return -1;
    if (clear.size() >= 9)
        handleFrame(clear.data());
    return static_cast<int>(len);
}

int VirtualMouse::onGetFeature(uint8_t *data, size_t len)
{
    std::lock_guard<std::mutex> lock(mtx);
    if (!plugged || takeFault(VOp::GetFeature, VInterface::Command)) {
        log.push_back({VInterface::Command, VOp::GetFeature, {}, {}});
        return -1;
    }
    // Reading does not clear answerFrame, so repeated reads return the same answer until the next
    // frame arrives.
    std::array<uint8_t, 9> out = answerFrame;
    // Silent takes precedence over garbage. Garbage bytes are never scrambled, and byte 0 stays
    // zero as the report ID. The seed carries over between calls, so successive garbage answers
    // differ.
    if (silent) {
        out.fill(0);
    } else if (garbage) {
        for (auto &b : out) {
            garbageSeed = garbageSeed * 1103515245u + 12345u;
            b = static_cast<uint8_t>(garbageSeed >> 16);
        }
        out[0] = 0;
    } else if (devSpec.isEncode) {
        uint8_t key[8] = {};
        linkcipher::loadCode(key, devSpec.sCode.data(), static_cast<int>(devSpec.sCode.size()));
        linkcipher::encrypt(out.data() + 1, key);
    }
    // A buffer shorter than 9 bytes receives the first len bytes, and that count is returned.
    const size_t n = std::min(len, out.size());
    std::memcpy(data, out.data(), n);
    log.push_back({VInterface::Command, VOp::GetFeature, std::vector<uint8_t>(out.begin(), out.end()),
                   std::vector<uint8_t>(answerFrame.begin(), answerFrame.end())});
    return static_cast<int>(n);
}

int VirtualMouse::onWrite(const uint8_t *data, size_t len)
{
    std::lock_guard<std::mutex> lock(mtx);
    log.push_back({VInterface::Command, VOp::Write, std::vector<uint8_t>(data, data + len), {}});
    log.back().clear = log.back().wire;
    if (!plugged || takeFault(VOp::Write, VInterface::Command))
        return -1;
    // Only an armed data phase and a report longer than its ID byte feed data. With a 128-byte
    // block, reportLength 32 and 33-byte reports, each report adds 32 bytes and the fourth one
    // completes the block. Writes outside a phase are logged and change nothing.
    if (pendingLen > pendingData.size() && len > 1) {
        // Output reports carry the report ID in byte 0, the chunk from byte 1.
        const size_t room = pendingLen - pendingData.size();
        const size_t take = std::min<size_t>(room, std::min<size_t>(len - 1, devSpec.reportLength));
        pendingData.insert(pendingData.end(), data + 1, data + 1 + take);
        if (pendingData.size() == pendingLen)
            applyBlock();
    }
    // Only writes that got past the fault check count toward unplugAfter, and the write that
    // triggers the unplug still returns success.
    if (unplugAfter > 0 && --unplugAfter == 0) {
        plugged = false;
        cv.notify_all();
    }
    return static_cast<int>(len);
}

int VirtualMouse::onRead(VInterface iface, uint8_t *data, size_t len, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mtx);
    if (!plugged || takeFault(VOp::Read, iface)) {
        log.push_back({iface, VOp::Read, {}, {}});
        return -1;
    }
    auto &queue = iface == VInterface::Command ? cmdInput : notifyInput;
    // Wakes on unplug or on queued input. A silent mouse never counts command input as ready, so a
    // blocking read waits until it is unplugged and a timed read returns 0.
    auto ready = [&] { return !plugged || (!queue.empty() && !(iface == VInterface::Command && silent)); };
    if (timeoutMs < 0)
        cv.wait(lock, ready);
    else
        cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    if (!plugged)
        return -1;
    if (queue.empty() || (iface == VInterface::Command && silent))
        return 0;
    std::vector<uint8_t> report = queue.front();
    queue.pop_front();
    size_t n = std::min(len, report.size());
    // The truncation applies to command reports only, and the cut-off bytes are discarded rather
    // than kept for the next read.
    if (iface == VInterface::Command && shortReads > 0)
        n = std::min<size_t>(n, static_cast<size_t>(shortReads));
    std::memcpy(data, report.data(), n);
    // Only the bytes actually delivered are recorded.
    log.push_back({iface, VOp::Read, std::vector<uint8_t>(report.begin(), report.begin() + n), {}});
    log.back().clear = log.back().wire;
    return static_cast<int>(n);
}


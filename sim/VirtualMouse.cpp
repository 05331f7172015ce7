#include "VirtualMouse.h"

#include "../hid/LinkCipher.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {
uint8_t checksum(const uint8_t *frame)
{
    uint8_t sum = 0;
    for (int i = 1; i <= 7; ++i)
        sum = static_cast<uint8_t>(sum + frame[i]);
    return static_cast<uint8_t>(~sum);
}
}

VirtualMouse::VirtualMouse(const VirtualMouseSpec &desc) : devSpec(desc)
{
    // Factory state: four DPI stages, plain matrix 1 and profile 1 active.
    st.dpiSet = {0x0f, 0x1f, 0x3f, 0x7f, 0x80, 0x80, 0x80, 0x80};
    for (auto &p : st.profiles)
        p.fill(0);
    for (size_t n = 0; n < st.profiles.size(); ++n)
        st.profiles[n][0] = static_cast<uint8_t>(n);
    st.profileDpi.fill(2);
    st.profileReportRate.fill(1);
}

VirtualMouseState VirtualMouse::state() const
{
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
    return plugged && !takeFault(VOp::Open, iface);
}

int VirtualMouse::onSendFeature(const uint8_t *data, size_t len)
{
    std::lock_guard<std::mutex> lock(mtx);
    std::vector<uint8_t> wire(data, data + len);
    std::vector<uint8_t> clear = wire;
    if (devSpec.isEncode && clear.size() >= 9) {
        uint8_t key[8] = {};
        linkcipher::loadCode(key, devSpec.sCode.data(), static_cast<int>(devSpec.sCode.size()));
        linkcipher::decipher(clear.data() + 1, key);
    }
    log.push_back({VInterface::Command, VOp::SendFeature, wire, clear});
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
    std::array<uint8_t, 9> out = answerFrame;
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
    if (pendingLen > pendingData.size() && len > 1) {
        // Output reports carry the report ID in byte 0, the chunk from byte 1.
        const size_t room = pendingLen - pendingData.size();
        const size_t take = std::min<size_t>(room, std::min<size_t>(len - 1, devSpec.reportLength));
        pendingData.insert(pendingData.end(), data + 1, data + 1 + take);
        if (pendingData.size() == pendingLen)
            applyBlock();
    }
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
    if (iface == VInterface::Command && shortReads > 0)
        n = std::min<size_t>(n, static_cast<size_t>(shortReads));
    std::memcpy(data, report.data(), n);
    log.push_back({iface, VOp::Read, std::vector<uint8_t>(report.begin(), report.begin() + n), {}});
    log.back().clear = log.back().wire;
    return static_cast<int>(n);
}

void VirtualMouse::answer(uint8_t code, std::initializer_list<uint8_t> bytes)
{
    answerFrame.fill(0);
    answerFrame[1] = code;
    size_t i = 2;
    for (uint8_t b : bytes)
        answerFrame[i++] = b;
    answerFrame[8] = checksum(answerFrame.data());
}

void VirtualMouse::queueInputBlock(const uint8_t *block, size_t len)
{
    cmdInput.clear();
    const size_t rl = static_cast<size_t>(std::max(1, devSpec.reportLength));
    for (size_t off = 0; off < len; off += rl) {
        std::vector<uint8_t> report(rl, 0);
        std::memcpy(report.data(), block + off, std::min(rl, len - off));
        cmdInput.push_back(report);
    }
    cv.notify_all();
}

void VirtualMouse::handleFrame(const uint8_t f[9])
{
    // A frame with a bad checksum (for instance scrambled with another code) is dropped,
    // and the next answer read is empty.
    if (checksum(f) != f[8]) {
        answerFrame.fill(0);
        return;
    }
    pendingLen = 0;
    pendingData.clear();
    // The answer always belongs to the last frame: a command this family does not know, or a
    // write, leaves nothing to read back.
    answerFrame.fill(0);
    if (devSpec.family == MouseFamily::IC560)
        handle560(f);
    else
        handle553(f);
}

void VirtualMouse::handle553(const uint8_t f[9])
{
    auto expectBlock = [&](size_t n) {
        pendingCode = f[1];
        std::memcpy(pendingFrame.data(), f, 9);
        pendingLen = n;
    };
    switch (f[1]) {
    case 0x00: answer(0x00, {f[2], f[3], f[4], f[5]}); break;  // challenge echo
    case 0x83: answer(0x83, {st.kbOption[0], st.kbOption[1], st.kbOption[2], st.kbOption[3]}); break;
    case 0x8B: answer(0x8B, {st.currentDpi}); break;
    case 0x01: st.reportRate = f[2]; break;
    case 0x02: st.currentKeyMatrix = f[2]; break;
    case 0x03: std::memcpy(st.kbOption.data(), f + 2, 4); break;
    case 0x04: std::memcpy(st.gunData.data(), f + 3, 4); break;
    case 0x0B: st.currentDpi = f[2]; break;
    case 0x0C: std::memcpy(st.fixColor.data(), f + 2, 3); break;
    case 0x0D: std::memcpy(st.ledEffect.data(), f + 2, 3); break;
    case 0x10: expectBlock(std::min<size_t>(f[3], 24)); break;
    case 0x11: expectBlock(8); break;
    case 0x12: expectBlock(64); break;
    case 0x13: expectBlock(128); break;
    default: break;
    }
}

void VirtualMouse::handle560(const uint8_t f[9])
{
    auto expectBlock = [&](size_t n) {
        pendingCode = f[1];
        std::memcpy(pendingFrame.data(), f, 9);
        pendingLen = n;
    };
    const size_t profileSlot = std::min<size_t>(f[2], 4);
    switch (f[1]) {
    case 0x00: answer(0x00, {f[2], f[3], f[4], f[5]}); break;
    case 0x81: answer(0x81, {st.kbOption[0], st.kbOption[1]}); break;
    case 0x82: answer(0x82, {st.currentProfile}); break;
    case 0x84: answer(0x84, {f[2], st.profileDpi[profileSlot]}); break;
    case 0x8C:
        answer(0x8C, {f[2]});
        if (f[2] < st.profiles.size())
            queueInputBlock(st.profiles[f[2]].data(), 128);
        break;
    case 0x01: st.kbOption[0] = f[2]; st.kbOption[1] = f[3]; break;
    case 0x02: st.currentProfile = f[2]; break;
    case 0x03: st.profileReportRate[profileSlot] = f[3]; st.reportRate = f[3]; break;
    case 0x04: st.profileDpi[profileSlot] = f[3]; st.currentDpi = f[3]; break;
    case 0x0C:
    case 0x0D:
    case 0x0F: expectBlock(128); break;
    default: break;
    }
}

void VirtualMouse::applyBlock()
{
    const uint8_t *d = pendingData.data();
    const uint8_t index = pendingFrame[2];
    if (devSpec.family == MouseFamily::IC560) {
        switch (pendingCode) {
        case 0x0C:
            if (index < st.profiles.size())
                std::memcpy(st.profiles[index].data(), d, 128);
            break;
        case 0x0D:
            if (index >= 1 && index <= 4)
                std::memcpy(st.keyMatrix[index - 1].data(), d, 64);
            break;
        case 0x0F:
            if (index >= 1 && index <= 12)
                std::memcpy(st.macros[index - 1].data(), d, 128);
            break;
        default: break;
        }
    } else {
        switch (pendingCode) {
        case 0x10:
            st.led8Type = index;
            std::memcpy(st.led8.data(), d, pendingData.size());
            break;
        case 0x11:
            st.dpiStageCount = index;
            std::memcpy(st.dpiSet.data(), d, 8);
            break;
        case 0x12:
            if (index >= 1 && index <= 4)
                std::memcpy(st.keyMatrix[index - 1].data(), d, 64);
            break;
        case 0x13:
            if (index >= 1 && index <= 12)
                std::memcpy(st.macros[index - 1].data(), d, 128);
            break;
        default: break;
        }
    }
    pendingLen = 0;
    pendingData.clear();
}

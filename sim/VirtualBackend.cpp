/*
 * Routes the HidBackend calls to the virtual mice this backend owns. enumerate lists each
 * plugged-in mouse under index-based paths, open parses such a path back into a mouse and an
 * interface and hands out a heap Handle, and the report calls forward through that Handle to the
 * mouse's device-side methods. The mouse list and the handle list share one mutex. The report
 * calls take no backend lock and rely on the mutex inside each mouse.
 */
#include "VirtualBackend.h"

#include <algorithm>

// Handles never passed to close are freed here, while the mice are released by their unique_ptrs.
VirtualBackend::~VirtualBackend()
{
    for (Handle *h : handles)
        delete h;
}

VirtualMouse *VirtualBackend::addMouse(const VirtualMouseSpec &desc)
{
    std::lock_guard<std::mutex> lock(mtx);
    mice.push_back(std::make_unique<VirtualMouse>(desc));
    return mice.back().get();
}

VirtualMouse *VirtualBackend::mouse(int n) const
{
    std::lock_guard<std::mutex> lock(mtx);
    // Any index outside the list, negatives included, gives nullptr.
    return n >= 0 && n < static_cast<int>(mice.size()) ? mice[n].get() : nullptr;
}

int VirtualBackend::openHandles() const
{
    std::lock_guard<std::mutex> lock(mtx);
    return static_cast<int>(handles.size());
}

// The paths come from enumerate. With equal usage pairs both tests match the single cmd interface,
// so commandPath and notificationPath are the same. When several mice share vid and pid, the last
// match wins. An unplugged mouse leaves both paths empty.
DeviceInfo VirtualBackend::deviceEntry(const VirtualMouseSpec &desc)
{
    DeviceInfo d;
    d.type = 1;
    d.vid = desc.vid;
    d.pid = desc.pid;
    d.usagePage = desc.usagePage;
    d.usage = desc.usage;
    d.usagePage2 = desc.usagePage2;
    d.usage2 = desc.usage2;
    d.reportLength = desc.reportLength;
    d.isEncode = desc.isEncode;
    d.sCode = QString::fromStdString(desc.sCode);
    for (const auto &i : enumerate(desc.vid, desc.pid)) {
        if (i.usagePage == desc.usagePage && i.usage == desc.usage)
            d.commandPath = QString::fromStdString(i.path);
        if (i.usagePage == desc.usagePage2 && i.usage == desc.usage2)
            d.notificationPath = QString::fromStdString(i.path);
    }
    return d;
}

std::vector<HidInterfaceInfo> VirtualBackend::enumerate(uint16_t vid, uint16_t pid)
{
    std::lock_guard<std::mutex> lock(mtx);
    std::vector<HidInterfaceInfo> out;
    for (size_t n = 0; n < mice.size(); ++n) {
        VirtualMouse &m = *mice[n];
        const VirtualMouseSpec &s = m.description();
        // A zero vid or pid acts as a wildcard.
        if (!m.pluggedIn() || (vid && vid != s.vid) || (pid && pid != s.pid))
            continue;
        // The path carries the mouse's position in mice, which only grows, so a position stays
        // valid. For example, the third mouse added is listed as virtual:2:cmd.
        const std::string base = "virtual:" + std::to_string(n);
        out.push_back({base + ":cmd", s.vid, s.pid, s.usagePage, s.usage, 0});
        if (s.usagePage2 != s.usagePage || s.usage2 != s.usage)
            out.push_back({base + ":notify", s.vid, s.pid, s.usagePage2, s.usage2, 1});
    }
    return out;
}

HidHandle VirtualBackend::open(const std::string &path)
{
    std::lock_guard<std::mutex> lock(mtx);
    // "virtual:<n>:cmd" or "virtual:<n>:notify"
    if (path.rfind("virtual:", 0) != 0)
        return nullptr;
    // The search starts at 8, the length of the virtual: prefix. In virtual:3:notify the colon is
    // found at 9, n parses as 3 and kind is notify.
    const size_t colon = path.find(':', 8);
    if (colon == std::string::npos)
        return nullptr;
    size_t n = 0;
    try {
        // A non-numeric index makes stoul throw, and the throw is turned into nullptr like any
        // other bad path.
        n = std::stoul(path.substr(8, colon - 8));
    } catch (...) {
        return nullptr;
    }
    const std::string kind = path.substr(colon + 1);
    if (n >= mice.size() || (kind != "cmd" && kind != "notify"))
        return nullptr;
    VirtualMouse *m = mice[n].get();
    VInterface iface = kind == "cmd" ? VInterface::Command : VInterface::Notify;
    // The mouse refuses when it is unplugged or an Open fault is armed, and it records the attempt
    // either way.
    if (!m->openInterface(iface))
        return nullptr;
    // The backend owns the handle until close or its own destructor.
    auto *h = new Handle{m, iface};
    handles.push_back(h);
    return h;
}

int VirtualBackend::setNonblocking(HidHandle h, int nonblock)
{
    static_cast<Handle *>(h)->nonblocking = nonblock != 0;
    return 0;
}

int VirtualBackend::sendFeatureReport(HidHandle h, const uint8_t *data, size_t len)
{
    auto *hd = static_cast<Handle *>(h);
    // Feature reports and output reports are accepted only on a command handle; a notify handle
    // gets -1.
    if (hd->iface != VInterface::Command)
        return -1;
    return hd->mouse->onSendFeature(data, len);
}

int VirtualBackend::getFeatureReport(HidHandle h, uint8_t *data, size_t len)
{
    auto *hd = static_cast<Handle *>(h);
    if (hd->iface != VInterface::Command)
        return -1;
    return hd->mouse->onGetFeature(data, len);
}

int VirtualBackend::write(HidHandle h, const uint8_t *data, size_t len)
{
    auto *hd = static_cast<Handle *>(h);
    if (hd->iface != VInterface::Command)
        return -1;
    return hd->mouse->onWrite(data, len);
}

int VirtualBackend::read(HidHandle h, uint8_t *data, size_t len)
{
    auto *hd = static_cast<Handle *>(h);
    // Blocking mode waits without limit (-1), while non-blocking mode polls with a 0 ms wait.
    return hd->mouse->onRead(hd->iface, data, len, hd->nonblocking ? 0 : -1);
}

int VirtualBackend::readTimeout(HidHandle h, uint8_t *data, size_t len, int milliseconds)
{
    auto *hd = static_cast<Handle *>(h);
    return hd->mouse->onRead(hd->iface, data, len, milliseconds);
}

void VirtualBackend::close(HidHandle h)
{
    std::lock_guard<std::mutex> lock(mtx);
    // A handle that is unknown or already closed is ignored, so a second close deletes nothing.
    auto it = std::find(handles.begin(), handles.end(), static_cast<Handle *>(h));
    if (it != handles.end()) {
        delete *it;
        handles.erase(it);
    }
}

#pragma once
#include "../hid/DeviceInfo.h"
#include "../hid/HidBackend.h"
#include "VirtualMouse.h"

#include <memory>
#include <mutex>
#include <vector>

// HidBackend over any number of virtual mice. Each mouse shows a command interface and a
// notification interface (one interface when both usage pairs are equal), with paths
// "virtual:<n>:cmd" and "virtual:<n>:notify".
class VirtualBackend : public HidBackend {
public:
    VirtualBackend() = default;
    ~VirtualBackend() override;
    // The backend keeps the mouse alive; the returned pointer stays valid for its lifetime.
    VirtualMouse *addMouse(const VirtualMouseSpec &desc);
    VirtualMouse *mouse(int n) const;
    int openHandles() const;
    // The device-table entry a discovery scan builds for that mouse, with both paths.
    DeviceInfo deviceEntry(const VirtualMouseSpec &desc);

    std::vector<HidInterfaceInfo> enumerate(uint16_t vid, uint16_t pid) override;
    HidHandle open(const std::string &path) override;
    int setNonblocking(HidHandle h, int nonblock) override;
    int sendFeatureReport(HidHandle h, const uint8_t *data, size_t len) override;
    int getFeatureReport(HidHandle h, uint8_t *data, size_t len) override;
    int write(HidHandle h, const uint8_t *data, size_t len) override;
    int read(HidHandle h, uint8_t *data, size_t len) override;
    int readTimeout(HidHandle h, uint8_t *data, size_t len, int milliseconds) override;
    void close(HidHandle h) override;

private:
    struct Handle { VirtualMouse *mouse; VInterface iface; bool nonblocking = false; };
    mutable std::mutex mtx;
    std::vector<std::unique_ptr<VirtualMouse>> mice;
    std::vector<Handle *> handles;
};

#pragma once
// The one seam between the protocol layer and the operating system's HID stack.
// Exactly the hidapi calls the program uses; the real implementation forwards to
// hidapi, the virtual one (sim/) to the firmware model.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct HidInterfaceInfo {
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    int interfaceNumber = -1;
};

using HidHandle = void *;

class HidBackend {
public:
    virtual ~HidBackend() = default;
    // hid_enumerate + hid_free_enumeration; 0 matches any id.
    virtual std::vector<HidInterfaceInfo> enumerate(uint16_t vid, uint16_t pid) = 0;
    // nullptr when the path cannot be opened.
    virtual HidHandle open(const std::string &path) = 0;
    virtual int setNonblocking(HidHandle h, int nonblock) = 0;
    virtual int sendFeatureReport(HidHandle h, const uint8_t *data, size_t len) = 0;
    virtual int getFeatureReport(HidHandle h, uint8_t *data, size_t len) = 0;
    virtual int write(HidHandle h, const uint8_t *data, size_t len) = 0;
    virtual int read(HidHandle h, uint8_t *data, size_t len) = 0;
    // Returns 0 when nothing arrived within the time-out.
    virtual int readTimeout(HidHandle h, uint8_t *data, size_t len, int milliseconds) = 0;
    virtual void close(HidHandle h) = 0;
};

// hidapi itself; hid_init/hid_exit are tied to the object's lifetime.
class HidapiBackend : public HidBackend {
public:
    HidapiBackend();
    ~HidapiBackend() override;
    std::vector<HidInterfaceInfo> enumerate(uint16_t vid, uint16_t pid) override;
    HidHandle open(const std::string &path) override;
    int setNonblocking(HidHandle h, int nonblock) override;
    int sendFeatureReport(HidHandle h, const uint8_t *data, size_t len) override;
    int getFeatureReport(HidHandle h, uint8_t *data, size_t len) override;
    int write(HidHandle h, const uint8_t *data, size_t len) override;
    int read(HidHandle h, uint8_t *data, size_t len) override;
    int readTimeout(HidHandle h, uint8_t *data, size_t len, int milliseconds) override;
    void close(HidHandle h) override;
};

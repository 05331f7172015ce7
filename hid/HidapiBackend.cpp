#include "HidBackend.h"

#include <hidapi/hidapi.h>

#include <chrono>
#include <cerrno>
#include <mutex>
#include <thread>

static hid_device *dev(HidHandle h) { return static_cast<hid_device *>(h); }

// hidapi keeps one process-wide error string that hid_init, hid_enumerate and hid_open_path
// free and replace without a lock: the listener's open racing a command's open frees it
// twice. Calls on an open device keep their errors per device and need no lock.
static std::mutex &globalStateMutex()
{
    static std::mutex m;
    return m;
}

HidapiBackend::HidapiBackend()
{
    std::lock_guard<std::mutex> lock(globalStateMutex());
    hid_init();
}

HidapiBackend::~HidapiBackend()
{
    std::lock_guard<std::mutex> lock(globalStateMutex());
    hid_exit();
}

std::vector<HidInterfaceInfo> HidapiBackend::enumerate(uint16_t vid, uint16_t pid)
{
    std::vector<HidInterfaceInfo> out;
    std::lock_guard<std::mutex> lock(globalStateMutex());
    hid_device_info *list = hid_enumerate(vid, pid);
    for (hid_device_info *d = list; d; d = d->next) {
        HidInterfaceInfo info;
        info.path = d->path ? d->path : "";
        info.vendorId = d->vendor_id;
        info.productId = d->product_id;
        info.usagePage = d->usage_page;
        info.usage = d->usage;
        info.interfaceNumber = d->interface_number;
        out.push_back(info);
    }
    hid_free_enumeration(list);
    return out;
}

HidHandle HidapiBackend::open(const std::string &path)
{
    // The uaccess ACL can land just after the hidraw node appears: retry a refused open briefly.
    for (int attempt = 0; attempt < 4; ++attempt) {
        hid_device *d = nullptr;
        int err = 0;
        {
            std::lock_guard<std::mutex> lock(globalStateMutex());
            errno = 0;
            d = hid_open_path(path.c_str());
            err = errno;
        }
        if (d)
            return d;
        if (err != EACCES)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return nullptr;
}

int HidapiBackend::setNonblocking(HidHandle h, int nonblock) { return hid_set_nonblocking(dev(h), nonblock); }
int HidapiBackend::sendFeatureReport(HidHandle h, const uint8_t *data, size_t len) { return hid_send_feature_report(dev(h), data, len); }
int HidapiBackend::getFeatureReport(HidHandle h, uint8_t *data, size_t len) { return hid_get_feature_report(dev(h), data, len); }
int HidapiBackend::write(HidHandle h, const uint8_t *data, size_t len) { return hid_write(dev(h), data, len); }
int HidapiBackend::read(HidHandle h, uint8_t *data, size_t len) { return hid_read(dev(h), data, len); }
int HidapiBackend::readTimeout(HidHandle h, uint8_t *data, size_t len, int ms) { return hid_read_timeout(dev(h), data, len, ms); }
void HidapiBackend::close(HidHandle h) { hid_close(dev(h)); }

// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/hidapibackend.h"

#include <hidapi.h>

#include <cerrno>

namespace
{

// A null string, such as a device without a serial number, becomes an empty QString, as
// HidDeviceRecord expects.
QString fromWide(const wchar_t* s)
{
    return s ? QString::fromWCharArray(s) : QString();
}

class HidapiHandle : public HidHandle
{
public:
    explicit HidapiHandle(hid_device* device)
        : m_device(device)
    {
    }
    // The handle owns the hid_device and closes it exactly once; copying is deleted for that
    // reason.
    ~HidapiHandle() override { hid_close(m_device); }
    HidapiHandle(const HidapiHandle&) = delete;
    HidapiHandle& operator=(const HidapiHandle&) = delete;

    int write(const uint8_t* data, size_t length) override { return hid_write(m_device, data, length); }
    int read(uint8_t* data, size_t length, int timeoutMs) override
    {
        return hid_read_timeout(m_device, data, length, timeoutMs);
    }
    QString serialNumber(int maxChars) override
    {
        // There is one extra wide character for the terminator: with maxChars 50 the buffer holds
        // 51, and c_str() stops at the first null.
        std::wstring buffer(size_t(maxChars) + 1, L'\0');
        if (hid_get_serial_number_string(m_device, buffer.data(), buffer.size()) < 0)
            return {};
        return QString::fromWCharArray(buffer.c_str());
    }

private:
    hid_device* m_device;
};

} // namespace

HidapiBackend::Versions HidapiBackend::libraryVersions()
{
    // Each field stays "unknown" unless its source exists. The running version is only asked for
    // when the header is 0.10.0 or newer, where hid_version_str() is available.
    Versions v { QStringLiteral("unknown"), QStringLiteral("unknown") };
#ifdef HID_API_VERSION_STR
    v.built = QString::fromLatin1(HID_API_VERSION_STR);
#endif
#if defined(HID_API_VERSION) && HID_API_VERSION >= HID_API_MAKE_VERSION(0, 10, 0)
    v.running = QString::fromLatin1(hid_version_str());
#endif
    return v;
}

bool HidapiBackend::init()
{
    return hid_init() == 0;
}

std::vector<HidDeviceRecord> HidapiBackend::enumerate(uint16_t vendorId, uint16_t productId)
{
    std::vector<HidDeviceRecord> records;
    // Every string is copied into the record before hid_free_enumeration() releases the list. A
    // null path becomes an empty QByteArray.
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (hid_device_info* d = list; d; d = d->next) {
        HidDeviceRecord r;
        r.path = QByteArray(d->path ? d->path : "");
        r.vendorId = d->vendor_id;
        r.productId = d->product_id;
        r.serialNumber = fromWide(d->serial_number);
        r.manufacturer = fromWide(d->manufacturer_string);
        r.product = fromWide(d->product_string);
        records.push_back(std::move(r));
    }
    hid_free_enumeration(list);
    return records;
}

std::unique_ptr<HidHandle> HidapiBackend::open(const QByteArray& path)
{
    // Clearing errno first keeps a value left over from earlier calls from being classified as
    // this open's reason.
    errno = 0;
    hid_device* device = hid_open_path(path.constData());
    // Taken before anything else can overwrite it: on hidraw, open(2)'s errno says why.
    const int openErrno = errno;
    if (!device) {
        // With a null device, hid_error gives the library-wide message; a null result becomes an
        // empty detail.
        const wchar_t* error = hid_error(nullptr);
        m_lastError = error ? QString::fromWCharArray(error) : QString();
        m_lastOpenFailure = { OpenFailureText::classify(openErrno, m_lastError), m_lastError };
        return nullptr;
    }
    m_lastError.clear();
    // On success both are reset, so lastOpenFailure() never reports the reason of an earlier
    // failed open.
    m_lastOpenFailure = {};
    return std::make_unique<HidapiHandle>(device);
}

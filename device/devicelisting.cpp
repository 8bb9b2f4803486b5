// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/devicelisting.h"

#include "device/devicelink.h"

DeviceListing::DeviceListing()
    : m_lister(std::make_unique<DeviceLink>())
{
}

DeviceListing::~DeviceListing() = default;

// The lister gets a fresh list of borrowed pointers to all owned backends, in the order they were
// added; setBackends also resets the lister's device handle, and the listing keeps ownership
// through its unique_ptrs.
void DeviceListing::addBackend(std::unique_ptr<HidBackend> backend)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_backends.push_back(std::move(backend));
    std::vector<HidBackend*> raw;
    for (const auto& b : m_backends)
        raw.push_back(b.get());
    m_lister->setBackends(raw);
}

std::vector<HidBackend*> DeviceListing::backends() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_lister->backends();
}

bool DeviceListing::init()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_lister->init();
}

QStringList DeviceListing::enumerate(uint16_t vendorId) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_lister->enumerate(vendorId);
}

HidDeviceRecord DeviceListing::record(const QString& path) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The ids 0, 0 match any vendor and product, and listDeviceRecords stops at 26 records across
    // all backends, so a path beyond those gives the empty record.
    for (HidDeviceRecord& record : m_lister->listDeviceRecords(0, 0)) {
        if (QString::fromUtf8(record.path) == path)
            return std::move(record);
    }
    return {};
}

bool DeviceListing::open(DeviceLink& link, const QString& path, OpenFailure* failure) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The link opens under the same lock, so an open never overlaps an enumeration from another
    // thread.
    return link.open(path, failure);
}

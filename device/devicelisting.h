// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/hidbackend.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class DeviceLink;
struct OpenFailure;

// The HID backends and what they list. Listing asks the system, not a device, and may be
// called from any thread (the window's, the hotplug monitor's polling thread, the session's
// I/O thread); one lock keeps the backends to one caller at a time, opening a device included.
class DeviceListing
{
public:
    DeviceListing();
    ~DeviceListing();
    DeviceListing(const DeviceListing&) = delete;
    DeviceListing& operator=(const DeviceListing&) = delete;

    // Backends, in the order their devices are listed. Only while no device is open.
    void addBackend(std::unique_ptr<HidBackend> backend);
    std::vector<HidBackend*> backends() const;
    // Initialises every backend (hid_init for hidapi).
    bool init();

    // Entry texts "product|path" of the devices worth listing.
    QStringList enumerate(uint16_t vendorId) const;
    // What the system lists for the device at `path`; an empty record when it is not listed.
    HidDeviceRecord record(const QString& path) const;
    // Opens `path` on `link`, which lists through the same backends, under the listing's lock.
    bool open(DeviceLink& link, const QString& path, OpenFailure* failure) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<HidBackend>> m_backends;
    std::unique_ptr<DeviceLink> m_lister; // enumerates only; never opens a device
};

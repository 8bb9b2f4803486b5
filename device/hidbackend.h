// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/openfailure.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The seam between the command protocol and whatever carries HID reports: the hidapi
// library for real devices, or the virtual codec for development and tests.

struct HidDeviceRecord {
    QByteArray path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    QString serialNumber; // empty when the device has none
    QString manufacturer;
    QString product; // empty when the device has none
};

class HidHandle
{
public:
    virtual ~HidHandle() = default;
    // Writes one report (first byte: report number). Returns the bytes written, or -1.
    virtual int write(const uint8_t* data, size_t length) = 0;
    // Reads one input report into `data`, waiting at most `timeoutMs` (0: do not wait).
    // Returns the bytes read, 0 when nothing arrived in time, -1 on error.
    virtual int read(uint8_t* data, size_t length, int timeoutMs) = 0;
    // The device's serial-number string, at most `maxChars` characters; empty on failure.
    virtual QString serialNumber(int maxChars) = 0;
};

class HidBackend
{
public:
    virtual ~HidBackend() = default;
    virtual bool init() { return true; }
    // Devices present with this vendor id and product id; 0 matches any.
    virtual std::vector<HidDeviceRecord> enumerate(uint16_t vendorId, uint16_t productId) = 0;
    // Opens a device by the path that enumerate() gave; null when it does not open.
    virtual std::unique_ptr<HidHandle> open(const QByteArray& path) = 0;
    virtual QString lastError() const { return {}; }
    // Why the last open() returned null: its kind and the backend's own reason.
    virtual OpenFailure lastOpenFailure() const { return { OpenFailureKind::Other, lastError() }; }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/commandreport.h"
#include "device/hidbackend.h"
#include "device/openfailure.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The command protocol over one open HID device: lock-step exchanges of 11-byte reports.
// A link is used by one thread at a time (the codec session's I/O thread, a test, the
// command-line tool). Each operation returns true on success and shows nothing.
class DeviceLink
{
public:
    // The link does not own the backends; they must outlive it.
    explicit DeviceLink(std::vector<HidBackend*> backends = {});
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    void setBackends(std::vector<HidBackend*> backends);
    const std::vector<HidBackend*>& backends() const { return m_backends; }

    // Initialises every backend (hid_init for hidapi).
    bool init();

    // Opens the device that a backend listed under `path`; on failure `failure` (when given)
    // says why: the reason of the backend that knows the device (a failure other than "gone")
    // before the others'.
    bool open(const QString& path, OpenFailure* failure = nullptr);
    void close();
    bool isOpen() const { return m_device != nullptr; }
    // Why the last operation failed, in words (empty after a success).
    QString lastError() const { return m_lastError; }

    // Entry texts "product|path" of the devices worth listing (see the .cpp for the filter).
    QStringList enumerate(uint16_t vendorId) const;

    bool writeWord(uint32_t index, uint32_t word);
    bool readWord(uint32_t index, uint32_t* out);
    bool saveToFlash();
    bool clearFlash();
    bool readChipRegister(uint32_t address, uint32_t* out);
    bool writeChipRegister(uint32_t address, uint32_t value);

    QString serialNumber();
    std::vector<HidDeviceRecord> listDeviceRecords(uint16_t vendorId, uint16_t productId) const;

    // Called with every report written (outgoing) and every input report read, on the
    // thread that uses the link.
    using TrafficTap = std::function<void(bool outgoing, const uint8_t* data, int length)>;
    void setTrafficTap(TrafficTap tap) { m_tap = std::move(tap); }

protected:
    using Bytes = CommandReport::Bytes;
    // Where a reply carries a chip register's value (bytes 1..4) and a word or a status (7..10).
    static constexpr size_t kReplyAddressOffset = 1;
    static constexpr size_t kReplyValueOffset = 7;

    // The exchanges the operations above are made of, for operations built on the link
    // elsewhere. A command whose reply carries a value: the 32-bit field at `offset` into `out`.
    bool commandWithValue(uint8_t command, uint32_t address, uint32_t value, size_t offset, uint32_t* out);
    // `length` bytes written as they are; when `reply` is given, stale reports are discarded
    // first and the next reply-shaped report read into it. False with no device open, when
    // the write fails or no reply comes; lastError() is left as it was.
    bool exchangeRaw(const uint8_t* data, size_t length, Bytes* reply);

private:
    void discardStaleReports();
    bool writeReport(const uint8_t* data, size_t length);
    int readReport(uint8_t* data, size_t length, int timeoutMs);
    bool exchange(const CommandReport& request, bool expectReply, Bytes* reply);
    bool commandWithStatus(Protocol::Command command, uint32_t address, uint32_t value);

    std::vector<HidBackend*> m_backends;
    std::unique_ptr<HidHandle> m_device;
    TrafficTap m_tap;
    QString m_lastError;
};

namespace DeviceLinkLimits
{
// Reports already waiting are discarded before a request that expects a reply, so a late
// or unsolicited report is never taken as the answer; a device that keeps sending cannot
// hold the program longer than this many zero-wait reads.
constexpr int kMaxStaleReports = 64;
constexpr int kSerialMaxChars = 50;
constexpr int kMaxDeviceRecords = 26;
} // namespace DeviceLinkLimits

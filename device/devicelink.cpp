// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/devicelink.h"

#include "core/registerimage.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace
{
using Protocol::Command;

// Input reports are read into a buffer as large as a full-speed report can be, so that a
// longer report is seen as longer and not cut to 11 bytes that look like a reply.
constexpr size_t kReadBufferSize = 64;
using ReadBuffer = std::array<uint8_t, kReadBufferSize>;

// The reply in `in`, whose `n` bytes were read, when it is shaped as one.
bool takeReply(const ReadBuffer& in, int n, CommandReport::Bytes* reply)
{
    if (!CommandReport::isReply(in.data(), n))
        return false;
    std::copy_n(in.begin(), reply->size(), reply->begin());
    return true;
}

} // namespace

DeviceLink::DeviceLink(std::vector<HidBackend*> backends)
    : m_backends(std::move(backends))
{
}

DeviceLink::~DeviceLink() = default;

void DeviceLink::setBackends(std::vector<HidBackend*> backends)
{
    m_device.reset();
    m_backends = std::move(backends);
}

bool DeviceLink::init()
{
    bool ok = true;
    for (HidBackend* b : m_backends)
        ok = b->init() && ok;
    return ok;
}

bool DeviceLink::open(const QString& path, OpenFailure* failure)
{
    m_device.reset();
    const QByteArray utf8 = path.toUtf8();
    OpenFailure why { OpenFailureKind::Gone, QString() };
    for (HidBackend* b : m_backends) {
        m_device = b->open(utf8);
        if (m_device)
            return true;
        // Every backend is asked; the one that has the device gives a reason other than
        // "no such device".
        const OpenFailure f = b->lastOpenFailure();
        if (f.kind != OpenFailureKind::Gone || why.detail.isEmpty())
            why = f;
    }
    if (failure)
        *failure = why;
    return false;
}

void DeviceLink::close()
{
    m_device.reset();
}

QStringList DeviceLink::enumerate(uint16_t vendorId) const
{
    QStringList entries;
    for (HidBackend* b : m_backends) {
        for (const HidDeviceRecord& d : b->enumerate(vendorId, 0)) {
            // Devices without a serial number of more than five characters are not ours,
            // and keyboards are never offered.
            if (d.serialNumber.size() <= 5)
                continue;
            const QString path = QString::fromUtf8(d.path);
            if (path.contains(QLatin1String("kbd")))
                continue;
            entries << d.product + QLatin1Char('|') + path;
        }
    }
    return entries;
}

void DeviceLink::discardStaleReports()
{
    uint8_t scratch[kReadBufferSize];
    for (int i = 0; i < DeviceLinkLimits::kMaxStaleReports; ++i) {
        if (readReport(scratch, sizeof scratch, 0) <= 0)
            return;
    }
}

bool DeviceLink::writeReport(const uint8_t* data, size_t length)
{
    if (m_tap)
        m_tap(true, data, int(length));
    // Only a negative result is a failed write: on some platforms the layer reports the
    // padded length of the output report, which is more than we handed it.
    return m_device->write(data, length) >= 0;
}

int DeviceLink::readReport(uint8_t* data, size_t length, int timeoutMs)
{
    const int n = m_device->read(data, length, timeoutMs);
    if (n > 0 && m_tap)
        m_tap(false, data, n);
    return n;
}

// One lock-step exchange with the open device: write the request and, when a reply is
// expected, read the next input report (11 bytes, at most 500 ms).
bool DeviceLink::exchange(const CommandReport& request, bool expectReply, Bytes* reply)
{
    m_lastError.clear();
    if (!m_device) {
        m_lastError = QCoreApplication::translate("DeviceLink", "No device is open.");
        return false;
    }
    if (expectReply)
        discardStaleReports();
    const Bytes out = request.toBytes();
    if (!writeReport(out.data(), out.size())) {
        m_lastError = QCoreApplication::translate("DeviceLink", "The device did not take the request (unplugged?).");
        return false;
    }
    if (!expectReply)
        return true;
    ReadBuffer in {};
    const int n = readReport(in.data(), in.size(), Protocol::kReplyTimeoutMs);
    if (n < 0) {
        m_lastError = QCoreApplication::translate("DeviceLink", "Reading the reply failed (unplugged?).");
        return false;
    }
    if (n == 0) {
        m_lastError
            = QCoreApplication::translate("DeviceLink", "No reply within %1 ms.").arg(Protocol::kReplyTimeoutMs);
        return false;
    }
    // A report that is not shaped as a reply fails the exchange rather than being taken as
    // the answer.
    if (!takeReply(in, n, reply)) {
        m_lastError = QCoreApplication::translate("DeviceLink", "The device sent a report that is not a reply.");
        return false;
    }
    return true;
}

bool DeviceLink::commandWithStatus(Command command, uint32_t address, uint32_t value)
{
    Bytes reply;
    if (!exchange(CommandReport::request(command, address, value), true, &reply))
        return false;
    if (readLe32(&reply[kReplyValueOffset]) == Protocol::kStatusOk)
        return true;
    m_lastError = QCoreApplication::translate("DeviceLink", "The device answered with status 0x%1 instead of 0x4F.")
                      .arg(readLe32(&reply[kReplyValueOffset]), 8, 16, QLatin1Char('0'));
    return false;
}

// A command whose reply carries a value: stores the 32-bit field at `offset` in `out`.
bool DeviceLink::commandWithValue(uint8_t command, uint32_t address, uint32_t value, size_t offset, uint32_t* out)
{
    CommandReport request;
    request.command = command;
    request.address = address;
    request.value = value;
    Bytes reply;
    if (!exchange(request, true, &reply))
        return false;
    *out = readLe32(&reply[offset]);
    return true;
}

bool DeviceLink::writeWord(uint32_t index, uint32_t word)
{
    return commandWithStatus(Command::WriteWord, index, word);
}

bool DeviceLink::readWord(uint32_t index, uint32_t* out)
{
    return commandWithValue(uint8_t(Command::ReadWord), index, 0, kReplyValueOffset, out);
}

bool DeviceLink::saveToFlash()
{
    return commandWithStatus(Command::SaveFlash, 0, 0);
}

bool DeviceLink::clearFlash()
{
    return commandWithStatus(Command::ClearFlash, 0, 0);
}

bool DeviceLink::readChipRegister(uint32_t address, uint32_t* out)
{
    return commandWithValue(uint8_t(Command::ReadChipRegister), address, 0, kReplyAddressOffset, out);
}

bool DeviceLink::writeChipRegister(uint32_t address, uint32_t value)
{
    return exchange(CommandReport::request(Command::WriteChipRegister, address, value), false, nullptr);
}

bool DeviceLink::exchangeRaw(const uint8_t* data, size_t length, Bytes* reply)
{
    if (!m_device)
        return false;
    if (reply)
        discardStaleReports();
    if (!writeReport(data, length))
        return false;
    if (!reply)
        return true;
    ReadBuffer in {};
    return takeReply(in, readReport(in.data(), in.size(), Protocol::kReplyTimeoutMs), reply);
}

QString DeviceLink::serialNumber()
{
    if (!m_device)
        return QStringLiteral("HID NOT OPEN");
    return m_device->serialNumber(DeviceLinkLimits::kSerialMaxChars);
}

std::vector<HidDeviceRecord> DeviceLink::listDeviceRecords(uint16_t vendorId, uint16_t productId) const
{
    std::vector<HidDeviceRecord> records;
    for (HidBackend* b : m_backends) {
        for (HidDeviceRecord& d : b->enumerate(vendorId, productId)) {
            if (int(records.size()) >= DeviceLinkLimits::kMaxDeviceRecords)
                return records;
            records.push_back(std::move(d));
        }
    }
    return records;
}

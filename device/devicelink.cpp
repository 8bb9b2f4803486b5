#include "devicelink.h"

#include "registerimage.h"

#include <algorithm>
#include <array>

namespace
{

struct Session {
    std::vector<HidBackend*> backends;
    std::unique_ptr<HidHandle> device;
    bool writeThrough = true;
};

Session& session()
{
    static Session s;
    return s;
}

using Protocol::Command;
using Bytes = CommandReport::Bytes;

// Reply fields: bytes 1..4 carry a chip register's value, bytes 7..10 a word or a status.
constexpr size_t kReplyAddressOffset = 1;
constexpr size_t kReplyValueOffset = 7;

// Input reports are read into a buffer as large as a full-speed report can be, so that a
// longer report is seen as longer and not cut to 11 bytes that look like a reply.
constexpr size_t kReadBufferSize = 64;
using ReadBuffer = std::array<uint8_t, kReadBufferSize>;

// The reply in `in`, whose `n` bytes were read, when it is shaped as one.
bool takeReply(const ReadBuffer& in, int n, Bytes* reply)
{
    if (!CommandReport::isReply(in.data(), n))
        return false;
    std::copy_n(in.begin(), reply->size(), reply->begin());
    return true;
}

void discardStaleReports(HidHandle& device)
{
    uint8_t scratch[kReadBufferSize];
    for (int i = 0; i < DeviceLinkLimits::kMaxStaleReports; ++i) {
        if (device.read(scratch, sizeof scratch, 0) <= 0)
            return;
    }
}

bool writeReport(HidHandle& device, const uint8_t* data, size_t length)
{
    // Only a negative result is a failed write: on some platforms the layer reports the
    // padded length of the output report, which is more than we handed it.
    return device.write(data, length) >= 0;
}

// One lock-step exchange with the open device: write the request and, when a reply is
// expected, read the next input report (11 bytes, at most 500 ms). A report that is not
// shaped as a reply fails the exchange rather than being taken as the answer.
bool exchange(const CommandReport& request, bool expectReply, Bytes* reply)
{
    HidHandle* device = session().device.get();
    if (!device)
        return false;
    if (expectReply)
        discardStaleReports(*device);
    const Bytes out = request.toBytes();
    if (!writeReport(*device, out.data(), out.size()))
        return false;
    if (!expectReply)
        return true;
    ReadBuffer in {};
    return takeReply(in, device->read(in.data(), in.size(), Protocol::kReplyTimeoutMs), reply);
}

bool statusOk(const Bytes& reply)
{
    return readLe32(&reply[kReplyValueOffset]) == Protocol::kStatusOk;
}

bool commandWithStatus(Command command, uint32_t address, uint32_t value)
{
    Bytes reply;
    if (!exchange(CommandReport::request(command, address, value), true, &reply))
        return false;
    return statusOk(reply);
}

// A command whose reply carries a value: stores the 32-bit field at `offset` in `out`.
// While writeThrough is clear it succeeds without I/O and leaves `out` untouched.
bool commandWithValue(uint8_t command, uint32_t address, uint32_t value, size_t offset, uint32_t* out)
{
    if (!session().writeThrough)
        return true;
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

} // namespace

void setDeviceBackends(const std::vector<HidBackend*>& backends)
{
    session().device.reset();
    session().backends = backends;
}

std::vector<HidBackend*> deviceBackends()
{
    return session().backends;
}

bool initDeviceLibrary()
{
    bool ok = true;
    for (HidBackend* b : session().backends)
        ok = b->init() && ok;
    return ok;
}

bool openDevice(const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    std::unique_ptr<HidHandle> handle;
    for (HidBackend* b : session().backends) {
        handle = b->open(utf8);
        if (handle)
            break;
    }
    session().device = std::move(handle);
    return session().device != nullptr;
}

void closeDevice()
{
    session().device.reset();
}

bool isDeviceOpen()
{
    return session().device != nullptr;
}

QStringList enumerateDevices(uint16_t vendorId)
{
    QStringList entries;
    for (HidBackend* b : session().backends) {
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

bool writeThrough()
{
    return session().writeThrough;
}

void setWriteThrough(bool on)
{
    session().writeThrough = on;
}

bool writeWord(uint32_t index, uint32_t word)
{
    if (!session().writeThrough)
        return true;
    return commandWithStatus(Command::WriteWord, index, word);
}

bool readWord(uint32_t index, uint32_t* out)
{
    return commandWithValue(uint8_t(Command::ReadWord), index, 0, kReplyValueOffset, out);
}

bool saveToFlash()
{
    return commandWithStatus(Command::SaveFlash, 0, 0);
}

bool clearFlash()
{
    return commandWithStatus(Command::ClearFlash, 0, 0);
}

bool readChipRegister(uint32_t address, uint32_t* out)
{
    return commandWithValue(uint8_t(Command::ReadChipRegister), address, 0, kReplyAddressOffset, out);
}

bool writeChipRegister(uint32_t address, uint32_t value)
{
    if (!session().writeThrough)
        return true;
    return exchange(CommandReport::request(Command::WriteChipRegister, address, value), false, nullptr);
}

bool sendCommand(uint8_t command, uint32_t address, uint32_t value, uint32_t* out)
{
    return commandWithValue(command, address, value, kReplyValueOffset, out);
}

bool readChipText(uint32_t address, int wordCount, QString* text)
{
    if (!session().writeThrough)
        return true;
    // The text lives in a zero-filled 20-byte buffer, so at most five words are read.
    wordCount = std::clamp(wordCount, 0, DeviceLinkLimits::kChipTextBytes / 4);
    uint8_t buffer[DeviceLinkLimits::kChipTextBytes] = {};
    for (int i = 0; i < wordCount; ++i) {
        uint32_t value = 0;
        if (!readChipRegister(address + 4u * uint32_t(i), &value))
            return false;
        writeLe32(buffer + 4 * i, value);
    }
    const auto* end = std::find(buffer, buffer + sizeof buffer, uint8_t(0));
    *text = QString::fromUtf8(reinterpret_cast<const char*>(buffer), int(end - buffer));
    return true;
}

bool transferRawReport(const QByteArray& request, QByteArray* reply)
{
    if (!session().writeThrough)
        return true;
    HidHandle* device = session().device.get();
    if (!device)
        return false;
    discardStaleReports(*device);
    if (!writeReport(*device, reinterpret_cast<const uint8_t*>(request.constData()), size_t(request.size())))
        return false;
    ReadBuffer in {};
    Bytes bytes {};
    if (!takeReply(in, device->read(in.data(), in.size(), Protocol::kReplyTimeoutMs), &bytes))
        return false;
    *reply = QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    return true;
}

bool writeRawReport(const QByteArray& request)
{
    if (!session().writeThrough)
        return true;
    HidHandle* device = session().device.get();
    if (!device)
        return false;
    return writeReport(*device, reinterpret_cast<const uint8_t*>(request.constData()), size_t(request.size()));
}

bool writeTestReport()
{
    HidHandle* device = session().device.get();
    if (!device)
        return false;
    static const uint8_t report[10] = { 'T', '1', '2', '3', '4', '5', '6', '7', '8', 0 };
    return writeReport(*device, report, sizeof report);
}

bool openDeviceByIds(uint16_t vendorId, uint16_t productId)
{
    closeDevice();
    for (HidBackend* b : session().backends) {
        for (const HidDeviceRecord& d : b->enumerate(vendorId, productId)) {
            if (d.vendorId == vendorId && d.productId == productId)
                return openDevice(QString::fromUtf8(d.path));
        }
    }
    return false;
}

QString deviceSerialNumber()
{
    HidHandle* device = session().device.get();
    if (!device)
        return QStringLiteral("HID NOT OPEN");
    return device->serialNumber(DeviceLinkLimits::kSerialMaxChars);
}

std::vector<HidDeviceRecord> listDeviceRecords(uint16_t vendorId, uint16_t productId)
{
    std::vector<HidDeviceRecord> records;
    for (HidBackend* b : session().backends) {
        for (HidDeviceRecord& d : b->enumerate(vendorId, productId)) {
            if (int(records.size()) >= DeviceLinkLimits::kMaxDeviceRecords)
                return records;
            records.push_back(std::move(d));
        }
    }
    return records;
}

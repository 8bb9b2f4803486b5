// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/virtualcodec.h"

#include "core/registerimage.h"
#include "core/registermap.h"
#include "core/textpacking.h"
#include "presets/fileaccess.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{

constexpr const char* kFlashFileName = "virtual-codec-flash.bin";

// Packs text into consecutive words, zero-terminated by the zero bytes that follow.
void putText(std::array<uint32_t, 256>& words, int firstWord, int wordCount, const QByteArray& text)
{
    // Cutting the text to wordCount*4-1 bytes keeps room for at least one zero byte inside the
    // words. Example: 4 words hold 16 bytes, so at most 15 characters.
    const QVector<uint32_t> packed = TextPacking::packWords(text.left(wordCount * 4 - 1), wordCount);
    std::copy(packed.cbegin(), packed.cend(), words.begin() + firstWord);
}

} // namespace

// Forwards each HID call to the codec that opened it through a raw pointer, so the codec must
// outlive every handle it hands out.
class VirtualCodec::Handle : public HidHandle
{
public:
    explicit Handle(VirtualCodec* codec)
        : m_codec(codec)
    {
    }
    int write(const uint8_t* data, size_t length) override { return m_codec->handleWrite(data, length); }
    int read(uint8_t* data, size_t length, int timeoutMs) override
    {
        return m_codec->handleRead(data, length, timeoutMs);
    }
    QString serialNumber(int maxChars) override { return m_codec->handleSerial(maxChars); }

private:
    VirtualCodec* m_codec;
};

// The factory words come first and loadFlash() then overwrites them from a matching flash file, so
// a stored configuration wins. loadFlash() needs m_flashFolder, which is declared before m_words
// and so is already set.
VirtualCodec::VirtualCodec(const QString& flashFolder)
    : m_flashFolder(flashFolder)
    , m_words(factoryWords())
    , m_product(QString::fromLatin1(kProduct))
    , m_serial(QString::fromLatin1(kSerial))
{
    loadFlash();
    // A few chip registers with recognisable contents.
    m_chipRegisters[0x0000] = 0x00007720;
    m_chipRegisters[0x0104] = 0x12345678;
}

VirtualCodec::~VirtualCodec() = default;

QString VirtualCodec::defaultFlashFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Words not set here stay zero.
std::array<uint32_t, 256> VirtualCodec::factoryWords()
{
    using namespace RegisterMap;
    std::array<uint32_t, 256> w {};
    // Protocol word: bits 8 and 9 clear give a two-channel DAC.
    w[kProtocol] = 0x00000103;
    putText(w, kVersionText, kShortTextWords, "V1.3");
    putText(w, kDateText, kShortTextWords, "Dec 15 2026");
    putText(w, kTimeText, kShortTextWords, "12:00:00");
    putText(w, kGitText, kGitTextWords, "g7f3a9c2");
    // Equalizer sets: all-enable on, five peak bands at unity, Q 0.7.
    static const uint16_t frequencies[kEqBandsPerSet] = { 61, 122, 184, 248, 316 };
    for (int set = 0; set < kEqSetCount; ++set) {
        w[size_t(eqHeader(set))] = 1;
        for (int band = 0; band < kEqBandsPerSet; ++band) {
            // The frequency sits in the upper 16 bits and the gain, 0, in the lower. Example: band
            // 0 gives 61 << 16 = 0x003D0000.
            w[size_t(eqGainFrequency(set, band))] = uint32_t(frequencies[band]) << 16; // gain 0 dB
            w[size_t(eqQType(set, band))] = 700; // Q x 1000, type 0 (peak)
        }
    }
    w[kAdcAnalogGain] = 2; // ADC analog gain "8 dB"
    w[kDacAnalogGain] = 13; // DAC analog gain "0.0 dB"
    // USB identity: manufacturer, product, serial, VID/PID.
    putText(w, kUsbManufacturer, kUsbTextWords, "velmo");
    putText(w, kUsbProduct, kUsbTextWords, "Korvi USB Codec");
    putText(w, kUsbSerial, kUsbTextWords, "VK2026000001");
    // VID in the low half, PID in the high half: 0x1209 | (0x4B56 << 16) = 0x4B561209.
    w[kUsbVidPid] = uint32_t(kVendorId) | (uint32_t(kProductId) << 16);
    // Noise gate: thresholds -60/-50 dB, off; limiter -1 dB, off.
    w[kNoiseGateLevels] = 0x0000CEC4;
    w[kLimiter] = 0x000000FF;
    return w;
}

// at() throws std::out_of_range for an index outside 0..255 instead of touching memory beyond the
// array.
uint32_t VirtualCodec::word(int index) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_words.at(size_t(index));
}

void VirtualCodec::setWord(int index, uint32_t value)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_words.at(size_t(index)) = value;
}

// An address never written reads 0 and is not added to the map.
uint32_t VirtualCodec::chipRegister(uint32_t address) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_chipRegisters.value(address, 0);
}

void VirtualCodec::setChipRegister(uint32_t address, uint32_t value)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_chipRegisters[address] = value;
}

void VirtualCodec::clearReceived()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
}

int VirtualCodec::exchangeCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_received.size();
}

// handleWrite() compares this number with the count of reports received before the current one is
// appended.
void VirtualCodec::setSilentFrom(int exchange)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_silentFrom = exchange;
}

void VirtualCodec::setStatus(uint32_t status)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_status = status;
}

void VirtualCodec::setLateReplies(bool on)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_lateReplies = on;
}

void VirtualCodec::setUnplugged(bool on)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_unplugged = on;
}

bool VirtualCodec::unplugged() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_unplugged;
}

QString VirtualCodec::handleSerial(int maxChars) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_unplugged ? QString() : m_serial.left(maxChars);
}

// A vendor or product id of 0 matches anything. Example: (0, 0) lists the one device, while
// (0x1209, 1) lists none.
std::vector<HidDeviceRecord> VirtualCodec::enumerate(uint16_t vendorId, uint16_t productId)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // An unplugged device is no longer listed, as with real hardware.
    if (m_unplugged || (vendorId != 0 && vendorId != kVendorId) || (productId != 0 && productId != kProductId))
        return {};
    HidDeviceRecord r;
    r.path = QByteArray(kPath);
    r.vendorId = kVendorId;
    r.productId = kProductId;
    r.serialNumber = m_serial;
    r.manufacturer = QStringLiteral("velmo");
    r.product = m_product;
    return { r };
}

// An injected failure is checked first, so it is reported even for a wrong path. A successful open
// resets m_lastOpenFailure to kind None.
std::unique_ptr<HidHandle> VirtualCodec::open(const QByteArray& path)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_openFailure.kind != OpenFailureKind::None) {
        m_lastOpenFailure = m_openFailure;
        return nullptr;
    }
    if (path != kPath || m_unplugged) {
        m_lastOpenFailure = { OpenFailureKind::Gone, QStringLiteral("No such device") };
        return nullptr;
    }
    m_lastOpenFailure = {};
    return std::make_unique<Handle>(this);
}

// Returns a copy, in arrival order, made under the lock, so unlike received() it can be called
// while the link is busy.
QVector<CommandReport> VirtualCodec::receivedCommands(Protocol::Command command) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    QVector<CommandReport> out;
    for (const CommandReport& r : m_received) {
        if (r.command == uint8_t(command))
            out << r;
    }
    return out;
}

namespace
{
// The report's 11 bytes cut to `length`, or followed by zero bytes up to it.
QByteArray reportBytes(const CommandReport& report, int length = Protocol::kReportSize)
{
    // A length of 11 or less truncates, and a negative length clamps to an empty array. A larger
    // length pads with zero bytes: 20 gives the 11 report bytes and 9 zeros.
    const CommandReport::Bytes b = report.toBytes();
    QByteArray bytes(reinterpret_cast<const char*>(b.data()), int(b.size()));
    return length <= bytes.size() ? bytes.left(qMax(0, length)) : bytes.leftJustified(length, '\0');
}
} // namespace

// answer() reads these for every reply built after this call.
void VirtualCodec::setReplyShape(int length, uint8_t reportNumber)
{
    m_replyLength = length;
    m_replyReportNumber = reportNumber;
}

void VirtualCodec::pushUnsolicitedReport(const CommandReport& report)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Always 11 bytes whatever the reply shape. It is queued behind earlier input, so the next
    // read returns it before any later reply.
    m_input.push_back(reportBytes(report));
}

void VirtualCodec::setIdentity(const QString& product, const QString& serial)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_product = product;
    m_serial = serial;
}

// Unplugged, the write fails with -1 and is not recorded.
int VirtualCodec::handleWrite(const uint8_t* data, size_t length)
{
    // The request travels and is carried out before its reply can be read.
    if (const int us = m_latencyUs.load(); us > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(us));
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_unplugged)
        return -1;
    CommandReport::Bytes bytes {};
    // A short write is zero-filled and a long one truncated to the report size, yet the full
    // length is returned as written.
    std::memcpy(bytes.data(), data, qMin(length, bytes.size()));
    const CommandReport request = CommandReport::fromBytes(bytes);
    // Worked out before appending: setSilentFrom(2) answers the first two exchanges and silences
    // the third and later ones.
    const bool silent = m_silentFrom >= 0 && m_received.size() >= m_silentFrom;
    m_received << request;
    // Reports with another report number are recorded but never answered.
    if (request.reportNumber == Protocol::kReportNumber)
        answer(request, silent);
    return int(length);
}

int VirtualCodec::handleRead(uint8_t* data, size_t length, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_unplugged)
        return -1;
    if (m_input.empty()) {
        if (m_waitOutTimeouts && timeoutMs > 0) {
            // The lock is released for the wait so a concurrent write can proceed. Input queued
            // meanwhile stays for the next read; this call still returns 0.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
            lock.lock();
        }
        // The host stops waiting; a late reply arrives right after and stays queued.
        if (m_replyLate) {
            m_input.push_back(m_lateReply);
            m_replyLate = false;
        }
        return 0;
    }
    const QByteArray reply = m_input.front();
    m_input.pop_front();
    // A reply longer than the buffer is truncated, and the count copied is returned.
    const size_t n = qMin(length, size_t(reply.size()));
    std::memcpy(data, reply.constData(), n);
    return int(n);
}

// Runs with m_mutex held by handleWrite(), so it uses the state directly. The reply echoes the
// request's command and address, and each case sets what it carries.
void VirtualCodec::answer(const CommandReport& request, bool silent)
{
    CommandReport reply;
    reply.reportNumber = m_replyReportNumber;
    reply.command = request.command;
    reply.address = request.address;
    const auto index = size_t(request.address);
    switch (Protocol::Command(request.command)) {
    case Protocol::Command::WriteWord:
        // A write past word 255 changes nothing but is still answered with the status. A fixed
        // fault keeps its value; otherwise the mask is XORed in, so writing 0x10 with mask 0x1
        // keeps 0x11.
        if (index < m_words.size()) {
            const auto fault = m_storeFaults.constFind(int(index));
            if (fault == m_storeFaults.constEnd())
                m_words[index] = request.value;
            else
                m_words[index] = fault->fixed ? fault->value : request.value ^ fault->value;
        }
        reply.value = m_status;
        break;
    case Protocol::Command::ReadWord:
        // A read past word 255 answers 0.
        reply.value = index < m_words.size() ? m_words[index] : 0;
        break;
    case Protocol::Command::SaveFlash:
        // A flash copy that could not be written is a SAVE that failed: never answer success.
        reply.value = storeFlash() ? m_status : Protocol::kStatusOk + 1;
        break;
    case Protocol::Command::ClearFlash:
        eraseFlash();
        reply.value = m_status;
        break;
    case Protocol::Command::ReadChipRegister:
        // The register's value travels in the address field, and the value field stays at its
        // default.
        reply.address = m_chipRegisters.value(request.address, 0);
        break;
    case Protocol::Command::WriteChipRegister:
        m_chipRegisters[request.address] = request.value;
        return; // the device never answers 0x88
    default:
        return; // unknown commands get no answer
    }
    // The command's effect on state has already happened.
    if (silent)
        return; // carried out, but the reply is lost
    if (m_lateReplies) {
        // There is a single slot, so a new late reply replaces one not yet delivered.
        m_lateReply = reportBytes(reply, m_replyLength);
        m_replyLate = true;
        return;
    }
    m_input.push_back(reportBytes(reply, m_replyLength));
}

QString VirtualCodec::flashFilePath() const
{
    // An empty folder gives an empty path, which turns storing, erasing and loading into no-ops.
    return m_flashFolder.isEmpty() ? QString() : QDir(m_flashFolder).filePath(QLatin1String(kFlashFileName));
}

bool VirtualCodec::flashHoldsConfiguration() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const QString path = flashFilePath();
    return !path.isEmpty() && QFile::exists(path);
}

bool VirtualCodec::storeFlash()
{
    const QString path = flashFilePath();
    if (path.isEmpty())
        return true;
    // The result of mkpath is not checked; a folder that cannot be made shows up as the write
    // failing.
    QDir().mkpath(m_flashFolder);
    // 256 words become 1024 bytes, each word little-endian at offset 4*i.
    QByteArray bytes(int(m_words.size() * 4), '\0');
    for (size_t i = 0; i < m_words.size(); ++i)
        writeLe32(reinterpret_cast<uint8_t*>(bytes.data()) + 4 * i, m_words[i]);
    QString error;
    return FileAccess::writeWholeFile(path, bytes, &error);
}

void VirtualCodec::eraseFlash()
{
    const QString path = flashFilePath();
    // A missing file counts the same as an erased one: flashHoldsConfiguration() then returns
    // false.
    if (!path.isEmpty())
        QFile::remove(path);
}

void VirtualCodec::loadFlash()
{
    const QString path = flashFilePath();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // Only exactly 1024 bytes are accepted; an unreadable file or one of any other size leaves
    // every factory word as it was.
    if (bytes.size() != int(m_words.size() * 4))
        return; // not a flash copy of ours: keep the factory configuration
    for (size_t i = 0; i < m_words.size(); ++i)
        m_words[i] = readLe32(reinterpret_cast<const uint8_t*>(bytes.constData()) + 4 * i);
}

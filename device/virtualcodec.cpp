#include "virtualcodec.h"

#include "registerimage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstring>

namespace
{

constexpr const char* kFlashFileName = "virtual-codec-flash.bin";

// Packs text into consecutive words, least significant byte first, zero-terminated
// by the zero bytes that follow.
void putText(std::array<uint32_t, 256>& words, int firstWord, int wordCount, const QByteArray& text)
{
    QByteArray bytes = text.left(wordCount * 4 - 1);
    bytes.append(QByteArray(wordCount * 4 - bytes.size(), '\0'));
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (int i = 0; i < wordCount; ++i)
        words[size_t(firstWord + i)] = readLe32(p + 4 * i);
}

} // namespace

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
        Q_UNUSED(timeoutMs); // replies are ready at once; a missing one is a time-out
        return m_codec->handleRead(data, length);
    }
    QString serialNumber(int maxChars) override
    {
        return m_codec->m_unplugged ? QString() : m_codec->m_serial.left(maxChars);
    }

private:
    VirtualCodec* m_codec;
};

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

std::array<uint32_t, 256> VirtualCodec::factoryWords()
{
    std::array<uint32_t, 256> w {};
    // Protocol word: bits 8 and 9 clear give a two-channel DAC.
    w[1] = 0x00000103;
    putText(w, 4, 4, "V1.3");
    putText(w, 8, 4, "Dec 15 2026");
    putText(w, 12, 4, "12:00:00");
    putText(w, 16, 8, "g7f3a9c2");
    // Equalizer sets: all-enable on, five peak bands at unity, Q 0.7.
    static const uint16_t frequencies[5] = { 61, 122, 184, 248, 316 };
    for (int set = 0; set < 2; ++set) {
        const int base = 24 + 12 * set;
        w[size_t(base)] = 1;
        for (int band = 0; band < 5; ++band) {
            w[size_t(base + 2 + 2 * band)] = uint32_t(frequencies[band]) << 16; // gain 0 dB
            w[size_t(base + 3 + 2 * band)] = 700; // Q x 1000, type 0 (peak)
        }
    }
    w[58] = 2; // ADC analog gain "8 dB"
    w[59] = 13; // DAC analog gain "0.0 dB"
    // USB identity: manufacturer, product, serial, VID/PID.
    putText(w, 64, 8, "velmo");
    putText(w, 72, 8, "Korvi USB Codec");
    putText(w, 80, 8, "VK2026000001");
    w[91] = uint32_t(kVendorId) | (uint32_t(kProductId) << 16);
    // Noise gate: thresholds -60/-50 dB, off; limiter -1 dB, off.
    w[113] = 0x0000CEC4;
    w[120] = 0x000000FF;
    return w;
}

std::vector<HidDeviceRecord> VirtualCodec::enumerate(uint16_t vendorId, uint16_t productId)
{
    if ((vendorId != 0 && vendorId != kVendorId) || (productId != 0 && productId != kProductId))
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

std::unique_ptr<HidHandle> VirtualCodec::open(const QByteArray& path)
{
    if (path != kPath || m_unplugged)
        return nullptr;
    return std::make_unique<Handle>(this);
}

QVector<CommandReport> VirtualCodec::receivedCommands(Protocol::Command command) const
{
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
    const CommandReport::Bytes b = report.toBytes();
    QByteArray bytes(reinterpret_cast<const char*>(b.data()), int(b.size()));
    return length <= bytes.size() ? bytes.left(qMax(0, length)) : bytes.leftJustified(length, '\0');
}
} // namespace

void VirtualCodec::setReplyShape(int length, uint8_t reportNumber)
{
    m_replyLength = length;
    m_replyReportNumber = reportNumber;
}

void VirtualCodec::pushUnsolicitedReport(const CommandReport& report)
{
    m_input.push_back(reportBytes(report));
}

void VirtualCodec::setIdentity(const QString& product, const QString& serial)
{
    m_product = product;
    m_serial = serial;
}

int VirtualCodec::handleWrite(const uint8_t* data, size_t length)
{
    if (m_unplugged)
        return -1;
    CommandReport::Bytes bytes {};
    std::memcpy(bytes.data(), data, qMin(length, bytes.size()));
    const CommandReport request = CommandReport::fromBytes(bytes);
    const bool silent = m_silentFrom >= 0 && m_received.size() >= m_silentFrom;
    m_received << request;
    if (request.reportNumber == Protocol::kReportNumber)
        answer(request, silent);
    return int(length);
}

int VirtualCodec::handleRead(uint8_t* data, size_t length)
{
    if (m_unplugged)
        return -1;
    if (m_input.empty()) {
        // The host stops waiting; a late reply arrives right after and stays queued.
        if (m_replyLate) {
            m_input.push_back(m_lateReply);
            m_replyLate = false;
        }
        return 0;
    }
    const QByteArray reply = m_input.front();
    m_input.pop_front();
    const size_t n = qMin(length, size_t(reply.size()));
    std::memcpy(data, reply.constData(), n);
    return int(n);
}

void VirtualCodec::answer(const CommandReport& request, bool silent)
{
    CommandReport reply;
    reply.reportNumber = m_replyReportNumber;
    reply.command = request.command;
    reply.address = request.address;
    const auto index = size_t(request.address);
    switch (Protocol::Command(request.command)) {
    case Protocol::Command::WriteWord:
        if (index < m_words.size())
            m_words[index] = request.value;
        reply.value = m_status;
        break;
    case Protocol::Command::ReadWord:
        reply.value = index < m_words.size() ? m_words[index] : 0;
        break;
    case Protocol::Command::SaveFlash:
        storeFlash();
        reply.value = m_status;
        break;
    case Protocol::Command::ClearFlash:
        eraseFlash();
        reply.value = m_status;
        break;
    case Protocol::Command::ReadChipRegister:
        reply.address = chipRegister(request.address);
        break;
    case Protocol::Command::WriteChipRegister:
        m_chipRegisters[request.address] = request.value;
        return; // the device never answers 0x88
    default:
        return; // unknown commands get no answer
    }
    if (silent)
        return; // carried out, but the reply is lost
    if (m_lateReplies) {
        m_lateReply = reportBytes(reply, m_replyLength);
        m_replyLate = true;
        return;
    }
    m_input.push_back(reportBytes(reply, m_replyLength));
}

QString VirtualCodec::flashFilePath() const
{
    return m_flashFolder.isEmpty() ? QString() : QDir(m_flashFolder).filePath(QLatin1String(kFlashFileName));
}

bool VirtualCodec::flashHoldsConfiguration() const
{
    const QString path = flashFilePath();
    return !path.isEmpty() && QFile::exists(path);
}

void VirtualCodec::storeFlash()
{
    const QString path = flashFilePath();
    if (path.isEmpty())
        return;
    QDir().mkpath(m_flashFolder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QByteArray bytes(int(m_words.size() * 4), '\0');
    for (size_t i = 0; i < m_words.size(); ++i)
        writeLe32(reinterpret_cast<uint8_t*>(bytes.data()) + 4 * i, m_words[i]);
    file.write(bytes);
    file.commit();
}

void VirtualCodec::eraseFlash()
{
    const QString path = flashFilePath();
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
    if (bytes.size() != int(m_words.size() * 4))
        return; // not a flash copy of ours: keep the factory configuration
    for (size_t i = 0; i < m_words.size(); ++i)
        m_words[i] = readLe32(reinterpret_cast<const uint8_t*>(bytes.constData()) + 4 * i);
}

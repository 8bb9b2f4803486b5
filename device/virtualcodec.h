// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/commandreport.h"
#include "device/hidbackend.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

// A software stand-in for the codec: answers the command protocol exactly as the device
// must (status 0x4F, the word for "R", the register in bytes 1..4 for 0x08, nothing for
// 0x88) and keeps 256 words, chip registers, identification texts, a USB identity and a
// flash copy that "S" stores and "C" erases. It can inject faults for tests.
//
// It is both the backend (one listed device) and, through the handles it opens, the device.
// The host talks to it from the session's I/O thread while a test inspects it from its own:
// the device state is guarded by a mutex. Read received() only while the link is idle.
class VirtualCodec : public HidBackend
{
public:
    static constexpr const char* kPath = "virtual:velmo-korvi-0";
    static constexpr const char* kProduct = "velmo Korvi virtual codec";
    static constexpr const char* kSerial = "VK2026000001";
    static constexpr uint16_t kVendorId = 0x1209;
    static constexpr uint16_t kProductId = 0x4B56;

    // `flashFolder` keeps the flash copy across runs; empty means no persistence.
    explicit VirtualCodec(const QString& flashFolder = QString());
    ~VirtualCodec() override;

    // The user's data folder, where the program keeps the virtual flash.
    static QString defaultFlashFolder();
    // The configuration the codec starts with when its flash is empty.
    static std::array<uint32_t, 256> factoryWords();

    // HidBackend
    std::vector<HidDeviceRecord> enumerate(uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<HidHandle> open(const QByteArray& path) override;
    OpenFailure lastOpenFailure() const override { return m_lastOpenFailure; }

    // Device state.
    uint32_t word(int index) const;
    void setWord(int index, uint32_t value);
    uint32_t chipRegister(uint32_t address) const;
    void setChipRegister(uint32_t address, uint32_t value);
    bool flashHoldsConfiguration() const;
    QString flashFilePath() const;

    // Everything the host sent, in order (also reports that were answered with a fault).
    const QVector<CommandReport>& received() const { return m_received; }
    QVector<CommandReport> receivedCommands(Protocol::Command command) const;
    void clearReceived();
    int exchangeCount() const;

    // USB timing: every request takes this long before the device has carried it out and
    // its reply is ready (1 ms by default, one full-speed interrupt frame each way).
    static constexpr int kDefaultLatencyUs = 1000;
    void setLatencyUs(int microseconds) { m_latencyUs = microseconds; }
    int latencyUs() const { return m_latencyUs; }
    // When on, a read that finds no reply waits out the host's whole time-out, as a stuck
    // device makes it do; off (the default) it returns at once.
    void setWaitOutTimeouts(bool on) { m_waitOutTimeouts = on; }

    // Fault injection.
    // No reply to the exchange with this 0-based number (counted over received()) or later,
    // though the command is still carried out; -1 switches it off.
    void setSilentFrom(int exchange);
    // Answer "W", "S" and "C" with this status instead of 0x4F.
    void setStatus(uint32_t status);
    // Each reply arrives just after the host stopped waiting: the read times out and the
    // reply then sits in the input queue.
    void setLateReplies(bool on);
    // Replies cut to `length` bytes (1..11) or padded with zero bytes to it (12..64), and
    // carrying `reportNumber` in byte 0, the way a confused device or a foreign report would
    // look; (11, 0x4B) is a proper reply.
    void setReplyShape(int length, uint8_t reportNumber);
    // An input report nobody asked for, waiting before the next request.
    void pushUnsolicitedReport(const CommandReport& report);
    // Unplugged: every write and read fails; the handle stays as it is.
    void setUnplugged(bool on);
    bool unplugged() const;
    // open() refuses the device with this reason (kind None: opens again).
    void setOpenFailure(const OpenFailure& failure)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_openFailure = failure;
    }
    // "W" to word `index` is answered with success, but the word kept is the written value
    // XOR `xorMask` (a stuck or flipped bit) ...
    void setStoredDifferently(int index, uint32_t xorMask)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_storeFaults[index] = { false, xorMask };
    }
    // ... or always `value`, whatever was written (a read-only word).
    void setStoredAs(int index, uint32_t value)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_storeFaults[index] = { true, value };
    }
    void clearStoreFaults()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_storeFaults.clear();
    }
    // Serial number and product string that enumerate() reports.
    void setIdentity(const QString& product, const QString& serial);

private:
    class Handle;
    friend class Handle;

    int handleWrite(const uint8_t* data, size_t length);
    int handleRead(uint8_t* data, size_t length, int timeoutMs);
    QString handleSerial(int maxChars) const;
    void answer(const CommandReport& request, bool silent);
    bool storeFlash(); // false when the flash copy could not be written
    void eraseFlash();
    void loadFlash();

    mutable std::mutex m_mutex;
    std::atomic<int> m_latencyUs { kDefaultLatencyUs };
    std::atomic<bool> m_waitOutTimeouts { false };
    QString m_flashFolder;
    std::array<uint32_t, 256> m_words {};
    QMap<uint32_t, uint32_t> m_chipRegisters;
    QVector<CommandReport> m_received;
    std::deque<QByteArray> m_input; // input reports, each up to 64 bytes
    QString m_product;
    QString m_serial;
    int m_silentFrom = -1;
    uint32_t m_status = Protocol::kStatusOk;
    bool m_lateReplies = false;
    bool m_unplugged = false;
    bool m_replyLate = false; // a late reply is on its way
    QByteArray m_lateReply;
    OpenFailure m_openFailure;
    OpenFailure m_lastOpenFailure;
    struct StoreFault {
        bool fixed; // true: keep `value`; false: keep the written word XOR `value`
        uint32_t value;
    };
    QMap<int, StoreFault> m_storeFaults;
    int m_replyLength = Protocol::kReportSize;
    uint8_t m_replyReportNumber = Protocol::kReportNumber;
};

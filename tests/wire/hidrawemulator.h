// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/commandreport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;

// What the emulated sysfs says about one USB HID device.
struct EmulatedHidIdentity {
    QString node; // device node name below /dev, e.g. "hidraw0"
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    QString serial; // HID_UNIQ and the USB device's serial attribute
    QString manufacturer; // empty: the USB device has no such attribute
    QString product; // empty: the USB device has no such attribute
    QString hidName; // HID_NAME of the hid device
};

// USB HID devices with hidraw nodes inside a umockdev testbed, as libhidapi-hidraw sees
// them through udev and /dev. The program under test must run under umockdev-wrapper.
//
// The first device added is played: its node is the slave side of a pty, and a thread
// reads the host's output reports from the master side and answers them. A pty keeps no
// report boundaries, so the player takes every 11 bytes as one request and answers with
// at most one queued reply per request; the host reads one 11-byte report at a time, so
// each reply arrives whole.
class HidrawEmulator
{
public:
    using Bytes = CommandReport::Bytes;

    HidrawEmulator();
    ~HidrawEmulator();
    HidrawEmulator(const HidrawEmulator&) = delete;
    HidrawEmulator& operator=(const HidrawEmulator&) = delete;

    // Whether umockdev's preload library redirects /sys and /dev in this process.
    static bool preloadActive();

    // Adds the device and returns its node path ("/dev/hidraw0"); empty on failure,
    // with the reason in lastError().
    QString addDevice(const EmulatedHidIdentity& identity);
    QString lastError() const { return m_lastError; }

    // Everything the host wrote to the played device since the last clear.
    QByteArray receivedBytes() const;
    // The same, cut into 11-byte requests.
    std::vector<Bytes> requests() const;
    bool waitForRequests(size_t count, int timeoutMs) const;

    // The reply to the next request that has none yet; requests beyond the queued
    // replies go unanswered, as a silent device would.
    void queueReply(const Bytes& reply);
    // Sends an input report nobody asked for and waits until the host can read it.
    bool sendUnsolicited(const Bytes& report);

    // Drops queued replies, what was received and any bytes still in transit, and
    // plugs the device back in. False if a report still waits for the host.
    bool reset();

    // How the node treats the host's write(): passed on to the pty, or answered here.
    enum class WriteMode {
        Normal,
        // The write reports more bytes than it was given, as the HID layer of some
        // platforms does for a padded output report; the bytes still reach the device.
        Padded,
        // The device is gone: writes and reads fail with ENODEV.
        Unplugged,
    };
    void setWriteMode(WriteMode mode);
    // The device vanishes right after it receives the next request, before it answers.
    void unplugOnNextRequest();
    static constexpr int kPaddedWriteResult = 65;

private:
    void playerLoop();
    // Takes bytes from the host; answers every complete request. Caller holds m_mutex.
    void takeFromHost(const uint8_t* data, size_t length);
    bool writeToHost(const uint8_t* data, size_t length);
    bool linkNodeToPty(const QString& syspath, int masterFd);
    size_t bytesWaitingForHost() const;

    static int onIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    static int onRead(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    static int onWrite(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);

    UMockdevTestbed* m_testbed = nullptr;
    UMockdevIoctlBase* m_ioctl = nullptr;
    QStringList m_nodes;
    QString m_lastError;
    int m_usbCount = 0;

    // The played device: the pty master, a slave descriptor of our own that keeps the
    // pty alive while the host has the node closed and lets us see what waits for the
    // host, and a pipe that wakes the player to stop.
    int m_masterFd = -1;
    int m_probeFd = -1;
    int m_stopPipe[2] = { -1, -1 };
    std::thread m_player;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QByteArray m_received;
    QByteArray m_pending; // bytes of a request not yet complete
    std::deque<Bytes> m_replies;
    std::atomic<WriteMode> m_writeMode { WriteMode::Normal };
    std::atomic<bool> m_unplugOnRequest { false };
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/wire/hidrawemulator.h"

#include <umockdev.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace
{

// One vendor-defined collection with report number 0x4B: ten data bytes out, ten in.
const uint8_t kReportDescriptor[] = {
    0x06, 0x00, 0xFF, // usage page 0xFF00 (vendor)
    0x09, 0x01, // usage 1
    0xA1, 0x01, // collection (application)
    0x85, 0x4B, //   report id 0x4B
    0x15, 0x00, //   logical minimum 0
    0x26, 0xFF, 0x00, //   logical maximum 255
    0x75, 0x08, //   report size 8 bits
    0x95, 0x0A, //   report count 10
    0x09, 0x01, //   usage 1
    0x91, 0x02, //   output (data, variable, absolute)
    0x09, 0x01, //   usage 1
    0x81, 0x02, //   input (data, variable, absolute)
    0xC0, // end collection
};

constexpr size_t kRequestSize = Protocol::kReportSize;

QString hex4(uint16_t v)
{
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
}

QString descriptorHex()
{
    QString s;
    for (uint8_t b : kReportDescriptor)
        s += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

QString takeError(GError* error)
{
    const QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
    g_clear_error(&error);
    return text;
}

} // namespace

HidrawEmulator::HidrawEmulator()
    : m_testbed(umockdev_testbed_new())
    , m_ioctl(umockdev_ioctl_base_new())
{
    g_signal_connect(m_ioctl, "handle-ioctl", G_CALLBACK(&HidrawEmulator::onIoctl), this);
    g_signal_connect(m_ioctl, "handle-read", G_CALLBACK(&HidrawEmulator::onRead), this);
    g_signal_connect(m_ioctl, "handle-write", G_CALLBACK(&HidrawEmulator::onWrite), this);
}

HidrawEmulator::~HidrawEmulator()
{
    if (m_player.joinable()) {
        const char stop = 1;
        if (write(m_stopPipe[1], &stop, 1) != 1)
            std::abort(); // the player would never stop
        m_player.join();
    }
    for (int fd : { m_probeFd, m_stopPipe[0], m_stopPipe[1] }) {
        if (fd >= 0)
            close(fd);
    }
    for (const QString& node : qAsConst(m_nodes))
        umockdev_testbed_detach_ioctl(m_testbed, node.toUtf8().constData(), nullptr);
    g_object_unref(m_ioctl);
    g_object_unref(m_testbed);
}

bool HidrawEmulator::preloadActive()
{
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "umockdev-preload");
}

QString HidrawEmulator::addDevice(const EmulatedHidIdentity& id)
{
    // A USB device, its interface, the hid device on it and the hidraw node, listed child
    // first as umockdev's record format wants them. No "N:" contents: the node is a pty.
    ++m_usbCount;
    const QString usb = QStringLiteral("/devices/usb%1/%1-1").arg(m_usbCount);
    const QString intf = usb + QStringLiteral("/%1-1:1.0").arg(m_usbCount);
    const QString hid = intf
        + QStringLiteral("/0003:%1:%2.%3").arg(hex4(id.vendorId), hex4(id.productId), hex4(uint16_t(m_usbCount)));
    const QString raw = hid + QStringLiteral("/hidraw/") + id.node;

    QString record;
    record += QStringLiteral("P: %1\nN: %2\nE: SUBSYSTEM=hidraw\nE: DEVNAME=/dev/%2\n\n").arg(raw, id.node);
    record += QStringLiteral("P: %1\nE: SUBSYSTEM=hid\nE: HID_ID=0003:0000%2:0000%3\nE: HID_NAME=%4\n"
                             "E: HID_UNIQ=%5\nH: report_descriptor=%6\n\n")
                  .arg(hid, hex4(id.vendorId), hex4(id.productId), id.hidName, id.serial, descriptorHex());
    record += QStringLiteral("P: %1\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nA: bInterfaceNumber=00\n"
                             "A: bInterfaceClass=03\n\n")
                  .arg(intf);
    record += QStringLiteral("P: %1\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nA: idVendor=%2\nA: idProduct=%3\n"
                             "A: bcdDevice=0100\nA: serial=%4\n")
                  .arg(usb, hex4(id.vendorId).toLower(), hex4(id.productId).toLower(), id.serial);
    if (!id.manufacturer.isEmpty())
        record += QStringLiteral("A: manufacturer=%1\n").arg(id.manufacturer);
    if (!id.product.isEmpty())
        record += QStringLiteral("A: product=%1\n").arg(id.product);

    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(m_testbed, record.toUtf8().constData(), &error)) {
        m_lastError = QStringLiteral("add_from_string: ") + takeError(error);
        return {};
    }
    const QString syspath = QStringLiteral("/sys") + raw;
    const QString devnode = QStringLiteral("/dev/") + id.node;
    const QByteArray devnode8 = devnode.toUtf8();
    // The real node is a child of the hid device: hidapi reads <hidraw>/device/uevent
    // and <hidraw>/device/report_descriptor.
    umockdev_testbed_set_attribute_link(m_testbed, syspath.toUtf8().constData(), "device", "../..");
    if (!umockdev_testbed_attach_ioctl(m_testbed, devnode8.constData(), m_ioctl, &error)) {
        m_lastError = QStringLiteral("attach_ioctl: ") + takeError(error);
        return {};
    }
    m_nodes << devnode;

    const int master = umockdev_testbed_get_dev_fd(m_testbed, devnode8.constData());
    if (master < 0) {
        m_lastError = QStringLiteral("no pty behind ") + devnode;
        return {};
    }
    if (!linkNodeToPty(syspath, master))
        return {};

    if (m_masterFd >= 0)
        return devnode;

    // The first device is played. Raw mode: every byte passes unchanged and nothing echoes.
    termios tio {};
    if (tcgetattr(master, &tio) != 0) {
        m_lastError = QStringLiteral("tcgetattr: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    cfmakeraw(&tio);
    if (tcsetattr(master, TCSANOW, &tio) != 0) {
        m_lastError = QStringLiteral("tcsetattr: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    char slave[128] = {};
    if (ptsname_r(master, slave, sizeof slave) != 0
        || (m_probeFd = open(slave, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)) < 0) {
        m_lastError = QStringLiteral("cannot open the pty slave: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    if (pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        m_lastError = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    m_masterFd = master;
    m_player = std::thread(&HidrawEmulator::playerLoop, this);
    return devnode;
}

// hidapi finds the sysfs entry of an open node from fstat()'s device number, which for
// the emulated node is the pty's. Point that number's /sys/dev/char entry at the hidraw
// device and give the device the same number, as the kernel would.
bool HidrawEmulator::linkNodeToPty(const QString& syspath, int masterFd)
{
    char slave[128] = {};
    struct stat st {
    };
    if (ptsname_r(masterFd, slave, sizeof slave) != 0 || stat(slave, &st) != 0) {
        m_lastError = QStringLiteral("cannot find the pty slave: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const unsigned maj = major(st.st_rdev);
    const unsigned min = minor(st.st_rdev);
    const QByteArray sys8 = syspath.toUtf8();
    const QByteArray number = QStringLiteral("%1:%2").arg(maj).arg(min).toUtf8();
    umockdev_testbed_set_attribute(m_testbed, sys8.constData(), "dev", number.constData());
    umockdev_testbed_set_property_int(m_testbed, sys8.constData(), "MAJOR", int(maj));
    umockdev_testbed_set_property_int(m_testbed, sys8.constData(), "MINOR", int(min));

    gchar* sysDir = umockdev_testbed_get_sys_dir(m_testbed);
    const QString charDir = QString::fromUtf8(sysDir) + QStringLiteral("/dev/char");
    g_free(sysDir);
    g_mkdir_with_parents(charDir.toUtf8().constData(), 0755);
    const QByteArray link = (charDir + QLatin1Char('/') + QString::fromUtf8(number)).toUtf8();
    // syspath is "/sys/devices/...": from sys/dev/char that is "../../devices/...".
    const QByteArray target = (QStringLiteral("../..") + syspath.mid(4)).toUtf8();
    unlink(link.constData());
    if (symlink(target.constData(), link.constData()) != 0) {
        m_lastError = QStringLiteral("symlink: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

void HidrawEmulator::playerLoop()
{
    for (;;) {
        pollfd fds[2] = { { m_masterFd, POLLIN, 0 }, { m_stopPipe[0], POLLIN, 0 } };
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        if (fds[0].revents & POLLIN) {
            uint8_t buffer[256];
            const ssize_t n = read(m_masterFd, buffer, sizeof buffer);
            if (n > 0) {
                std::lock_guard<std::mutex> lock(m_mutex);
                takeFromHost(buffer, size_t(n));
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Our own slave descriptor keeps the pty open, so this is not expected; do
            // not spin if it happens anyway.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void HidrawEmulator::takeFromHost(const uint8_t* data, size_t length)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(length));
    m_received += bytes;
    m_pending += bytes;
    while (size_t(m_pending.size()) >= kRequestSize) {
        m_pending.remove(0, int(kRequestSize));
        if (m_unplugOnRequest.exchange(false)) {
            // Gone before answering: wake the host's wait so that its read meets the
            // vanished device rather than a time-out.
            m_writeMode = WriteMode::Unplugged;
            const uint8_t wake = 0;
            writeToHost(&wake, 1);
        } else if (!m_replies.empty()) {
            const Bytes reply = m_replies.front();
            m_replies.pop_front();
            writeToHost(reply.data(), reply.size());
        }
    }
    m_changed.notify_all();
}

bool HidrawEmulator::writeToHost(const uint8_t* data, size_t length)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t n = write(m_masterFd, data + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

size_t HidrawEmulator::bytesWaitingForHost() const
{
    // Straight to the kernel: umockdev's preload library answers ioctl() on pty
    // descriptors itself, with ENOTTY.
    int n = 0;
    if (syscall(SYS_ioctl, m_probeFd, FIONREAD, &n) != 0)
        return 0;
    return size_t(n);
}

QByteArray HidrawEmulator::receivedBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::vector<HidrawEmulator::Bytes> HidrawEmulator::requests() const
{
    const QByteArray bytes = receivedBytes();
    std::vector<Bytes> out;
    for (int at = 0; at + int(kRequestSize) <= bytes.size(); at += int(kRequestSize)) {
        Bytes b {};
        std::memcpy(b.data(), bytes.constData() + at, kRequestSize);
        out.push_back(b);
    }
    return out;
}

bool HidrawEmulator::waitForRequests(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(
        lock, std::chrono::milliseconds(timeoutMs), [&] { return size_t(m_received.size()) >= count * kRequestSize; });
}

void HidrawEmulator::queueReply(const Bytes& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies.push_back(reply);
}

bool HidrawEmulator::sendUnsolicited(const Bytes& report)
{
    size_t before = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        before = bytesWaitingForHost();
        if (!writeToHost(report.data(), report.size()))
            return false;
    }
    // The pty hands the bytes to the slave side a moment later; the host must find the
    // report already waiting when it makes its next request.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (bytesWaitingForHost() < before + report.size()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool HidrawEmulator::reset()
{
    m_writeMode = WriteMode::Normal;
    m_unplugOnRequest = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_masterFd < 0)
        return false;
    tcflush(m_probeFd, TCIOFLUSH);
    tcflush(m_masterFd, TCIOFLUSH);
    m_replies.clear();
    m_received.clear();
    m_pending.clear();
    return bytesWaitingForHost() == 0;
}

void HidrawEmulator::setWriteMode(WriteMode mode)
{
    m_writeMode = mode;
}

void HidrawEmulator::unplugOnNextRequest()
{
    m_unplugOnRequest = true;
}

// hidapi asks for the report descriptor's size when it opens the node, and for the
// descriptor itself when it is asked for it.
int HidrawEmulator::onIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void*)
{
    const gulong request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    if (request == HIDIOCGRDESCSIZE) {
        UMockdevIoctlData* data = umockdev_ioctl_data_resolve(arg, 0, sizeof(int), nullptr);
        if (!data)
            return FALSE;
        const int size = int(sizeof kReportDescriptor);
        std::memcpy(data->data, &size, sizeof size);
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    }
    if (request == HIDIOCGRDESC) {
        UMockdevIoctlData* data = umockdev_ioctl_data_resolve(arg, 0, sizeof(hidraw_report_descriptor), nullptr);
        if (!data)
            return FALSE;
        auto* descriptor = reinterpret_cast<hidraw_report_descriptor*>(data->data);
        descriptor->size = sizeof kReportDescriptor;
        std::memcpy(descriptor->value, kReportDescriptor, sizeof kReportDescriptor);
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    }
    return FALSE;
}

int HidrawEmulator::onRead(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self)
{
    auto* emulator = static_cast<HidrawEmulator*>(self);
    if (emulator->m_writeMode != WriteMode::Unplugged)
        return FALSE; // the pty answers
    umockdev_ioctl_client_complete(client, -1, ENODEV);
    return TRUE;
}

int HidrawEmulator::onWrite(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self)
{
    auto* emulator = static_cast<HidrawEmulator*>(self);
    switch (emulator->m_writeMode.load()) {
    case WriteMode::Normal:
        return FALSE; // the pty takes the bytes
    case WriteMode::Unplugged:
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return TRUE;
    case WriteMode::Padded: {
        UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
        {
            std::lock_guard<std::mutex> lock(emulator->m_mutex);
            emulator->takeFromHost(arg->data, size_t(arg->data_len));
        }
        umockdev_ioctl_client_complete(client, kPaddedWriteResult, 0);
        return TRUE;
    }
    }
    return FALSE;
}

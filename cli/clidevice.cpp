// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/clidevice.h"

#include "device/devicelink.h"
#include "device/hidapibackend.h"
#include "device/virtualcodec.h"

#include <vector>

// The hidapi backend is always created. The software codec is created only when virtualDevice is
// set. Both go to the link in that order, which is how list() shows the software codec after the
// real devices.
CliDevice::CliDevice(const Options& options)
    : m_hidapi(std::make_unique<HidapiBackend>())
    , m_path(options.path)
{
    // The link gets raw pointers, so this object keeps owning the backends. m_link is declared
    // after m_hidapi and m_virtual, so it is destroyed before them.
    std::vector<HidBackend*> backends { m_hidapi.get() };
    if (options.virtualDevice) {
        // An empty virtualFlashFolder falls back to VirtualCodec::defaultFlashFolder().
        // CliDeviceCommand::deviceOptions leaves it empty when neither --virtual-flash nor the
        // environment variable gives a folder.
        m_virtual = std::make_unique<VirtualCodec>(
            options.virtualFlashFolder.isEmpty() ? VirtualCodec::defaultFlashFolder() : options.virtualFlashFolder);
        backends.push_back(m_virtual.get());
    }
    m_link = std::make_unique<DeviceLink>(backends);
    m_link->init();
}

CliDevice::~CliDevice() = default;

QStringList CliDevice::list() const
{
    return m_link->enumerate(0);
}

// With a path given, the listed entry whose path part equals it is chosen; if several match, the
// last one wins. Without a path, exactly one listed device is required: none and several are
// errors, the latter naming every entry. Product and serial are stored only after the link has
// opened.
bool CliDevice::open(QString* error)
{
    const QStringList entries = list();
    QString chosen;
    if (!m_path.isEmpty()) {
        for (const QString& e : entries) {
            // section('|', 1) keeps everything after the first '|', so "Codec|dev3" yields "dev3".
            if (e.section(QLatin1Char('|'), 1) == m_path)
                chosen = e;
        }
        if (chosen.isEmpty()) {
            *error = QStringLiteral("device %1 is not listed (see \"korvi-cli devices\")").arg(m_path);
            return false;
        }
    } else if (entries.isEmpty()) {
        *error = QStringLiteral("no device found (is it plugged in? --virtual-device lists the software codec)");
        return false;
    } else if (entries.size() > 1) {
        *error = QStringLiteral("%1 devices found; choose one with --device PATH:\n  %2")
                     .arg(entries.size())
                     .arg(entries.join(QStringLiteral("\n  ")));
        return false;
    } else {
        chosen = entries.front();
    }
    const QString path = chosen.section(QLatin1Char('|'), 1);
    OpenFailure failure;
    if (!m_link->open(path, &failure)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, OpenFailureText::explain(failure));
        return false;
    }
    m_product = chosen.section(QLatin1Char('|'), 0, 0);
    m_serial = m_link->serialNumber();
    return true;
}

// Reads into a local array and copies it out only after every read succeeded, so a failure partway
// leaves *words unchanged.
bool CliDevice::readAll(RegisterWords* words, QString* error)
{
    RegisterWords read {};
    for (uint32_t i = 0; i < read.size(); ++i) {
        if (!m_link->readWord(i, &read[i])) {
            *error = QStringLiteral("reading word %1 from the device failed: %2").arg(i).arg(m_link->lastError());
            return false;
        }
    }
    *words = read;
    return true;
}

// Words equal in both arrays are skipped, so applying what the device already holds writes
// nothing. *written counts the writes made, also when a later one fails, so the error tells how
// far it got.
bool CliDevice::writeChanged(const RegisterWords& current, const RegisterWords& wanted, int* written, QString* error)
{
    *written = 0;
    for (uint32_t i = 0; i < wanted.size(); ++i) {
        if (current[i] == wanted[i])
            continue;
        if (!m_link->writeWord(i, wanted[i])) {
            *error = QStringLiteral("writing word %1 to the device failed after %2 words were written: %3")
                         .arg(i)
                         .arg(*written)
                         .arg(m_link->lastError());
            return false;
        }
        ++*written;
    }
    return true;
}

bool CliDevice::save(QString* error)
{
    if (!m_link->saveToFlash()) {
        *error = QStringLiteral("the device did not confirm SAVE: %1").arg(m_link->lastError());
        return false;
    }
    return true;
}

// --virtual-flash wins over KORVI_VIRTUAL_FLASH_DIR. An unset --device gives an empty path, which
// makes open() require a single listed device.
CliDevice::Options CliDeviceCommand::deviceOptions() const
{
    CliDevice::Options o;
    o.virtualDevice = parser.isSet(virtualDevice);
    o.path = parser.value(device);
    o.virtualFlashFolder
        = parser.isSet(virtualFlash) ? parser.value(virtualFlash) : qEnvironmentVariable("KORVI_VIRTUAL_FLASH_DIR");
    return o;
}

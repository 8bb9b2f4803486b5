#include "clidevice.h"

#include "devicelink.h"
#include "hidapibackend.h"
#include "virtualcodec.h"

#include <vector>

CliDevice::CliDevice(const Options& options)
    : m_hidapi(std::make_unique<HidapiBackend>())
    , m_path(options.path)
{
    std::vector<HidBackend*> backends { m_hidapi.get() };
    if (options.virtualDevice) {
        m_virtual = std::make_unique<VirtualCodec>(
            options.virtualFlashFolder.isEmpty() ? VirtualCodec::defaultFlashFolder() : options.virtualFlashFolder);
        backends.push_back(m_virtual.get());
    }
    setDeviceBackends(backends);
    initDeviceLibrary();
}

CliDevice::~CliDevice()
{
    closeDevice();
    setDeviceBackends({});
}

QStringList CliDevice::list() const
{
    return enumerateDevices(0);
}

bool CliDevice::open(QString* error)
{
    const QStringList entries = list();
    QString chosen;
    if (!m_path.isEmpty()) {
        for (const QString& e : entries) {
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
    if (!openDevice(path)) {
        *error = QStringLiteral("cannot open %1 (permissions? see the udev rule in the README)").arg(path);
        return false;
    }
    m_product = chosen.section(QLatin1Char('|'), 0, 0);
    m_serial = deviceSerialNumber();
    return true;
}

bool CliDevice::readAll(RegisterWords* words, QString* error)
{
    RegisterWords read {};
    for (uint32_t i = 0; i < read.size(); ++i) {
        if (!readWord(i, &read[i])) {
            *error = QStringLiteral("reading word %1 from the device failed").arg(i);
            return false;
        }
    }
    *words = read;
    return true;
}

bool CliDevice::writeChanged(const RegisterWords& current, const RegisterWords& wanted, int* written, QString* error)
{
    *written = 0;
    for (uint32_t i = 0; i < wanted.size(); ++i) {
        if (current[i] == wanted[i])
            continue;
        if (!writeWord(i, wanted[i])) {
            *error = QStringLiteral("writing word %1 to the device failed after %2 words were written")
                         .arg(i)
                         .arg(*written);
            return false;
        }
        ++*written;
    }
    return true;
}

bool CliDevice::save(QString* error)
{
    if (!saveToFlash()) {
        *error = QStringLiteral("the device did not confirm SAVE");
        return false;
    }
    return true;
}

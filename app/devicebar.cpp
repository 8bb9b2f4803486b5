// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/devicebar.h"

#include "app/settings.h"
#include "app/transferstatus.h"
#include "app/unsavededitsguard.h"
#include "common/prompts.h"
#include "device/codecsession.h"
#include "device/hotplugmonitor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QStatusBar>

namespace
{
// The device bar's texts are the window's: they keep the translation context of its form.
struct WindowText {
    Q_DECLARE_TR_FUNCTIONS(XN7720)
};

// The button's two texts, as the form's own text is translated.
QString openText()
{
    // openOrClose compares the button's text with this, so the text doubles as the open/closed
    // state.
    return WindowText::tr("OPEN");
}
QString closeText()
{
    return WindowText::tr("CLOSE");
}
} // namespace

DeviceBar::DeviceBar(
    CodecSession& session, QWidget* window, const Controls& controls, UnsavedEditsGuard& guard, TransferStatus& status)
    : QObject(window)
    , m_session(session)
    , m_window(window)
    , m_controls(controls)
    , m_guard(guard)
    , m_status(status)
{
    // The monitor is a child of the window. Its object name lets code elsewhere find it.
    m_hotplug = new HotplugMonitor(window);
    m_hotplug->setObjectName(QStringLiteral("hotplugMonitor"));
    connect(m_hotplug, &HotplugMonitor::devicesChanged, this, &DeviceBar::onDevicesChanged);
    connect(m_controls.refresh, &QPushButton::clicked, this, &DeviceBar::listDevices);
    connect(m_controls.open, &QPushButton::clicked, this, &DeviceBar::openOrClose);
    connect(&m_session, &CodecSession::opened, this, &DeviceBar::onOpened);
    // When the guard allows a close later, through closeNow, the device is closed here.
    connect(&m_guard, &UnsavedEditsGuard::closeNow, this, &DeviceBar::closeDevice);
}

void DeviceBar::retranslate()
{
    // The text is chosen from the session's state, not from the old text, so a language change
    // keeps the button's meaning.
    m_controls.open->setText(m_session.isOpen() ? closeText() : openText());
}

void DeviceBar::stop()
{
    m_hotplug->stop();
}

void DeviceBar::listDevices()
{
    m_controls.list->clear();
    // Only the low 16 bits of the setting are a vendor id; 0 lists every vendor.
    const auto vendorId = static_cast<uint16_t>(readIntSetting(SettingsKeys::kCustomVid));
    const QString filterText = readStringSetting(SettingsKeys::kCustomVid);
    // If the raw text cannot be read as a vendor id, the message says so and names the vendor id
    // actually used.
    if (!vendorFilterUnderstood(filterText))
        m_controls.statusBar->showMessage(
            WindowText::tr("设置中的 CustomVID \"%1\" 无法识别，按厂商 %2 列出设备（0 为所有厂商）")
                .arg(filterText)
                .arg(vendorId));
    for (const QString& entry : m_session.enumerateDevices(vendorId)) {
        // Each entry is "name|path". The name is shown in the list and the path is kept as item
        // data. An entry without '|' gives index -1, so both left(-1) and mid(0) return the whole
        // entry.
        const int bar = entry.indexOf(QLatin1Char('|'));
        m_controls.list->addItem(entry.left(bar), entry.mid(bar + 1));
    }
}

void DeviceBar::startHotplugMonitor(bool preferAnnouncements)
{
    // The vendor filter is read once, when the monitor starts; a later change to the setting takes
    // effect only on the next start.
    const auto vendorId = static_cast<uint16_t>(readIntSetting(SettingsKeys::kCustomVid));
    CodecSession* session = &m_session;
    // Runs on the monitor's polling thread; the session's listing takes its backend lock.
    m_hotplug->start(
        [session, vendorId] {
            // The polling thread gets the listing as UTF-8 bytes, one entry per device.
            QVector<QByteArray> entries;
            for (const QString& entry : session->enumerateDevices(vendorId))
                entries << entry.toUtf8();
            return entries;
        },
        preferAnnouncements);
}

void DeviceBar::onDevicesChanged()
{
    // The selection is remembered by its path, because listDevices clears and refills the list.
    const QString selected = m_controls.list->currentData(Qt::UserRole).toString();
    listDevices();
    const int lostIndex = m_lostPath.isEmpty() ? -1 : m_controls.list->findData(m_lostPath);
    const int selectedIndex = m_controls.list->findData(selected);
    // The device that was unplugged comes first, so that one click on OPEN takes it back.
    if (lostIndex >= 0 && !m_session.isOpen())
        m_controls.list->setCurrentIndex(lostIndex);
    else if (selectedIndex >= 0)
        m_controls.list->setCurrentIndex(selectedIndex);

    // An open device whose path is no longer listed has been unplugged.
    if (m_session.isOpen() && m_controls.list->findData(m_openPath) < 0) {
        m_lostPath = m_openPath;
        // The name is copied for the message, which is shown after the device is closed.
        const QString name = m_openName;
        // The guard is told first, because the device is closed here without asking it.
        m_guard.forgetWaitingClose();
        closeDevice();
        m_controls.statusBar->showMessage(
            WindowText::tr("The device %1 was unplugged and is closed. Plug it in again and click OPEN.").arg(name));
    } else if (lostIndex >= 0 && !m_session.isOpen()) {
        m_controls.statusBar->showMessage(WindowText::tr("The device %1 is back: click OPEN to reopen it.")
                                              .arg(m_controls.list->itemText(lostIndex)));
    }
}

void DeviceBar::openOrClose()
{
    // The button's text shows whether a device is open, so it decides between opening and closing.
    if (m_controls.open->text() == openText()) {
        // With an empty list the path is empty, and onOpened then returns without saying anything.
        m_session.open(m_controls.list->currentData(Qt::UserRole).toString());
    } else if (m_guard.allows(UnsavedEditsGuard::Then::CloseDevice)) {
        closeDevice();
    }
}

void DeviceBar::closeDevice()
{
    m_session.close();
    m_openPath.clear();
    m_controls.open->setText(openText());
    m_status.updateDeviceState();
}

void DeviceBar::onOpened(bool ok, const QString& path, const QString& reason)
{
    if (!ok) {
        // With nothing listed there was nothing to open, and nothing to explain.
        if (path.isEmpty())
            return;
        m_controls.statusBar->showMessage(WindowText::tr("OPEN failed: %1").arg(reason));
        Prompts::current().warning(m_window, QStringLiteral("OPEN"), reason);
        return;
    }
    m_openPath = path;
    const int listed = m_controls.list->findData(path);
    // A device that is not in the list is named by its path.
    m_openName = listed >= 0 ? m_controls.list->itemText(listed) : path;
    // A device that opens is no longer counted as lost, so it is not offered first again.
    m_lostPath.clear();
    m_controls.statusBar->showMessage(WindowText::tr("打开成功"));
    m_controls.open->setText(closeText());
    m_status.updateDeviceState();
}

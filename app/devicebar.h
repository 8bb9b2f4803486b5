// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class CodecSession;
class HotplugMonitor;
class QComboBox;
class QPushButton;
class QStatusBar;
class QWidget;
class TransferStatus;
class UnsavedEditsGuard;

// The device list, Refresh and OPEN/CLOSE of the window's device bar. The text of the OPEN
// button is the session state: "OPEN" while no device is open. The list follows plugging
// (the hotplug monitor); an open device that leaves it is closed, and offered first once it is
// back.
class DeviceBar : public QObject
{
    Q_OBJECT

public:
    struct Controls {
        QComboBox* list;
        QPushButton* open;
        QPushButton* refresh;
        QStatusBar* statusBar;
    };
    DeviceBar(CodecSession& session, QWidget* window, const Controls& controls, UnsavedEditsGuard& guard,
        TransferStatus& status);

    // Lets the list follow plugging by itself: the system's announcements (udev, Windows'
    // device-change messages) when `preferAnnouncements` and they are there, else polling the
    // session's listing.
    void startHotplugMonitor(bool preferAnnouncements);
    HotplugMonitor* hotplugMonitor() const { return m_hotplug; }
    // Stops the monitor's polling thread, which lists devices through the session.
    void stop();

    void closeDevice();
    // The OPEN button's text in the language now chosen.
    void retranslate();

private:
    void listDevices();
    void onDevicesChanged();
    void openOrClose();
    void onOpened(bool ok, const QString& path, const QString& reason);

    CodecSession& m_session;
    QWidget* m_window;
    Controls m_controls;
    UnsavedEditsGuard& m_guard;
    TransferStatus& m_status;
    HotplugMonitor* m_hotplug = nullptr;
    QString m_openPath; // the device open now, and its listed name
    QString m_openName;
    QString m_lostPath; // the device that was unplugged while open
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

class HidBackend;
class QThread;

// Tells when HID devices come or go, so the device list can follow plugging by itself.
// On Linux it listens to udev's announcements for the hidraw subsystem; on Windows to the
// system's device-change messages for HID interfaces (WM_DEVICECHANGE, sent to a hidden
// message-only window of the thread that started the monitor). Where neither is there, or
// when the caller asks for polling, it enumerates every pollInterval() on a thread of its own
// (enumeration can take tens of milliseconds on Windows, too long for the window's thread)
// and compares.
// Bursts (one plug gives several events) are folded into one devicesChanged() after
// debounce() ms of quiet.
class HotplugMonitor : public QObject
{
    Q_OBJECT

public:
    // The device paths present now. Called on the monitor's polling thread.
    using Enumerator = std::function<QVector<QByteArray>()>;

    enum class Method { None, Udev, WindowsNotification, Polling };

    static constexpr int kDefaultDebounceMs = 250;
    static constexpr int kDefaultPollIntervalMs = 500; // with the debounce: a change shows within 1 s

    explicit HotplugMonitor(QObject* parent = nullptr);
    ~HotplugMonitor() override;

    // Starts watching: the system's announcements (udev, or Windows' device-change messages)
    // when `preferAnnouncements` and they are there, else polling `enumerate` (which must then
    // be safe to call from another thread). Restarts if already running.
    Method start(Enumerator enumerate, bool preferAnnouncements = true);
    void stop();
    Method method() const { return m_method; }

    void setDebounce(int ms) { m_debounce.setInterval(ms); }
    int debounce() const { return m_debounce.interval(); }
    // Takes effect at the next start().
    void setPollInterval(int ms) { m_pollIntervalMs = ms; }
    int pollInterval() const { return m_pollIntervalMs; }

    // An enumerator over a backend's devices of one vendor (0: any). The backend must
    // outlive the monitor and allow enumerate() from the polling thread.
    static Enumerator backendPaths(HidBackend* backend, uint16_t vendorId);

signals:
    void devicesChanged();

private:
    bool startUdev();
    bool startWindowsNotification();
    void startPolling(Enumerator enumerate);
    void noticeChange();

    struct Udev;
    std::unique_ptr<Udev> m_udev;
    struct WindowsNotification;
    std::unique_ptr<WindowsNotification> m_windowsNotification;
    QThread* m_pollThread = nullptr;
    QTimer m_debounce;
    int m_pollIntervalMs = kDefaultPollIntervalMs;
    Method m_method = Method::None;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/hotplugmonitor.h"

#include "device/hidbackend.h"

#include <QSocketNotifier>
#include <QThread>
#include <algorithm>

#ifdef KORVI_HAVE_UDEV
#include <libudev.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#include <dbt.h>
#endif

struct HotplugMonitor::Udev {
#ifdef KORVI_HAVE_UDEV
    udev* context = nullptr;
    udev_monitor* monitor = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Udev()
    {
        notifier.reset();
        if (monitor)
            udev_monitor_unref(monitor);
        if (context)
            udev_unref(context);
    }
#endif
};

#ifdef Q_OS_WIN
namespace
{
// The device interface class of every HID device (hidclass.h's GUID_DEVINTERFACE_HID).
const GUID kHidInterfaceClass = { 0x4D1E55B2, 0xF16F, 0x11CF, { 0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30 } };
const wchar_t kWindowClass[] = L"KorviHotplugMessages";
} // namespace
#endif

// A message-only window registered for HID interface arrivals and removals. Its messages come
// through the thread's event loop (Qt's dispatcher pumps every window of the thread), so the
// change is noticed on the monitor's own thread.
struct HotplugMonitor::WindowsNotification {
#ifdef Q_OS_WIN
    HWND window = nullptr;
    HDEVNOTIFY registration = nullptr;

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DEVICECHANGE && (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE)) {
            if (auto* monitor = reinterpret_cast<HotplugMonitor*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
                monitor->noticeChange();
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    ~WindowsNotification()
    {
        if (registration)
            UnregisterDeviceNotification(registration);
        if (window)
            DestroyWindow(window);
    }
#endif
};

HotplugMonitor::HotplugMonitor(QObject* parent)
    : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDefaultDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &HotplugMonitor::devicesChanged);
}

HotplugMonitor::~HotplugMonitor()
{
    stop();
}

HotplugMonitor::Method HotplugMonitor::start(Enumerator enumerate, bool preferAnnouncements)
{
    stop();
    if (preferAnnouncements && startUdev()) {
        m_method = Method::Udev;
    } else if (preferAnnouncements && startWindowsNotification()) {
        m_method = Method::WindowsNotification;
    } else if (enumerate) {
        startPolling(std::move(enumerate));
        m_method = Method::Polling;
    }
    return m_method;
}

void HotplugMonitor::stop()
{
    m_udev.reset();
    m_windowsNotification.reset();
    if (m_pollThread) {
        m_pollThread->quit();
        m_pollThread->wait();
        delete m_pollThread;
        m_pollThread = nullptr;
    }
    m_debounce.stop();
    m_method = Method::None;
}

void HotplugMonitor::noticeChange()
{
    m_debounce.start(); // restarts: the signal comes once the burst is over
}

bool HotplugMonitor::startUdev()
{
#ifdef KORVI_HAVE_UDEV
    // Without a udev daemon (a container, say) the netlink group stays silent: poll instead.
    if (access("/run/udev/control", F_OK) != 0)
        return false;
    auto u = std::make_unique<Udev>();
    u->context = udev_new();
    if (!u->context)
        return false;
    u->monitor = udev_monitor_new_from_netlink(u->context, "udev");
    if (!u->monitor || udev_monitor_filter_add_match_subsystem_devtype(u->monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(u->monitor) < 0)
        return false;
    u->notifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(u->monitor), QSocketNotifier::Read);
    udev_monitor* monitor = u->monitor;
    connect(u->notifier.get(), &QSocketNotifier::activated, this, [this, monitor] {
        // The socket does not block: take every queued event, then wait for quiet.
        while (udev_device* device = udev_monitor_receive_device(monitor))
            udev_device_unref(device);
        noticeChange();
    });
    m_udev = std::move(u);
    return true;
#else
    return false;
#endif
}

bool HotplugMonitor::startWindowsNotification()
{
#ifdef Q_OS_WIN
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowsNotification::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    // Registered once per process; a second registration fails with "class exists", which is fine.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    auto n = std::make_unique<WindowsNotification>();
    n->window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!n->window)
        return false;
    SetWindowLongPtrW(n->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = kHidInterfaceClass;
    n->registration = RegisterDeviceNotificationW(n->window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    if (!n->registration)
        return false;
    m_windowsNotification = std::move(n);
    return true;
#else
    return false;
#endif
}

void HotplugMonitor::startPolling(Enumerator enumerate)
{
    m_pollThread = new QThread;
    m_pollThread->setObjectName(QStringLiteral("hotplug poll"));
    // The timer lives on the polling thread and goes with it.
    auto* timer = new QTimer;
    timer->setInterval(m_pollIntervalMs);
    timer->moveToThread(m_pollThread);
    connect(m_pollThread, &QThread::finished, timer, &QObject::deleteLater);

    auto known = std::make_shared<QVector<QByteArray>>();
    auto sorted = [enumerate] {
        QVector<QByteArray> paths = enumerate();
        std::sort(paths.begin(), paths.end()); // the order of a listing is not a change
        return paths;
    };
    // The first listing is taken here, before start() returns: a device unplugged while the
    // thread is still starting is then a change, not the starting point.
    *known = sorted();
    connect(m_pollThread, &QThread::started, timer, [timer] { timer->start(); });
    connect(timer, &QTimer::timeout, timer, [this, known, sorted] {
        QVector<QByteArray> now = sorted();
        if (now == *known)
            return;
        *known = std::move(now);
        // Queued to the monitor's thread; dropped if the monitor is gone by then.
        QMetaObject::invokeMethod(this, &HotplugMonitor::noticeChange, Qt::QueuedConnection);
    });
    m_pollThread->start();
}

HotplugMonitor::Enumerator HotplugMonitor::backendPaths(HidBackend* backend, uint16_t vendorId)
{
    return [backend, vendorId] {
        QVector<QByteArray> paths;
        for (const HidDeviceRecord& r : backend->enumerate(vendorId, 0))
            paths.push_back(r.path);
        return paths;
    };
}

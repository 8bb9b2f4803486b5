// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/hotplugmonitor.h"
#include "device/virtualcodec.h"

#include <QSignalSpy>
#include <QtTest>
#include <mutex>

#ifdef Q_OS_WIN
#include <windows.h>
#include <dbt.h>
#endif

namespace
{

// Devices that a test plugs and unplugs; listed from the monitor's polling thread.
class FakeBus
{
public:
    void set(const QVector<QByteArray>& paths)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paths = paths;
    }
    QVector<QByteArray> list()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_listings;
        return m_paths;
    }
    int listings()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listings;
    }
    HotplugMonitor::Enumerator enumerator()
    {
        return [this] { return list(); };
    }

private:
    std::mutex m_mutex;
    QVector<QByteArray> m_paths;
    int m_listings = 0;
};

// Waits until the bus has been listed `more` further times: the poller has seen the state.
void waitForPolls(FakeBus& bus, int more)
{
    const int target = bus.listings() + more;
    QTRY_VERIFY_WITH_TIMEOUT(bus.listings() >= target, 5000);
}

} // namespace

class TestHotplugMonitor : public QObject
{
    Q_OBJECT

private slots:
    void pollingReportsChanges_data()
    {
        QTest::addColumn<QVector<QByteArray>>("before");
        QTest::addColumn<QVector<QByteArray>>("after");
        QTest::addColumn<int>("expectedSignals");
        const QByteArray a = "/dev/hidraw0", b = "/dev/hidraw1";
        QTest::newRow("plugged into an empty bus") << QVector<QByteArray> {} << QVector<QByteArray> { a } << 1;
        QTest::newRow("unplugged") << QVector<QByteArray> { a, b } << QVector<QByteArray> { a } << 1;
        QTest::newRow("one swapped for another") << QVector<QByteArray> { a } << QVector<QByteArray> { b } << 1;
        QTest::newRow("same devices in another order")
            << QVector<QByteArray> { a, b } << QVector<QByteArray> { b, a } << 0;
        QTest::newRow("nothing changes") << QVector<QByteArray> { a } << QVector<QByteArray> { a } << 0;
    }

    void pollingReportsChanges()
    {
        QFETCH(QVector<QByteArray>, before);
        QFETCH(QVector<QByteArray>, after);
        QFETCH(int, expectedSignals);
        FakeBus bus;
        bus.set(before);
        HotplugMonitor monitor;
        monitor.setPollInterval(10);
        monitor.setDebounce(20);
        QSignalSpy changed(&monitor, &HotplugMonitor::devicesChanged);
        QCOMPARE(monitor.start(bus.enumerator(), false), HotplugMonitor::Method::Polling);
        waitForPolls(bus, 3); // the first listing is the baseline, never a change
        bus.set(after);
        waitForPolls(bus, 3);
        if (expectedSignals)
            QVERIFY(changed.count() == expectedSignals || changed.wait(5000));
        else
            QTest::qWait(3 * monitor.debounce());
        QCOMPARE(changed.count(), expectedSignals);
    }

    // A plug that the poller sees as several changes in a row gives one signal after the quiet.
    void burstIsDebounced()
    {
        FakeBus bus;
        HotplugMonitor monitor;
        monitor.setPollInterval(5);
        monitor.setDebounce(800); // far above the 5 ms polls, so the three changes fall in one burst
        QSignalSpy changed(&monitor, &HotplugMonitor::devicesChanged);
        monitor.start(bus.enumerator(), false);
        waitForPolls(bus, 2);
        bus.set({ "/dev/hidraw0" });
        waitForPolls(bus, 2);
        bus.set({ "/dev/hidraw0", "/dev/hidraw1" });
        waitForPolls(bus, 2);
        bus.set({ "/dev/hidraw1" });
        QVERIFY(changed.wait(5000));
        QTest::qWait(2 * monitor.debounce());
        QCOMPARE(changed.count(), 1);
    }

    void stopEndsPollingAndSignals()
    {
        FakeBus bus;
        HotplugMonitor monitor;
        monitor.setPollInterval(5);
        monitor.setDebounce(10);
        QSignalSpy changed(&monitor, &HotplugMonitor::devicesChanged);
        monitor.start(bus.enumerator(), false);
        waitForPolls(bus, 2);
        monitor.stop();
        QCOMPARE(monitor.method(), HotplugMonitor::Method::None);
        const int listings = bus.listings();
        bus.set({ "/dev/hidraw0" });
        QTest::qWait(100);
        QCOMPARE(bus.listings(), listings);
        QCOMPARE(changed.count(), 0);
    }

    // The backend enumerator lists the virtual codec; unplugging it is seen by the poller.
    void backendPathsFollowTheVirtualCodec()
    {
        VirtualCodec codec;
        const HotplugMonitor::Enumerator paths = HotplugMonitor::backendPaths(&codec, 0);
        QCOMPARE(paths(), QVector<QByteArray> { VirtualCodec::kPath });
        QCOMPARE(HotplugMonitor::backendPaths(&codec, 0x1234)(), QVector<QByteArray> {});
    }

    // Without an enumerator and without udev there is nothing to watch with.
    void noEnumeratorNoUdev()
    {
        HotplugMonitor monitor;
        QCOMPARE(monitor.start({}, false), HotplugMonitor::Method::None);
    }

    // Where a udev daemon runs, udev is used; on Windows its device-change messages; elsewhere
    // the monitor falls back to polling.
    void preferredAnnouncementsFallBack()
    {
        FakeBus bus;
        HotplugMonitor monitor;
        const HotplugMonitor::Method method = monitor.start(bus.enumerator(), true);
#if defined(Q_OS_LINUX)
        const bool udevRunning = QFile::exists(QStringLiteral("/run/udev/control"));
        QCOMPARE(method, udevRunning ? HotplugMonitor::Method::Udev : HotplugMonitor::Method::Polling);
#elif defined(Q_OS_WIN)
        QCOMPARE(method, HotplugMonitor::Method::WindowsNotification);
#else
        QCOMPARE(method, HotplugMonitor::Method::Polling);
#endif
    }

    // On Windows an arrival or removal of a HID interface reaches the monitor as a message to
    // its hidden window; other device-change messages (a query before removal) are no change.
    void windowsDeviceChangeMessages_data()
    {
        QTest::addColumn<quint32>("event");
        QTest::addColumn<int>("expectedSignals");
#ifdef Q_OS_WIN
        QTest::newRow("arrival") << quint32(DBT_DEVICEARRIVAL) << 1;
        QTest::newRow("removal complete") << quint32(DBT_DEVICEREMOVECOMPLETE) << 1;
        QTest::newRow("query before removal") << quint32(DBT_DEVICEQUERYREMOVE) << 0;
#endif
    }

    void windowsDeviceChangeMessages()
    {
#ifdef Q_OS_WIN
        QFETCH(quint32, event);
        QFETCH(int, expectedSignals);
        FakeBus bus;
        HotplugMonitor monitor;
        monitor.setDebounce(20);
        QSignalSpy changed(&monitor, &HotplugMonitor::devicesChanged);
        QCOMPARE(monitor.start(bus.enumerator(), true), HotplugMonitor::Method::WindowsNotification);
        const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, L"KorviHotplugMessages", nullptr);
        QVERIFY(window);
        SendMessageW(window, WM_DEVICECHANGE, event, 0);
        if (expectedSignals)
            QVERIFY(changed.wait(5000));
        else
            QTest::qWait(5 * monitor.debounce());
        QCOMPARE(changed.count(), expectedSignals);
        QCOMPARE(bus.listings(), 0); // announced, never polled
        monitor.stop();
        QVERIFY(!FindWindowExW(HWND_MESSAGE, nullptr, L"KorviHotplugMessages", nullptr));
#else
        QSKIP("device-change messages are Windows' own");
#endif
    }
};

QTEST_GUILESS_MAIN(TestHotplugMonitor)
#include "tst_hotplugmonitor.moc"

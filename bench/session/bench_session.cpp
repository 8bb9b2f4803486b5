// SPDX-License-Identifier: GPL-3.0-or-later
// The main window against a slow device, driven as a user drives it: shown at its own size
// on the offscreen platform, SYNC and DOWNLOAD clicked, a band point dragged on the equalizer
// plot, SYNC clicked against a device that stops answering.
//
// Responsiveness: a 2 ms timer on the window's thread notes when it runs; the longest gap
// between two of its ticks is the longest time the window could not react (goal: 25 ms).
// Each run is followed by an idle run of the same window for as long, the reference that
// shows what the machine's own load makes of the probe.
//
// SYNC wall time: from the click to the finished signal, against 256 bare exchanges (request
// written, reply read) with a handle of the same virtual codec at the same latency, measured
// alternately in the same loop (goal: 1.05).
#include "app/mainwindow.h"
#include "bench/support/threadcpuclock.h"
#include "core/eq/eqregisters.h"
#include "core/registermap.h"
#include "device/codecsession.h"
#include "device/virtualcodec.h"
#include "pages/eq/eqpage.h"
#include "pages/eq/eqplotsurface.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{

using WallClock = std::chrono::steady_clock;

constexpr int kProbeIntervalMs = 2;
// Before the action the probe runs this long on its own; after the action has finished it
// runs on this long, so that the repaint which follows is inside the measurement.
constexpr int kLeadInMs = 20;
constexpr int kTrailMs = 80;
constexpr int kIdleReferenceMaxMs = 600;
constexpr int kTimeoutMs = 15000;
// A mouse reports about every 16 ms while it is dragged (60 Hz).
constexpr int kMouseStepMs = 16;
constexpr int kDragSteps = 10;
constexpr int kDraggedBand = 2;

// Times the window's event loop: the longest gap between two ticks of a 2 ms timer, and how
// much CPU time the window's thread used in it (near the gap: the window was busy; far below
// it: the thread waited or the machine ran something else).
class StallProbe : public QObject
{
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kProbeIntervalMs);
        connect(&m_timer, &QTimer::timeout, this, &StallProbe::tick);
    }
    void start()
    {
        m_last = WallClock::now();
        m_lastCpu = ThreadCpuClock::now();
        m_timer.start();
    }
    void stop()
    {
        tick(); // the time since the last tick is a gap too
        m_timer.stop();
    }
    double longestGapMs() const { return toMs(m_longestGap); }
    double cpuInLongestGapMs() const { return toMs(m_cpuInLongestGap); }
    double longestBusyMs() const { return toMs(m_longestBusy); }
    WallClock::time_point longestGapEnd() const { return m_longestGapEnd; }

private:
    void tick()
    {
        const auto now = WallClock::now();
        const auto cpu = ThreadCpuClock::now();
        const auto gap = now - m_last;
        const auto busy = cpu - m_lastCpu;
        if (gap > m_longestGap) {
            m_longestGap = gap;
            m_cpuInLongestGap = busy;
            m_longestGapEnd = now;
        }
        m_longestBusy = std::max(m_longestBusy, busy);
        m_last = now;
        m_lastCpu = cpu;
    }

    QTimer m_timer;
    WallClock::time_point m_last;
    ThreadCpuClock::time_point m_lastCpu;
    WallClock::duration m_longestGap {};
    WallClock::time_point m_longestGapEnd;
    ThreadCpuClock::duration m_cpuInLongestGap {};
    ThreadCpuClock::duration m_longestBusy {};
};

// Runs the event loop until `done` holds (checked every millisecond) or `timeoutMs` passed.
bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void spinFor(int ms)
{
    const auto until = WallClock::now() + std::chrono::milliseconds(ms);
    spinUntil([until] { return WallClock::now() >= until; }, ms + 1000);
}

// Notes when the session reports a transfer finished, and runs the event loop until it does
// (no polling: a timer waking the window's thread every millisecond would take a share of a
// small machine from the I/O thread).
class TransferWatch
{
public:
    explicit TransferWatch(CodecSession& session)
    {
        m_connection = QObject::connect(
            &session, &CodecSession::transferFinished, [this](CodecSession::Transfer, bool ok, bool, int) {
                m_finishedAt = WallClock::now();
                m_finished = true;
                m_ok = ok;
                if (m_loop)
                    m_loop->quit();
            });
    }
    ~TransferWatch() { QObject::disconnect(m_connection); }
    void reset() { m_finished = false; }
    bool wait()
    {
        if (!m_finished) {
            QEventLoop loop;
            m_loop = &loop;
            QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
            loop.exec();
            m_loop = nullptr;
        }
        return m_finished;
    }
    bool ok() const { return m_ok; }
    WallClock::time_point finishedAt() const { return m_finishedAt; }

private:
    QMetaObject::Connection m_connection;
    QEventLoop* m_loop = nullptr;
    WallClock::time_point m_finishedAt;
    bool m_finished = false;
    bool m_ok = false;
};

enum class Page { Volume, Eq };

// The program as main() builds it, with the virtual codec as its device: the window shown,
// the device listed with REFRESH and opened with OPEN.
class Rig
{
public:
    Rig()
    {
        // The window keeps its settings file in the working folder.
        QDir::setCurrent(m_workDir.path());
        auto codec = std::make_unique<VirtualCodec>(m_flashDir.path());
        m_codec = codec.get();
        session.addBackend(std::move(codec));
        window = std::make_unique<MainWindow>(session);
        window->show();
        spinFor(50);
        click("pushButton_REFRESH");
        click("pushButton_OPEN");
        spinUntil([this] { return session.isOpen(); }, kTimeoutMs);
    }
    ~Rig()
    {
        window.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    // The device, once the session has nothing left to send.
    VirtualCodec& codec()
    {
        session.waitForIdle();
        return *m_codec;
    }

    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    void showPage(Page page)
    {
        const char* name = page == Page::Eq ? "toolButton_EQ" : "toolButton_VOLUME";
        QTest::mouseClick(window->findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        spinFor(30);
    }
    EqPage* eqPage() const { return window->findChild<EqPage*>(); }

    // Gives the device other equalizer gains and analog gains on every other call, so that
    // each SYNC really changes what the page on show holds and has to repaint.
    void varyDevice()
    {
        m_variant = !m_variant;
        VirtualCodec& device = codec();
        const double gainDb = m_variant ? 3.0 : -2.0;
        for (int set = 0; set < RegisterMap::kEqSetCount; ++set) {
            for (int band = 0; band < RegisterMap::kEqBandsPerSet; ++band) {
                const int index = RegisterMap::eqGainFrequency(set, band);
                device.setWord(index, EqRegisters::withGain(device.word(index), gainDb + band));
            }
        }
        device.setWord(RegisterMap::kAdcAnalogGain, m_variant ? 3 : 2);
        device.setWord(RegisterMap::kDacAnalogGain, m_variant ? 14 : 13);
    }

    QTemporaryDir m_workDir;
    QTemporaryDir m_flashDir;
    CodecSession session;
    std::unique_ptr<MainWindow> window;

private:
    VirtualCodec* m_codec = nullptr; // owned by the session
    bool m_variant = false;
};

Rig* g_rig = nullptr;

// What one probed run found.
struct Probed {
    double gapMs = 0;
    double cpuInGapMs = 0;
    double busyMs = 0;
    double actionMs = 0; // from the start of the action until it was done
    double stallEndAfterDoneMs = 0; // where the longest gap ended, from the moment it was done
    double cpuUntilDoneMs = 0; // the window thread's CPU time from the action until done
    double cpuAfterDoneMs = 0; // and from then to the end of the trail (the final repaint)
    bool done = false;
};

// Probes the window while `start` runs and `wait` runs the event loop until the action is
// done, lead-in and trail included.
Probed probeWhile(const std::function<void()>& start, const std::function<bool()>& wait)
{
    StallProbe probe;
    probe.start();
    spinFor(kLeadInMs);
    const auto t0 = WallClock::now();
    const auto cpu0 = ThreadCpuClock::now();
    start();
    Probed result;
    result.done = wait();
    const auto t1 = WallClock::now();
    const auto cpu1 = ThreadCpuClock::now();
    spinFor(kTrailMs);
    probe.stop();
    result.actionMs = toMs(t1 - t0);
    result.cpuUntilDoneMs = toMs(cpu1 - cpu0);
    result.cpuAfterDoneMs = toMs(ThreadCpuClock::now() - cpu1);
    result.gapMs = probe.longestGapMs();
    result.cpuInGapMs = probe.cpuInLongestGapMs();
    result.busyMs = probe.longestBusyMs();
    result.stallEndAfterDoneMs = toMs(probe.longestGapEnd() - t1);
    return result;
}

// The same probe over the idle window, for about as long as the run it follows.
double idleReferenceMs(double runMs)
{
    StallProbe probe;
    probe.start();
    spinFor(std::min(int(runMs) + kLeadInMs + kTrailMs, kIdleReferenceMaxMs));
    probe.stop();
    return probe.longestGapMs();
}

// Collects the runs of one benchmark and reports the worst of each figure.
class StallReport
{
public:
    void add(benchmark::State& state, const Probed& run, double idleMs)
    {
        state.SetIterationTime(run.actionMs / 1000.0);
        if (run.gapMs > m_stallMs) {
            m_stallMs = run.gapMs;
            m_cpuInStallMs = run.cpuInGapMs;
            m_stallAtMs = run.stallEndAfterDoneMs;
        }
        m_busyMs = std::max(m_busyMs, run.busyMs);
        m_idleMs = std::max(m_idleMs, idleMs);
        m_cpuUntilDoneMs += run.cpuUntilDoneMs;
        m_cpuAfterDoneMs += run.cpuAfterDoneMs;
        ++m_runs;
    }
    void finish(benchmark::State& state) const
    {
        // The figure that counts (goal: 25 ms), and what it is made of.
        state.counters["stall_ms"] = m_stallMs;
        state.counters["cpu_in_stall_ms"] = m_cpuInStallMs;
        // Where that longest gap ended, from the finish (negative: while the device worked).
        state.counters["stall_end_vs_finish_ms"] = m_stallAtMs;
        // The longest CPU time the window's thread spent between two ticks.
        state.counters["busy_ms"] = m_busyMs;
        // The same probe on the idle window right after: the machine's own share.
        state.counters["idle_stall_ms"] = m_idleMs;
        const double runs = std::max(1, m_runs);
        state.counters["window_cpu_until_finish_ms"] = m_cpuUntilDoneMs / runs;
        state.counters["window_cpu_after_finish_ms"] = m_cpuAfterDoneMs / runs;
    }

private:
    double m_stallMs = 0;
    double m_cpuInStallMs = 0;
    double m_stallAtMs = 0;
    double m_busyMs = 0;
    double m_idleMs = 0;
    double m_cpuUntilDoneMs = 0;
    double m_cpuAfterDoneMs = 0;
    int m_runs = 0;
};

// Clicks `buttonName` and probes until the session reports the transfer finished.
void probeTransfer(benchmark::State& state, const char* buttonName, Page page, int latencyUs, int silentFrom)
{
    Rig& rig = *g_rig;
    rig.showPage(page);
    StallReport report;
    TransferWatch watch(rig.session);
    for (auto _ : state) {
        VirtualCodec& device = rig.codec();
        rig.varyDevice();
        device.clearReceived();
        device.setLatencyUs(latencyUs);
        device.setSilentFrom(silentFrom);
        device.setWaitOutTimeouts(silentFrom >= 0);
        watch.reset();
        const Probed run = probeWhile([&] { rig.click(buttonName); }, [&] { return watch.wait(); });
        if (!run.done || watch.ok() != (silentFrom < 0)) {
            state.SkipWithError(!run.done ? "the transfer did not finish" : "the transfer ended unexpectedly");
            break;
        }
        report.add(state, run, idleReferenceMs(run.actionMs));
    }
    VirtualCodec& device = rig.codec();
    device.setSilentFrom(-1);
    device.setWaitOutTimeouts(false);
    report.finish(state);
}

constexpr int kStallLatencyUs = 2000;

void BM_StallSync(benchmark::State& state, Page page)
{
    probeTransfer(state, "pushButton_SYNC", page, kStallLatencyUs, -1);
}
BENCHMARK_CAPTURE(BM_StallSync, volume, Page::Volume)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StallSync, eq, Page::Eq)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StallDownload(benchmark::State& state, Page page)
{
    probeTransfer(state, "pushButton_DOWNLOAD", page, kStallLatencyUs, -1);
}
BENCHMARK_CAPTURE(BM_StallDownload, volume, Page::Volume)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StallDownload, eq, Page::Eq)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The device stops answering half-way: the I/O thread waits out the 500 ms reply time-out.
void BM_StallSyncSilentDevice(benchmark::State& state, Page page)
{
    probeTransfer(state, "pushButton_SYNC", page, kStallLatencyUs, RegisterMap::kWordCount / 2);
}
BENCHMARK_CAPTURE(BM_StallSyncSilentDevice, volume, Page::Volume)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StallSyncSilentDevice, eq, Page::Eq)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void sendMouse(QWidget* target, QEvent::Type type, const QPointF& at)
{
    QMouseEvent event(
        type, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A band point dragged over ten mouse steps, 16 ms apart, with the device at 20 ms per
// exchange; the run ends when the device has the last value.
void BM_StallDragEq(benchmark::State& state)
{
    Rig& rig = *g_rig;
    rig.showPage(Page::Eq);
    EqPage* page = rig.eqPage();
    EqPlotSurface* plot = page->plotSurface();
    StallReport report;
    double writes = 0;
    bool rightwards = true;
    for (auto _ : state) {
        VirtualCodec& device = rig.codec();
        device.clearReceived();
        device.setLatencyUs(20000);
        const QPointF from(plot->xAxis->coordToPixel(page->bandFrequency(kDraggedBand)),
            plot->yAxis->coordToPixel(page->bandGain(kDraggedBand)));
        // Right and down, then back left and up: the band stays in the same region.
        const QPointF step = rightwards ? QPointF(6.0, 3.0) : QPointF(-6.0, -3.0);
        rightwards = !rightwards;
        int stepsSent = 0;
        bool picked = false;
        QTimer mouse;
        mouse.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mouse, &QTimer::timeout, [&] {
            if (stepsSent < kDragSteps) {
                ++stepsSent;
                sendMouse(plot, QEvent::MouseMove, from + step * stepsSent);
            } else {
                sendMouse(plot, QEvent::MouseButtonRelease, from + step * stepsSent);
                mouse.stop();
                ++stepsSent;
            }
        });
        const Probed run = probeWhile(
            [&] {
                sendMouse(plot, QEvent::MouseButtonPress, from);
                picked = page->selectedBand() == kDraggedBand;
                mouse.start(kMouseStepMs);
            },
            [&] {
                return spinUntil([&] { return stepsSent > kDragSteps && rig.session.waitForIdle(0); }, kTimeoutMs);
            });
        if (!picked || !run.done) {
            state.SkipWithError(!picked ? "the band point was not picked" : "the device did not get the drag");
            break;
        }
        writes += rig.codec().receivedCommands(Protocol::Command::WriteWord).size();
        report.add(state, run, idleReferenceMs(run.actionMs));
    }
    rig.codec().setLatencyUs(VirtualCodec::kDefaultLatencyUs);
    report.finish(state);
    // Edits of one word that wait together reach the device once.
    state.counters["writes_per_drag"] = writes / double(std::max<int64_t>(1, state.iterations()));
    state.counters["plot_width_px"] = plot->width();
    state.counters["window_width_px"] = rig.window->width();
    state.counters["window_height_px"] = rig.window->height();
}
BENCHMARK(BM_StallDragEq)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// 256 exchanges as SYNC makes them, without the protocol, the queue or the window.
double bareExchangesMs(VirtualCodec& device)
{
    std::unique_ptr<HidHandle> handle = device.open(QByteArray(VirtualCodec::kPath));
    const auto t0 = WallClock::now();
    for (int i = 0; i < RegisterMap::kWordCount; ++i) {
        const CommandReport::Bytes out = CommandReport::request(Protocol::Command::ReadWord, uint32_t(i), 0).toBytes();
        handle->write(out.data(), out.size());
        CommandReport::Bytes in {};
        handle->read(in.data(), in.size(), Protocol::kReplyTimeoutMs);
        benchmark::DoNotOptimize(in);
    }
    return toMs(WallClock::now() - t0);
}

// SYNC started by `start` until the finished signal, against the bare exchanges, alternately.
// `prepare` runs before each pair, outside the timing.
void syncWallOverBare(benchmark::State& state, CodecSession& session, VirtualCodec& device,
    const std::function<void()>& prepare, const std::function<void()>& start)
{
    const int latencyUs = int(state.range(0));
    TransferWatch watch(session);
    int progressSignals = 0;
    const QMetaObject::Connection progress
        = QObject::connect(&session, &CodecSession::transferProgress, [&progressSignals] { ++progressSignals; });
    double bareMs = 0;
    double syncMs = 0;
    double windowCpuMs = 0;
    for (auto _ : state) {
        session.waitForIdle();
        prepare();
        device.setLatencyUs(latencyUs);
        device.clearReceived();
        const double bare = bareExchangesMs(device);
        device.clearReceived();
        watch.reset();
        const auto clicked = WallClock::now();
        const auto cpu0 = ThreadCpuClock::now();
        start();
        if (!watch.wait() || !watch.ok()) {
            state.SkipWithError("SYNC did not finish");
            break;
        }
        windowCpuMs += toMs(ThreadCpuClock::now() - cpu0);
        const double sync = toMs(watch.finishedAt() - clicked);
        state.SetIterationTime(sync / 1000.0);
        bareMs += bare;
        syncMs += sync;
        spinFor(kTrailMs); // the repaint, before the next bare run
    }
    QObject::disconnect(progress);
    device.setLatencyUs(VirtualCodec::kDefaultLatencyUs);
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["bare_ms"] = bareMs / n;
    state.counters["sync_ms"] = syncMs / n;
    // The figure that counts (goal: 1.05).
    state.counters["ratio"] = bareMs > 0 ? syncMs / bareMs : 0.0;
    // What the window's thread did meanwhile: its CPU time and the progress signals it got.
    state.counters["window_cpu_ms"] = windowCpuMs / n;
    state.counters["progress_signals"] = progressSignals / n;
}

// SYNC clicked in the window, on the page on show.
void BM_SyncWallOverBare(benchmark::State& state, Page page)
{
    Rig& rig = *g_rig;
    rig.showPage(page);
    syncWallOverBare(
        state, rig.session, rig.codec(), [&rig] { rig.varyDevice(); }, [&rig] { rig.click("pushButton_SYNC"); });
}
BENCHMARK_CAPTURE(BM_SyncWallOverBare, volume, Page::Volume)
    ->Arg(1000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SyncWallOverBare, eq, Page::Eq)
    ->Arg(1000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The session alone, no window listening: what the queue, the link and the signals cost.
void BM_SyncWallOverBareSessionOnly(benchmark::State& state)
{
    QTemporaryDir flash;
    CodecSession session;
    auto owned = std::make_unique<VirtualCodec>(flash.path());
    VirtualCodec& device = *owned;
    session.addBackend(std::move(owned));
    session.open(QString::fromLatin1(VirtualCodec::kPath));
    session.waitForIdle();
    if (!session.isOpen()) {
        state.SkipWithError("the virtual codec did not open");
        return;
    }
    syncWallOverBare(
        state, session, device, [] {}, [&session] { session.readAll(); });
}
BENCHMARK(BM_SyncWallOverBareSessionOnly)->Arg(1000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// What-if, to find where the window's share of SYNC goes: the same window and SYNC with the
// window's per-word progress handler replaced by one that moves the bar at most every 50 ms.
// A separate window, since its wiring is changed for good.
void BM_SyncWallOverBareThrottledProgress(benchmark::State& state)
{
    Rig rig;
    rig.showPage(Page::Eq);
    auto* bar = rig.window->findChild<QProgressBar*>();
    QObject::disconnect(&rig.session, &CodecSession::transferProgress, rig.window.get(), nullptr);
    WallClock::time_point lastShown;
    QObject::connect(&rig.session, &CodecSession::transferProgress, bar,
        [bar, &lastShown](CodecSession::Transfer, int done, int total) {
            const auto now = WallClock::now();
            if (done < total && now - lastShown < std::chrono::milliseconds(50))
                return;
            lastShown = now;
            bar->setMaximum(total);
            bar->setValue(done);
        });
    syncWallOverBare(
        state, rig.session, rig.codec(), [&rig] { rig.varyDevice(); }, [&rig] { rig.click("pushButton_SYNC"); });
}
BENCHMARK(BM_SyncWallOverBareThrottledProgress)
    ->Arg(1000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Runs what the event loop runs after a change: posted events (queued replots, layout), then
// the repaint they asked for.
void flushEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The window thread's work when a SYNC ends on the equalizer page, in its parts (thread CPU
// time, the window shown at its own size): the repaint from the new image (decode, controls,
// band design and curve, and the paint that follows), and re-enabling the page that was
// read-only during the transfer (a full repaint of every control). Reference: one bare replot
// and repaint of the plot.
void BM_EqEndOfSyncParts(benchmark::State& state)
{
    Rig& rig = *g_rig;
    rig.showPage(Page::Eq);
    EqPlotSurface* plot = rig.eqPage()->plotSurface();
    auto* pages = rig.window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    RegisterImage::Words variants[2] = { rig.session.image().words(), rig.session.image().words() };
    for (int band = 0; band < RegisterMap::kEqBandsPerSet; ++band) {
        const int index = RegisterMap::eqGainFrequency(0, band);
        variants[1][size_t(index)] = EqRegisters::withGain(variants[1][size_t(index)], 4.5 - band);
    }
    ThreadCpuClock::duration replot {}, load {}, loadPaint {}, disable {}, enable {};
    int variant = 0;
    for (auto _ : state) {
        const auto t0 = ThreadCpuClock::now();
        plot->replot(QCustomPlot::rpRefreshHint);
        flushEvents();
        const auto t1 = ThreadCpuClock::now();
        variant = 1 - variant;
        rig.session.loadImage(variants[variant]); // the window repaints the page on show
        const auto t2 = ThreadCpuClock::now();
        flushEvents();
        const auto t3 = ThreadCpuClock::now();
        pages->setEnabled(false);
        flushEvents();
        const auto t4 = ThreadCpuClock::now();
        pages->setEnabled(true);
        flushEvents();
        const auto t5 = ThreadCpuClock::now();
        replot += t1 - t0;
        load += t2 - t1;
        loadPaint += t3 - t2;
        disable += t4 - t3;
        enable += t5 - t4;
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["replot_ms"] = toMs(replot) / n;
    state.counters["image_repaint_ms"] = toMs(load) / n;
    state.counters["image_repaint_paint_ms"] = toMs(loadPaint) / n;
    state.counters["disable_page_ms"] = toMs(disable) / n;
    state.counters["enable_page_ms"] = toMs(enable) / n;
    state.counters["end_of_sync_over_replot"] = double((load + loadPaint + enable).count()) / double(replot.count());
}
BENCHMARK(BM_EqEndOfSyncParts)->Iterations(20)->Unit(benchmark::kMillisecond);

// The window thread's cost of one progress step: the bar moved by one and repainted.
void BM_ProgressStep(benchmark::State& state)
{
    Rig& rig = *g_rig;
    auto* bar = rig.window->findChild<QProgressBar*>();
    bar->setRange(0, RegisterMap::kWordCount);
    bar->show();
    flushEvents();
    int done = 0;
    for (auto _ : state) {
        done = (done + 1) % (RegisterMap::kWordCount + 1);
        bar->setValue(done);
        flushEvents();
    }
    bar->hide();
    flushEvents();
}
BENCHMARK(BM_ProgressStep)->Iterations(256)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts: the style sheet and the forms alone decide the look.
    QGuiApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Rig rig;
    if (!rig.session.isOpen()) {
        std::fprintf(stderr, "bench_session: the virtual codec did not open\n");
        return 1;
    }
    g_rig = &rig;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_rig = nullptr;
    return 0;
}

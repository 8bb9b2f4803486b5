// SPDX-License-Identifier: GPL-3.0-or-later
// One drag step of an equalizer band point, end to end on the offscreen platform: the mouse
// move on the plot, the frequency and gain handlers (band design, response, sum), the store
// of the band's word into the codec session and the plot's repaint; against one bare replot
// and repaint of the same plot. The device is the virtual codec taking 20 ms per exchange, as
// slow hardware does: the window's thread must not feel it.
//
// The page is built as the program builds it: at the form's size, loaded, then shown, so
// that the plot has the width the user sees (with all fifteen band columns laid out before
// loading it would be about 2000 px wide). Costs are the window thread's CPU time, and the
// drag step and the bare replot run interleaved, so that the load of a shared machine
// weighs on both alike; the ratio is the figure that counts (goal: <= 1.3).
#include "bench/support/paintevents.h"
#include "device/codecsession.h"
#include "device/virtualcodec.h"
#include "pages/eq/eqpage.h"
#include "pages/eq/eqplotsurface.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace
{
constexpr int kExchangeLatencyUs = 20000;

EqPage* g_page = nullptr;
CodecSession* g_session = nullptr;
VirtualCodec* g_codec = nullptr;

// CPU time of the calling thread (the window's), in microseconds.
double threadCpuUs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    const auto mid = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

void sendMouse(QWidget* target, QEvent::Type type, const QPointF& at)
{
    QMouseEvent event(
        type, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QPointF pixelOf(EqPlotSurface* plot, double frequency, double gain)
{
    return QPointF(plot->xAxis->coordToPixel(frequency), plot->yAxis->coordToPixel(gain));
}

// Band 2 at 1 kHz, +3 dB, where the drag starts: every benchmark draws this same curve.
void placeBand()
{
    auto* frequency = g_page->findChild<QDoubleSpinBox*>(QStringLiteral("spinBox_FRQ_2"));
    auto* gain = g_page->findChild<QDoubleSpinBox*>(QStringLiteral("spinBox_gain_2"));
    // The box takes a value in its current unit: switch it to hertz first, as a drag does.
    frequency->setSuffix(QStringLiteral(" Hz"));
    frequency->setValue(1000.0);
    gain->setValue(3.0);
    settle();
}

void countPlotWidth(benchmark::State& state)
{
    state.counters["plot_px"] = double(g_page->plotSurface()->width());
}

void BM_BareReplot(benchmark::State& state)
{
    EqPlotSurface* plot = g_page->plotSurface();
    placeBand();
    PaintCounter counter;
    plot->installEventFilter(&counter);
    for (auto _ : state) {
        plot->replot(QCustomPlot::rpRefreshHint);
        settle();
    }
    plot->removeEventFilter(&counter);
    state.counters["paints/iter"] = double(counter.paints) / double(state.iterations());
    countPlotWidth(state);
}

// Places band 2 and presses on it. The drag then visits two places a few pixels apart, both
// changing frequency and gain; the band stays above 1 kHz, where the frequency box shows kilohertz.
bool pressOnBand(benchmark::State& state, EqPlotSurface* plot, QPointF* a, QPointF* b)
{
    placeBand();
    *a = pixelOf(plot, 1000.0, 3.0);
    *b = pixelOf(plot, 1150.0, 4.0);
    sendMouse(plot, QEvent::MouseButtonPress, *a);
    if (g_page->selectedBand() != 2) {
        state.SkipWithError("band 2 was not picked");
        return false;
    }
    settle();
    return true;
}

// The device's share: how many of the steps' words reached it (the session collapses writes of
// a word that are still waiting), counted once everything queued is done.
void countDeviceWrites(benchmark::State& state, int before)
{
    g_session->waitForIdle();
    const int writes = g_codec->receivedCommands(Protocol::Command::WriteWord).size() - before;
    state.counters["writes/step"] = double(writes) / double(state.iterations());
}

void BM_DragStep(benchmark::State& state)
{
    EqPlotSurface* plot = g_page->plotSurface();
    QPointF a, b;
    if (!pressOnBand(state, plot, &a, &b))
        return;
    g_session->waitForIdle();
    const int writesBefore = g_codec->receivedCommands(Protocol::Command::WriteWord).size();
    PaintCounter counter;
    plot->installEventFilter(&counter);
    bool toB = true;
    for (auto _ : state) {
        sendMouse(plot, QEvent::MouseMove, toB ? b : a);
        settle();
        toB = !toB;
    }
    plot->removeEventFilter(&counter);
    sendMouse(plot, QEvent::MouseButtonRelease, a);
    state.counters["paints/iter"] = double(counter.paints) / double(state.iterations());
    countDeviceWrites(state, writesBefore);
    countPlotWidth(state);
}

// Both in one loop, step by step, each timed by the window thread's CPU clock. The ratio of
// the sums and the ratio of the medians are reported; the longest wall times of a drag step and
// of a bare replot show that no step waited for the device's 20 ms beyond what the machine's
// scheduling does to both.
void BM_DragOverReplot(benchmark::State& state)
{
    EqPlotSurface* plot = g_page->plotSurface();
    QPointF a, b;
    if (!pressOnBand(state, plot, &a, &b))
        return;
    using Clock = std::chrono::steady_clock;
    std::vector<double> bare;
    std::vector<double> drag;
    double longestBareWallUs = 0.0;
    double longestDragWallUs = 0.0;
    bool toB = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = threadCpuUs();
        plot->replot(QCustomPlot::rpRefreshHint);
        settle();
        const double c1 = threadCpuUs();
        const auto t1 = Clock::now();
        sendMouse(plot, QEvent::MouseMove, toB ? b : a);
        settle();
        const auto t2 = Clock::now();
        const double c2 = threadCpuUs();
        bare.push_back(c1 - c0);
        drag.push_back(c2 - c1);
        longestBareWallUs = std::max(longestBareWallUs, std::chrono::duration<double, std::micro>(t1 - t0).count());
        longestDragWallUs = std::max(longestDragWallUs, std::chrono::duration<double, std::micro>(t2 - t1).count());
        toB = !toB;
    }
    sendMouse(plot, QEvent::MouseButtonRelease, a);
    double bareSum = 0.0;
    double dragSum = 0.0;
    for (size_t i = 0; i < bare.size(); ++i) {
        bareSum += bare[i];
        dragSum += drag[i];
    }
    const double n = double(bare.size());
    state.counters["bare_cpu_us"] = bareSum / n;
    state.counters["drag_cpu_us"] = dragSum / n;
    state.counters["ratio"] = dragSum / bareSum;
    state.counters["ratio_median"] = median(drag) / median(bare);
    state.counters["bare_wall_max_us"] = longestBareWallUs;
    state.counters["drag_wall_max_us"] = longestDragWallUs;
    countPlotWidth(state);
}

BENCHMARK(BM_BareReplot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragOverReplot)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir flash;
    CodecSession session;
    auto codec = std::make_unique<VirtualCodec>(flash.path());
    codec->setLatencyUs(kExchangeLatencyUs);
    g_codec = codec.get();
    session.addBackend(std::move(codec));
    session.open(QString::fromLatin1(VirtualCodec::kPath));
    session.waitForIdle();
    if (!session.isOpen()) {
        std::fprintf(stderr, "the virtual codec did not open\n");
        return 1;
    }
    g_session = &session;

    // As the window does it: the page is loaded before it is first seen, at the form's size.
    EqPage page(session);
    page.showFromModel();
    page.resize(1208, 700);
    page.show();
    settle();
    g_page = &page;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_page = nullptr;
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What a point edit on the dynamics page costs the window's thread, painted: the block's curve
// recomputed, its plot replotted and the window repainted, against a bare replot and repaint
// of the same plot and against the curve math alone. The page is shown at its form's size on
// the offscreen platform, bound to a session with the virtual codec open, as the program runs.
//
// Each benchmark runs its three steps interleaved, one after the other in every iteration
// (order rotating), and times each with the thread's CPU clock, so that a busy machine slows
// all three alike; the ratios are built from those times. The Time and CPU columns cover the
// whole interleaved iteration and are not the figure to read.
#include "bench/support/paintevents.h"
#include "core/drc/transfercurves.h"
#include "device/codecsession.h"
#include "device/virtualcodec.h"
#include "pages/drc/drcpage.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <qcustomplot.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

namespace
{
DrcPage* g_page = nullptr;

// CPU time of the calling thread in nanoseconds.
int64_t threadCpuNs()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) { return (int64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) * 100; // FILETIME counts 100 ns
#else
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
#endif
}

QCustomPlot* plotIn(const char* area)
{
    return g_page->findChild<QWidget*>(QString::fromLatin1(area))
        ->findChild<QCustomPlot*>(QString(), Qt::FindDirectChildrenOnly);
}

void showBlock(int index)
{
    g_page->showSection(index);
    settle();
}

// Runs three steps interleaved, rotating which goes first: an edit that sets the block's
// value (`edit(second)` picks one of two values, alternating so that every edit changes it)
// and lets the window paint; a bare replot and paint of the same plot; and the curve math
// alone for the value last set. Reports each step's thread CPU time per run (µs) and the
// ratios to the bare replot. The plot must be painted by every edit and replot.
void runInterleaved(benchmark::State& state, QCustomPlot* plot, bool second, const std::function<void(bool)>& edit,
    const std::function<void(bool)>& curve)
{
    const std::array<std::function<void()>, 3> steps {
        [&] {
            edit(second);
            second = !second;
            settle();
        },
        [plot] {
            plot->replot();
            settle();
        },
        [&] { curve(!second); },
    };
    PaintCounter counter;
    plot->installEventFilter(&counter);
    std::array<int64_t, 3> ns {};
    int64_t runs = 0;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            const int step = int((runs + k) % 3);
            const int64_t start = threadCpuNs();
            steps[step]();
            ns[step] += threadCpuNs() - start;
        }
        ++runs;
    }
    plot->removeEventFilter(&counter);
    if (counter.paints < 2 * runs) {
        state.SkipWithError("the plot was not painted at every edit and replot");
        return;
    }
    const char* names[3] = { "edit_us", "replot_us", "curve_us" };
    for (int k = 0; k < 3; ++k)
        state.counters[names[k]] = double(ns[k]) / double(runs) / 1000.0;
    state.counters["edit/replot"] = double(ns[0]) / double(ns[1]);
    state.counters["curve/replot"] = double(ns[2]) / double(ns[1]);
}

void BM_LimiterPointEdit(benchmark::State& state)
{
    showBlock(1);
    auto* point = g_page->findChild<QDoubleSpinBox*>(QStringLiteral("doubleSpinBox_LIMTER_point"));
    const QVector<double> x = limiterGrid();
    QVector<double> y(x);
    runInterleaved(
        state, plotIn("LimiterPlot"), point->value() == -20.0,
        [point](bool second) { point->setValue(second ? -12.0 : -20.0); },
        [&](bool second) {
            limiterCurve(x, y, second ? -12.0f : -20.0f, true);
            benchmark::DoNotOptimize(y.data());
        });
}
BENCHMARK(BM_LimiterPointEdit)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_NoiseGateThresholdEdit(benchmark::State& state)
{
    showBlock(0);
    auto* thLow = g_page->findChild<QSpinBox*>(QStringLiteral("spinBox_NOISEGATE_THlow"));
    g_page->findChild<QSpinBox*>(QStringLiteral("spinBox_NOISEGATE_GateVol"))->setValue(-30);
    settle();
    const QVector<double> x = noiseGateGrid();
    QVector<double> y1(x);
    QVector<double> y2(x);
    runInterleaved(
        state, plotIn("NoisegatePlot"), thLow->value() == -80,
        [thLow](bool second) { thLow->setValue(second ? -75 : -80); },
        [&](bool second) {
            noiseGateCurves(x, y1, y2, second ? -75.0f : -80.0f, -50.0f, -30.0f);
            benchmark::DoNotOptimize(y1.data());
            benchmark::DoNotOptimize(y2.data());
        });
}
BENCHMARK(BM_NoiseGateThresholdEdit)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The virtual codec at its default USB timing: edits queue their writes as in the program.
    QTemporaryDir flash;
    CodecSession session;
    session.addBackend(std::make_unique<VirtualCodec>(flash.path()));
    session.open(QString::fromLatin1(VirtualCodec::kPath));
    session.waitForIdle();

    auto page = std::make_unique<DrcPage>(session);
    page->show();
    settle();
    g_page = page.get();
    const QSize form = page->size();
    const QSize plot = plotIn("LimiterPlot")->size();
    benchmark::AddCustomContext("page size", std::to_string(form.width()) + "x" + std::to_string(form.height()));
    benchmark::AddCustomContext("plot size", std::to_string(plot.width()) + "x" + std::to_string(plot.height()));
    benchmark::AddCustomContext("device open", session.isOpen() ? "virtual codec" : "none");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// What a point edit on the dynamics page costs: the block's curve recomputed and its plot
// replotted, against one bare replot of the same plot and against the curve math alone,
// all in the same run on the offscreen platform.
#include "devicelink.h"
#include "drcmodule.h"
#include "transfercurves.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <benchmark/benchmark.h>
#include <memory>
#include <qcustomplot.h>

namespace
{
DrcModule* g_page = nullptr;

QCustomPlot* plotIn(const char* area)
{
    return g_page->findChild<QWidget*>(QString::fromLatin1(area))
        ->findChild<QCustomPlot*>(QString(), Qt::FindDirectChildrenOnly);
}

void showBlock(int index)
{
    g_page->PushButtonChange(index);
    QCoreApplication::processEvents();
}

void BM_LimiterBareReplot(benchmark::State& state)
{
    showBlock(1);
    QCustomPlot* plot = plotIn("LimiterPlot");
    for (auto _ : state)
        plot->replot();
}
BENCHMARK(BM_LimiterBareReplot)->Unit(benchmark::kMicrosecond);

// The point control's edit: marker, curve, graph data and replot (writeThrough is off, so
// the word is stored but not sent).
void BM_LimiterPointEdit(benchmark::State& state)
{
    showBlock(1);
    auto* point = g_page->findChild<QDoubleSpinBox*>(QStringLiteral("doubleSpinBox_LIMTER_point"));
    bool flip = false;
    for (auto _ : state) {
        point->setValue(flip ? -12.0 : -20.0);
        flip = !flip;
    }
}
BENCHMARK(BM_LimiterPointEdit)->Unit(benchmark::kMicrosecond);

void BM_LimiterCurveOnly(benchmark::State& state)
{
    const QVector<double> x = limiterGrid();
    QVector<double> y(x);
    bool flip = false;
    for (auto _ : state) {
        limiterCurve(x, y, flip ? -12.0f : -20.0f, true);
        benchmark::DoNotOptimize(y.data());
        flip = !flip;
    }
}
BENCHMARK(BM_LimiterCurveOnly)->Unit(benchmark::kMicrosecond);

void BM_NoiseGateBareReplot(benchmark::State& state)
{
    showBlock(0);
    QCustomPlot* plot = plotIn("NoisegatePlot");
    for (auto _ : state)
        plot->replot();
}
BENCHMARK(BM_NoiseGateBareReplot)->Unit(benchmark::kMicrosecond);

void BM_NoiseGateThresholdEdit(benchmark::State& state)
{
    showBlock(0);
    auto* gateVol = g_page->findChild<QSpinBox*>(QStringLiteral("spinBox_NOISEGATE_GateVol"));
    auto* thLow = g_page->findChild<QSpinBox*>(QStringLiteral("spinBox_NOISEGATE_THlow"));
    gateVol->setValue(-30);
    bool flip = false;
    for (auto _ : state) {
        thLow->setValue(flip ? -80 : -75);
        flip = !flip;
    }
}
BENCHMARK(BM_NoiseGateThresholdEdit)->Unit(benchmark::kMicrosecond);

void BM_NoiseGateCurvesOnly(benchmark::State& state)
{
    const QVector<double> x = noiseGateGrid();
    QVector<double> y1(x);
    QVector<double> y2(x);
    bool flip = false;
    for (auto _ : state) {
        noiseGateCurves(x, y1, y2, flip ? -80.0f : -75.0f, -50.0f, -30.0f);
        benchmark::DoNotOptimize(y1.data());
        benchmark::DoNotOptimize(y2.data());
        flip = !flip;
    }
}
BENCHMARK(BM_NoiseGateCurvesOnly)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setWriteThrough(false);
    auto page = std::make_unique<DrcModule>();
    page->show();
    g_page = page.get();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

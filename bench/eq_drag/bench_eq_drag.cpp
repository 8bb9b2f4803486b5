// One drag step of an equalizer band point, end to end on the offscreen platform: the mouse
// move on the plot, the frequency and gain handlers (band design, response, sum, store) and
// the plot's repaint; against one bare replot and repaint of the same plot.
#include "devicelink.h"
#include "eqmodule.h"
#include "eqplotsurface.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
EqModule* g_page = nullptr;

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs what the event loop would run after an input event: queued replots, then the repaint.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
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

// Band 2 at 1 kHz, +3 dB, where the drag starts: both benchmarks draw this same curve.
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

void BM_DragStep(benchmark::State& state)
{
    EqPlotSurface* plot = g_page->plotSurface();
    QPointF a, b;
    if (!pressOnBand(state, plot, &a, &b))
        return;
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
}

// Both in one loop, step by step, so that the load of a shared machine weighs on both alike:
// the ratio of the drag step to the bare replot is the figure that counts (goal: <= 1.3).
void BM_DragOverReplot(benchmark::State& state)
{
    EqPlotSurface* plot = g_page->plotSurface();
    QPointF a, b;
    if (!pressOnBand(state, plot, &a, &b))
        return;
    using Clock = std::chrono::steady_clock;
    Clock::duration bare {};
    Clock::duration drag {};
    bool toB = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        plot->replot(QCustomPlot::rpRefreshHint);
        settle();
        const auto t1 = Clock::now();
        sendMouse(plot, QEvent::MouseMove, toB ? b : a);
        settle();
        const auto t2 = Clock::now();
        bare += t1 - t0;
        drag += t2 - t1;
        toB = !toB;
    }
    sendMouse(plot, QEvent::MouseButtonRelease, a);
    const double n = double(state.iterations());
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / n;
    state.counters["drag_us"] = std::chrono::duration<double, std::micro>(drag).count() / n;
    state.counters["ratio"] = double(drag.count()) / double(bare.count());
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
    // No device is open: writeWord fails at once, as it does with nothing plugged in, so the
    // figures are the page's own cost.
    EqModule page;
    page.resize(1208, 700);
    page.show();
    page.loadFromImage();
    settle();
    g_page = &page;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Deconvolving a recorded sweep of 2^18 samples into its impulse response (the recording's
// spectrum times the inverse filter's, back to time), against the bare forward and inverse
// FFT of the same length on FFTW's own arrays: the least any FFT deconvolution can cost. Both
// run in the same process; the ratio printed at the end is ours / bare, goal at most 1.5.
// Before timing, the deconvolution is checked to find a known delay.

#include "measure/impulseanalysis.h"
#include "measure/measurement.h"
#include "measure/sweep.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{

constexpr size_t kFrame = size_t(1) << 18;
constexpr int kDelay = 777;

SweepSettings benchSweep()
{
    SweepSettings s;
    // Rounded to the synchronised length, so leave room for it within the frame.
    s.sweepSamples = int(kFrame) - 40000;
    return s;
}

std::vector<double> recording(const ExpSweep& sweep)
{
    std::vector<double> y(kFrame, 0.0);
    for (size_t i = 0; i < sweep.signal().size() && i + kDelay < kFrame; ++i)
        y[i + kDelay] = 0.5 * sweep.signal()[i];
    return y;
}

void BM_Deconvolve_Ours(benchmark::State& state)
{
    const ExpSweep sweep(benchSweep());
    const SweepDeconvolver deconvolver(sweep, kFrame);
    const std::vector<double> y = recording(sweep);
    for (auto _ : state) {
        std::vector<double> ir = deconvolver.impulseResponse(y);
        benchmark::DoNotOptimize(ir.data());
    }
}
BENCHMARK(BM_Deconvolve_Ours)->Unit(benchmark::kMillisecond);

void BM_Deconvolve_BareFft(benchmark::State& state)
{
    double* real = fftw_alloc_real(kFrame);
    fftw_complex* spectrum = fftw_alloc_complex(kFrame / 2 + 1);
    const fftw_plan forward = fftw_plan_dft_r2c_1d(int(kFrame), real, spectrum, FFTW_ESTIMATE);
    const fftw_plan inverse = fftw_plan_dft_c2r_1d(int(kFrame), spectrum, real, FFTW_ESTIMATE);
    const ExpSweep sweep(benchSweep());
    const std::vector<double> y = recording(sweep);
    std::copy(y.begin(), y.end(), real);
    for (auto _ : state) {
        fftw_execute(forward);
        fftw_execute(inverse);
        benchmark::DoNotOptimize(real);
    }
    fftw_destroy_plan(forward);
    fftw_destroy_plan(inverse);
    fftw_free(real);
    fftw_free(spectrum);
}
BENCHMARK(BM_Deconvolve_BareFft)->Unit(benchmark::kMillisecond);

// A sound card that answers at once with what was played, half as loud and 777 samples late:
// what a measurement costs beyond the take's own time.
class InstantLoop : public AudioIo
{
public:
    std::vector<AudioDeviceInfo> devices(QString*) override { return {}; }
    bool playAndRecord(const DuplexRequest&, const std::vector<float>& played, std::vector<float>* recorded,
        const DuplexProgress&, const std::atomic<bool>*, QString*) override
    {
        recorded->assign(played.size(), 0.0f);
        for (size_t i = 0; i + kDelay < played.size(); ++i)
            (*recorded)[i + kDelay] = 0.5f * played[i];
        return true;
    }
};

// The whole measurement of one 2^18-sample sweep with its silent take: deconvolution,
// alignment, response, noise floor and harmonics.
void BM_MeasureOverhead(benchmark::State& state)
{
    InstantLoop loop;
    MeasureSettings settings;
    settings.sweep = benchSweep();
    for (auto _ : state) {
        MeasureResult result;
        QString error;
        benchmark::DoNotOptimize(measure(loop, settings, {}, nullptr, &result, &error));
    }
}
BENCHMARK(BM_MeasureOverhead)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.iterations > 0 && r.run_type == Run::RT_Iteration)
                m_ms[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const ExpSweep sweep(benchSweep());
    const bool found = findPeak(SweepDeconvolver(sweep, kFrame).impulseResponse(recording(sweep))) == kDelay;
    std::printf("deconvolution: %s\n", found ? "finds the known delay" : "DOES NOT find the known delay");

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ours = reporter.m_ms.find("BM_Deconvolve_Ours");
    const auto bare = reporter.m_ms.find("BM_Deconvolve_BareFft");
    if (ours != reporter.m_ms.end() && bare != reporter.m_ms.end() && bare->second > 0) {
        const double ratio = ours->second / bare->second;
        std::printf(
            "deconvolution of 2^18 samples: ours %.2f ms, bare FFT pair %.2f ms, ratio %.3f (goal at most 1.5): %s\n",
            ours->second, bare->second, ratio, ratio <= 1.5 ? "met" : "NOT met");
    }
    const auto overhead = reporter.m_ms.find("BM_MeasureOverhead");
    if (overhead != reporter.m_ms.end())
        std::printf("a measurement's work beyond its takes: %.0f ms (goal: the sweep's time + at most 500 ms): %s\n",
            overhead->second, overhead->second <= 500.0 ? "met" : "NOT met");
    return found ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// One band edit's math as the equalizer page does it (redesign the band, evaluate its response on
// the plot grid, re-sum the five bands), against a straightforward double-precision evaluation of
// the same biquads on the same grid with the trigonometry computed per point. Both run in the same
// process; the ratio printed at the end is ours / reference. Before timing, every edit's total
// curve is checked to be the same, bit for bit, in both.

#include "core/eq/eqband.h"
#include "core/eq/filterdesign.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t kBands = 5;

// A drag of band 2 across the spectrum with its gain moving, over a mixed set of five bands.
std::vector<BandDesign> editSequence()
{
    std::vector<BandDesign> edits;
    const EqFilterType types[] = { EqFilterType::Peak, EqFilterType::LowShelf, EqFilterType::HighShelf,
        EqFilterType::LowPass, EqFilterType::HighPass };
    for (int i = 0; i < 64; ++i) {
        const double f = 20.0 * std::pow(1000.0, i / 63.0);
        edits.push_back(EqBandCodec::design({ f, -12.0 + 24.0 * (i % 17) / 16.0, 0.7 + (i % 5), int(types[i % 5]) }));
    }
    return edits;
}

std::array<BandDesign, kBands> initialBands()
{
    // As the page designs its bands: from the fields their words hold.
    const auto design = [](double f, double gain, double q, EqFilterType type) {
        return EqBandCodec::design({ f, gain, q, int(type) });
    };
    return { design(61, 3, 0.7, EqFilterType::LowShelf), design(122, -2, 1.0, EqFilterType::Peak),
        design(1000, 6, 0.7, EqFilterType::Peak), design(5000, -4, 2.0, EqFilterType::Peak),
        design(12000, 2, 0.7, EqFilterType::HighShelf) };
}

// The reference: the same response formula, cosines and sines computed at every point.
std::vector<double> referenceResponse(const BiquadCoefficients& c, double unity, const std::vector<double>& grid)
{
    const double b0 = c.b0, b1 = c.b1, b2 = c.b2, c1 = c.c1, c2 = c.c2;
    std::vector<double> out(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double w = -6.283185307179586 * grid[i] / kEqSampleRate;
        const double cw = std::cos(w), sw = std::sin(w), c2w = std::cos(2.0 * w), s2w = std::sin(2.0 * w);
        const double reN = b0 + b1 * cw + b2 * c2w;
        const double imN = b1 * sw + b2 * s2w;
        const double reD = unity - c1 * cw - c2 * c2w;
        const double imD = -c1 * sw - c2 * s2w;
        const double x = reN * reD + imN * imD;
        const double y = imN * reD - reN * imD;
        const double m = reD * reD + imD * imD;
        out[i] = 10.0 * std::log10((x / m) * (x / m) + (y / m) * (y / m));
    }
    return out;
}

std::vector<double> referenceSum(const std::vector<std::vector<double>>& responses)
{
    std::vector<double> total(responses[0].size(), 0.0);
    for (const auto& r : responses)
        for (std::size_t i = 0; i < r.size(); ++i)
            total[i] += r[i];
    return total;
}

struct Curves {
    std::vector<std::vector<double>> responses;
    std::vector<double> total;
};

std::vector<double> oursRespond(const BandDesign& d)
{
    return bandResponse(designBand(d), coefficientUnity(d.type), frequencyGrid());
}

std::vector<double> referenceRespond(const BandDesign& d)
{
    return referenceResponse(designBand(d), coefficientUnity(d.type), frequencyGrid());
}

Curves startCurves(std::vector<double> (*respond)(const BandDesign&))
{
    Curves c;
    for (const BandDesign& d : initialBands())
        c.responses.push_back(respond(d));
    return c;
}

void oursEdit(Curves& c, const BandDesign& d)
{
    c.responses[2] = oursRespond(d);
    c.total = summedCurve(c.responses, kBands);
}

void referenceEdit(Curves& c, const BandDesign& d)
{
    c.responses[2] = referenceRespond(d);
    c.total = referenceSum(c.responses);
}

bool sameResults()
{
    Curves ours = startCurves(oursRespond);
    Curves ref = startCurves(referenceRespond);
    for (const BandDesign& d : editSequence()) {
        oursEdit(ours, d);
        referenceEdit(ref, d);
        if (ours.total.size() != ref.total.size()
            || std::memcmp(ours.total.data(), ref.total.data(), ours.total.size() * sizeof(double)) != 0)
            return false;
    }
    return true;
}

void BM_BandEdit_Ours(benchmark::State& state)
{
    const std::vector<BandDesign> edits = editSequence();
    Curves c = startCurves(oursRespond);
    std::size_t k = 0;
    for (auto _ : state) {
        oursEdit(c, edits[k++ % edits.size()]);
        benchmark::DoNotOptimize(c.total.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BandEdit_Ours);

void BM_BandEdit_Reference(benchmark::State& state)
{
    const std::vector<BandDesign> edits = editSequence();
    Curves c = startCurves(referenceRespond);
    std::size_t k = 0;
    for (auto _ : state) {
        referenceEdit(c, edits[k++ % edits.size()]);
        benchmark::DoNotOptimize(c.total.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BandEdit_Reference);

// Collects the mean CPU time per iteration of every run for the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.iterations > 0 && r.run_type == Run::RT_Iteration)
                m_ns[r.benchmark_name()] = r.GetAdjustedCPUTime(); // default unit: ns
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_ns;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const bool same = sameResults();
    std::printf("results: %s\n", same ? "identical to the reference, bit for bit" : "DIFFERENT from the reference");

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ours = reporter.m_ns.find("BM_BandEdit_Ours");
    const auto ref = reporter.m_ns.find("BM_BandEdit_Reference");
    if (ours != reporter.m_ns.end() && ref != reporter.m_ns.end() && ref->second > 0) {
        const double ratio = ours->second / ref->second;
        std::printf("one band edit: ours %.0f ns, reference %.0f ns, ratio %.3f (goal at most 0.5): %s\n", ours->second,
            ref->second, ratio, ratio <= 0.5 ? "met" : "NOT met");
    }
    return same ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/impulseanalysis.h"

#include "measure/fft.h"
#include "measure/sweep.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Half raised cosine, clamped to 0 below x = 0 and to 1 above x = 1. For example, rise(0.5) = 0.5.
double rise(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// Smallest power of two not below n: 0 and 1 give 1, and 5 gives 8.
size_t nextPow2(size_t n)
{
    size_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

int wrap(long long i, size_t n)
{
    const long long m = (long long)n;
    // C++'s % keeps the sign of i, hence adding m and taking % again. For example, wrap(-3, 8) =
    // 5.
    return int(((i % m) + m) % m);
}

// The spectrum of impulse[start .. start+pre+post) with `pre` samples before the reference
// point, tapered, zero-padded to at least four times its length, with time 0 at the reference.
struct Spectrum {
    std::vector<std::complex<double>> bins;
    double binHz = 1.0;
};

Spectrum windowedSpectrum(const std::vector<double>& impulse, int sampleRate, int reference, int pre, int post)
{
    // Four times the window, rounded up to a power of two, with at least 65536 samples. For
    // example, pre 960 + post 24000 gives 99840, which becomes 131072.
    const size_t frame = std::max<size_t>(nextPow2(size_t(4 * (pre + post))), 1 << 16);
    std::vector<double> x(frame, 0.0);
    const int taperOut = std::max(1, post / 5);
    // Negative i wraps to the end of the frame, so the reference lands at index 0 and the latency
    // adds no linear phase.
    for (int i = -pre; i < post; ++i) {
        double w = 1.0;
        // The weight is 0 at i = -pre and rises to 1 at i = 0. At i = post-1 the fade-out is down
        // to rise(1/taperOut).
        if (i < 0)
            w = rise(double(i + pre) / std::max(pre, 1));
        else if (i >= post - taperOut)
            w = rise(double(post - i) / taperOut);
        // The impulse is read circularly, so a window running past either end takes samples from
        // the other end.
        x[size_t(wrap(i, frame))] = w * impulse[size_t(wrap((long long)reference + i, impulse.size()))];
    }
    RealFft fft(frame);
    // Bin spacing is sampleRate/frame, for example 48000/65536 ≈ 0.732 Hz.
    return { fft.forward(x), double(sampleRate) / double(frame) };
}

std::complex<double> at(const Spectrum& s, double f)
{
    const double pos = f / s.binHz;
    // k is capped at bins-2 so k+1 stays in range. Above the last bin, t exceeds 1 and the value
    // is extrapolated. pos 10.25 gives 0.75·bins[10] + 0.25·bins[11].
    const size_t k = std::min(size_t(pos), s.bins.size() - 2);
    const double t = pos - double(k);
    return (1.0 - t) * s.bins[k] + t * s.bins[k + 1];
}

// Magnitude in dB at f, from a power average over 1/n octave when n > 0; below the point
// where the width holds fewer than two bins, the interpolated value.
double levelAt(const Spectrum& s, const std::vector<double>& cumulative, double f, int n)
{
    // For n = 3 the band runs from f/2^(1/6) to f·2^(1/6). Only whole bins a..b inside it count,
    // and at least three are needed (b > a+1).
    if (n > 0) {
        const double half = std::pow(2.0, 0.5 / n);
        const double lo = f / half / s.binHz;
        const double hi = f * half / s.binHz;
        const size_t a = size_t(std::ceil(lo));
        const size_t b = std::min(size_t(std::floor(hi)), s.bins.size() - 1);
        if (b > a + 1) {
            // cumulative[b+1] - cumulative[a] is the summed power of bins a..b inclusive.
            const double power = (cumulative[b + 1] - cumulative[a]) / double(b + 1 - a);
            return 10.0 * std::log10(std::max(power, 1e-30));
        }
    }
    return 20.0 * std::log10(std::max(std::abs(at(s, f)), 1e-15));
}

std::vector<double> cumulativePower(const Spectrum& s)
{
    // c[k] is the sum of |bin|² over bins 0..k-1, so any run of bins sums with one subtraction.
    std::vector<double> c(s.bins.size() + 1, 0.0);
    for (size_t k = 0; k < s.bins.size(); ++k)
        c[k + 1] = c[k] + std::norm(s.bins[k]);
    return c;
}
} // namespace

const std::vector<double>& responseGrid()
{
    static const std::vector<double> grid = [] {
        std::vector<double> g;
        // k runs from 0 to 535, giving 536 points; the last is 10·2^(535/48), about 22.6 kHz.
        for (int k = 0; k <= 48 * 11 + 7; ++k)
            g.push_back(10.0 * std::pow(2.0, k / 48.0));
        return g;
    }();
    return grid;
}

int findPeak(const std::vector<double>& impulse)
{
    int peak = 0;
    // Starting at -1 makes sample 0 win even when all samples are zero. Ties keep the earliest
    // index, and an empty input gives 0.
    double best = -1.0;
    for (size_t i = 0; i < impulse.size(); ++i) {
        if (std::abs(impulse[i]) > best) {
            best = std::abs(impulse[i]);
            peak = int(i);
        }
    }
    return peak;
}

std::vector<double> averageAligned(const std::vector<std::vector<double>>& impulses)
{
    if (impulses.empty())
        return {};
    const size_t n = impulses.front().size();
    const int reference = findPeak(impulses.front());
    std::vector<double> sum(n, 0.0);
    for (const std::vector<double>& ir : impulses) {
        // Reading ir at i+shift moves its peak onto the reference. With the reference at 100 and
        // this peak at 105, shift is 5 and sum[100] takes ir[105].
        const int shift = findPeak(ir) - reference;
        // The output has the first response's length. A shorter response adds only over its own
        // length, and every sum is still divided by the number of responses.
        for (size_t i = 0; i < n && i < ir.size(); ++i)
            sum[i] += ir[size_t(wrap((long long)i + shift, ir.size()))];
    }
    for (double& v : sum)
        v /= double(impulses.size());
    return sum;
}

FrequencyResponse responseOf(const std::vector<double>& impulse, int sampleRate, int peak, const ResponseWindow& window,
    const std::vector<double>& frequencyHz, int smoothingFraction)
{
    FrequencyResponse r;
    if (impulse.empty())
        return r;
    // Each part is capped at half the impulse, so pre + post never exceeds its length and no
    // sample is read twice.
    const int limit = int(impulse.size()) / 2;
    const auto samples = [&](double ms) { return int(std::lround(ms * sampleRate / 1000.0)); };
    const int pre = std::clamp(samples(window.preMs), 0, limit);
    // With the defaults at 48 kHz, pre is 960 samples and post is 24000.
    const int post = std::clamp(samples(window.postMs), 16, limit);
    // The window lengths used: the whole post part, then halves of it down to the shortest
    // any frequency asks for; a frequency between two of them takes its level in between.
    std::vector<int> lengths { post };
    if (window.cycles > 0.0 && !frequencyHz.empty()) {
        const double highest = *std::max_element(frequencyHz.begin(), frequencyHz.end());
        // The shortest length is `cycles` periods of the highest frequency, but never under
        // minimumPostMs. At 48 kHz, 1000 cycles and 22.6 kHz give about 2120 samples, so 24000
        // halves to 12000, 6000, 3000 and 1500, then stops.
        const int shortest = std::max(samples(window.minimumPostMs), int(window.cycles * sampleRate / highest));
        while (
            lengths.back() / 2 >= std::max(shortest, 16) / 2 && lengths.back() / 2 >= 16 && lengths.back() > shortest)
            lengths.push_back(lengths.back() / 2);
    }
    // One spectrum per length, each with its prefix power sums, computed once and shared by every
    // frequency.
    std::vector<Spectrum> spectra;
    std::vector<std::vector<double>> cumulative;
    for (int length : lengths) {
        spectra.push_back(windowedSpectrum(impulse, sampleRate, peak, pre, length));
        cumulative.push_back(cumulativePower(spectra.back()));
    }
    r.frequencyHz = frequencyHz;
    double previous = 0.0;
    double turns = 0.0;
    for (size_t i = 0; i < frequencyHz.size(); ++i) {
        const double f = frequencyHz[i];
        // Position among the window lengths: 0 the longest, 1 the next (half as long), ...
        double position = 0.0;
        if (lengths.size() > 1) {
            // wanted is the post length holding `cycles` periods of f; position counts the
            // halvings from post to it. At 48 kHz with post 24000 and 6 kHz, wanted is 8000 and
            // position is log2 3 ≈ 1.58. That mixes the 12000 spectrum (42%) with the 6000 one
            // (58%).
            const double wanted = std::max(window.cycles * sampleRate / f, double(samples(window.minimumPostMs)));
            position = std::clamp(std::log2(double(post) / wanted), 0.0, double(lengths.size() - 1));
        }
        const size_t j = std::min(size_t(position), lengths.size() - 1);
        const double t = position - double(j);
        double db = levelAt(spectra[j], cumulative[j], f, smoothingFraction);
        if (t > 0.0 && j + 1 < lengths.size())
            db = (1.0 - t) * db + t * levelAt(spectra[j + 1], cumulative[j + 1], f, smoothingFraction);
        r.db.push_back(db);
        // Phase comes from spectrum j alone: it is never blended or smoothed.
        double phase = std::arg(at(spectra[j], f)) * 180.0 / kPi;
        if (i > 0) {
            // The turn count carries over between points. For example, 170° followed by -175°
            // becomes 185°.
            while (phase + turns - previous > 180.0)
                turns -= 360.0;
            while (phase + turns - previous < -180.0)
                turns += 360.0;
        }
        previous = phase + turns;
        r.phaseDegrees.push_back(previous);
    }
    return r;
}

std::vector<double> smoothDb(const std::vector<double>& f, const std::vector<double>& db, int n)
{
    if (n <= 0 || f.size() < 2)
        return db;
    // For n = 6 on the 1/48-octave grid, this covers four points on each side, nine in all. The
    // 1e-9 keeps points lying exactly on the edge despite rounding.
    const double half = 0.5 / n; // octaves each side
    std::vector<double> out(db.size());
    for (size_t i = 0; i < f.size(); ++i) {
        const double centre = std::log2(f[i]);
        double sum = 0.0;
        int count = 0;
        for (size_t j = 0; j < f.size(); ++j) {
            if (std::abs(std::log2(f[j]) - centre) <= half + 1e-9) {
                // Power is averaged rather than dB, so peaks weigh more than dips.
                sum += std::pow(10.0, db[j] / 10.0);
                ++count;
            }
        }
        out[i] = 10.0 * std::log10(sum / std::max(count, 1));
    }
    return out;
}

std::vector<HarmonicCurve> harmonicDistortion(const std::vector<double>& impulse, int sampleRate, int peak,
    const ExpSweep& sweep, const std::vector<double>& frequencyHz, int maxOrder, int smoothingFraction)
{
    std::vector<HarmonicCurve> curves;
    if (impulse.empty())
        return curves;
    // Samples ahead of the peak at which the k-th harmonic's impulse is read.
    const auto advance = [&](int k) { return sweep.harmonicAdvanceSeconds(k) * sampleRate; };
    // The same window for the linear response and every harmonic: from a quarter of the gap to
    // the next harmonic before each, to most of the gap to the previous one after it.
    const int gapAbove = int((advance(maxOrder + 1) - advance(maxOrder)) / 4.0);
    // Sized only from the gaps around maxOrder. With advances 1000, 1200 and 1300 for orders 4, 5
    // and 6, and maxOrder 5, pre is 25 and post is 160.
    const int gapBelow = int((advance(maxOrder) - advance(maxOrder - 1)) * 0.8);
    const int pre = std::max(gapAbove, 1);
    const int post = std::max(gapBelow, 16);
    const Spectrum linear = windowedSpectrum(impulse, sampleRate, peak, pre, post);
    const std::vector<double> linearPower = cumulativePower(linear);
    for (int k = 2; k <= maxOrder; ++k) {
        const int where = peak - int(std::lround(advance(k)));
        // A negative `where` wraps to the end of the impulse.
        const Spectrum h = windowedSpectrum(impulse, sampleRate, wrap(where, impulse.size()), pre, post);
        const std::vector<double> power = cumulativePower(h);
        HarmonicCurve c;
        c.order = k;
        for (double f : frequencyHz) {
            // k·f must lie at least 1/8 octave below the sweep's end, and f not below its start.
            // For a sweep to 20 kHz and k = 3, every f above about 6.11 kHz gets NaN.
            if (k * f > sweep.endHz() * std::pow(2.0, -1.0 / 8.0) || f < sweep.startHz()) {
                c.db.push_back(std::numeric_limits<double>::quiet_NaN());
                continue;
            }
            // Harmonic level at k·f minus linear level at f, both smoothed alike. For example, -40
            // dB is 1% of the linear amplitude.
            c.db.push_back(
                levelAt(h, power, k * f, smoothingFraction) - levelAt(linear, linearPower, f, smoothingFraction));
        }
        curves.push_back(std::move(c));
    }
    return curves;
}

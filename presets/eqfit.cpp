// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/eqfit.h"

#include "core/eq/idealresponse.h"
#include "core/eq/portablemath.h"

#include <nlopt.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>

FitScore scoreResponse(const std::vector<double>& f, const std::vector<double>& response,
    const std::vector<double>& target, double fmin, double fmax)
{
    double sum = 0.0;
    int n = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] >= fmin && f[i] <= fmax) {
            sum += target[i] - response[i];
            ++n;
        }
    }
    FitScore s;
    if (n == 0)
        return s;
    s.offsetDb = sum / n;
    double sq = 0.0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] >= fmin && f[i] <= fmax) {
            const double e = response[i] + s.offsetDb - target[i];
            sq += e * e;
            s.maxDb = std::max(s.maxDb, std::abs(e));
        }
    }
    s.rmsDb = std::sqrt(sq / n);
    return s;
}

std::vector<double> fixedPointResponse(const DeviceBands& bands, const std::vector<double>& f)
{
    std::vector<double> total(f.size(), 0.0);
    for (const DeviceBand& b : bands) {
        const BandDesign d = b.design();
        const std::vector<double> r = bandResponse(designBand(d), coefficientUnity(d.type), f);
        for (size_t i = 0; i < f.size(); ++i)
            total[i] += r[i];
    }
    return total;
}

namespace
{

// Continuous parameters of one band: log frequency, gain in dB, log Q.
struct Params {
    EqFilterType type = EqFilterType::Peak;
    double logF = portable::log(1000.0);
    double gain = 0.0;
    double logQ = portable::log(0.7);

    bool operator==(const Params& o) const
    {
        return type == o.type && logF == o.logF && gain == o.gain && logQ == o.logQ;
    }
};

const double kLogFMin = portable::log(double(EqLimits::kMinFrequencyHz));
const double kLogFMax = portable::log(double(EqLimits::kMaxFrequencyHz));
const double kLogQMin = portable::log(EqLimits::kMinQ10 / 10.0);
const double kLogQMax = portable::log(EqLimits::kMaxQ10 / 10.0);
constexpr double kMaxGain = EqLimits::kMaxGain10 / 10.0;
constexpr double kDbPerNeper = 4.342944819032518; // 10 / ln 10: power ratio to dB with one log
// Weight of the squared excess over the boost limit (summed over the grid) against the mean
// squared error: a violation costs far more than any gain in fit.
constexpr double kBoostPenalty = 4.0;
// Weight of the mean squared lift: a tie-break small against any real difference in error, so
// that of two sets that fit equally well the one that cuts wins.
constexpr double kLiftPreference = 1e-4;

constexpr EqFilterType kAllTypes[] = { EqFilterType::Peak, EqFilterType::LowShelf, EqFilterType::HighShelf,
    EqFilterType::LowPass, EqFilterType::HighPass };

// A uniform number in [0, 1) from the generator's raw output, the same with every C++ library
// (the standard fixes mt19937's sequence, not what its distributions make of it).
double unit(std::mt19937& random)
{
    return double(random() >> 5) / double(1u << 27);
}

// The weight of the error at f: full up to fullWeightUpToHz, then falling linearly in log
// frequency to weightAbove one octave higher; none outside [from, to].
double errorWeight(double f, const FitOptions& options, double from, double to)
{
    if (f < from || f > to)
        return 0.0;
    const double octaves = f > options.fullWeightUpToHz ? portable::log2(f / options.fullWeightUpToHz) : 0.0;
    return 1.0 - (1.0 - options.weightAbove) * std::min(octaves, 1.0);
}

bool hasHighShelf(const std::vector<Params>& bands, size_t except)
{
    for (size_t k = 0; k < bands.size(); ++k) {
        if (k != except && bands[k].type == EqFilterType::HighShelf)
            return true;
    }
    return false;
}

// One band of the search on the grid: powers of the band per point, recomputed only when the
// band's parameters change.
struct CachedBand {
    Params params;
    bool valid = false;
    std::vector<double> num, den, power; // |numerator|², |denominator|² and their ratio
};

// |H(e^jω)|² of a biquad with real coefficients is (n0 + n1 φ + n2 φ²) / (d0 + d1 φ + d2 φ²) with
// φ = sin²(ω/2); these are the six coefficients. In this form nothing cancels at low frequencies
// (in powers of cos ω both polynomials are small differences of large terms there).
struct PowerCoefficients {
    std::array<double, 6> c {};
};

PowerCoefficients powerCoefficients(EqFilterType type, const BiquadAngle& angle, double amplitude, double q)
{
    const IdealBiquad b = idealBiquad(type, angle, amplitude, q);
    const double a0 = 1.0;
    return { { (b.b0 + b.b1 + b.b2) * (b.b0 + b.b1 + b.b2), -4.0 * (b.b0 * b.b1 + 4.0 * b.b0 * b.b2 + b.b1 * b.b2),
        16.0 * b.b0 * b.b2, (a0 + b.a1 + b.a2) * (a0 + b.a1 + b.a2), -4.0 * (a0 * b.a1 + 4.0 * a0 * b.a2 + b.a1 * b.a2),
        16.0 * a0 * b.a2 } };
}

BiquadAngle angleAt(double logF)
{
    return biquadAngle(portable::exp(logF), kEqSampleRate);
}

PowerCoefficients powerCoefficients(const Params& p)
{
    return powerCoefficients(p.type, angleAt(p.logF), biquadAmplitude(p.gain), portable::exp(p.logQ));
}

// The derivatives of the six coefficients by log frequency, gain and log Q. The coefficients are
// smooth functions of the three, so a central difference is accurate to about 1e-10; below the
// smallest Q the designs turn into pass-through, so there the difference looks only upwards.
// Each step moves one parameter, so the angle, the amplitude and Q are worked out once per value.
std::array<PowerCoefficients, 3> powerDerivatives(const Params& p)
{
    constexpr double h = 1e-5;
    const double logQLo = p.logQ - h >= kLogQMin ? p.logQ - h : p.logQ;
    const BiquadAngle angle = angleAt(p.logF), angleLo = angleAt(p.logF - h), angleHi = angleAt(p.logF + h);
    // (Low-pass and high-pass take no gain: their designs ignore the amplitude.)
    const double amplitude = biquadAmplitude(p.gain), amplitudeLo = biquadAmplitude(p.gain - h),
                 amplitudeHi = biquadAmplitude(p.gain + h);
    const double q = portable::exp(p.logQ), qLo = logQLo == p.logQ ? q : portable::exp(logQLo),
                 qHi = portable::exp(p.logQ + h);
    const std::array<std::pair<PowerCoefficients, PowerCoefficients>, 3> ends { {
        { powerCoefficients(p.type, angleLo, amplitude, q), powerCoefficients(p.type, angleHi, amplitude, q) },
        { powerCoefficients(p.type, angle, amplitudeLo, q), powerCoefficients(p.type, angle, amplitudeHi, q) },
        { powerCoefficients(p.type, angle, amplitude, qLo), powerCoefficients(p.type, angle, amplitude, qHi) },
    } };
    const std::array<double, 3> widths { (p.logF + h) - (p.logF - h), (p.gain + h) - (p.gain - h),
        (p.logQ + h) - logQLo };
    std::array<PowerCoefficients, 3> d;
    for (size_t j = 0; j < 3; ++j) {
        for (size_t m = 0; m < 6; ++m)
            d[j].c[m] = (ends[j].second.c[m] - ends[j].first.c[m]) / widths[j];
    }
    return d;
}

class Fitter
{
public:
    // The grid is every `decimate`-th point of the plot's grid (1 % apart), all of it: points
    // outside [from, to] have no weight in the error but count for the boost limit.
    Fitter(const TargetCurve& target, const FitOptions& options, double from, double to, int decimate)
        : m_maxBoost(std::max(0.0, options.maxBoostDb))
        , m_maxEvaluations(options.maxEvaluations > 0 ? options.maxEvaluations : FitOptions::kDefaultEvaluations)
        , m_random(options.seed)
    {
        const std::vector<double>& plot = frequencyGrid();
        for (size_t i = 0; i < plot.size(); i += size_t(decimate))
            m_f.push_back(plot[i]);
        m_target = target.at(m_f);
        for (size_t i = 0; i < m_f.size(); ++i) {
            const double f = m_f[i];
            m_weight.push_back(errorWeight(f, options, from, to));
            if (f >= from && f <= to) {
                m_first = std::min(m_first, i);
                m_last = i;
            }
            const double sine = portable::sin(3.141592653589793 * f / kEqSampleRate);
            const double phi = sine * sine;
            m_phi.push_back(phi);
            m_phi2.push_back(phi * phi);
        }
        m_power.resize(m_f.size());
        m_db.resize(m_f.size());
        m_cache.resize(5);
    }

    bool empty() const { return m_last < m_first; }
    bool budgetLeft() const { return m_evaluations < m_maxEvaluations; }
    int remaining() const { return std::max(0, m_maxEvaluations - m_evaluations); }
    int evaluations() const { return m_evaluations; }
    double maxBoost() const { return m_maxBoost; }
    std::mt19937& random() { return m_random; }

    // |H|² of one ideal band at every grid point, with its numerator and denominator.
    void bandPower(const Params& p, CachedBand* out) const
    {
        const PowerCoefficients pc = powerCoefficients(p);
        const std::array<double, 6>& c = pc.c;
        out->num.resize(m_f.size());
        out->den.resize(m_f.size());
        out->power.resize(m_f.size());
        for (size_t i = 0; i < m_f.size(); ++i) {
            out->num[i] = c[0] + c[1] * m_phi[i] + c[2] * m_phi2[i];
            out->den[i] = c[3] + c[4] * m_phi[i] + c[5] * m_phi2[i];
            out->power[i] = out->num[i] / out->den[i];
        }
    }

    // The error of `moving` over the bands held still in `fixedDb`: weighted mean squared error
    // after the best offset, plus the boost limit's penalty and the small preference for cuts.
    // Only the bands whose parameters changed since the last call are computed again. With
    // `gradient` (three entries per band: log frequency, gain, log Q) also its derivatives,
    // exact up to those of the filter coefficients. Such an evaluation counts as (bands + 3) / 2
    // evaluations, about what it costs against one that recomputes a single band (2 for one
    // band, 4 for five).
    double cost(const std::vector<double>& fixedDb, const std::vector<Params>& moving, double* gradient = nullptr)
    {
        m_evaluations += gradient ? (int(moving.size()) + 3) / 2 : 1;
        std::fill(m_power.begin(), m_power.end(), 1.0);
        for (size_t k = 0; k < moving.size(); ++k) {
            CachedBand& c = m_cache[k];
            if (!c.valid || !(c.params == moving[k])) {
                bandPower(moving[k], &c);
                c.params = moving[k];
                c.valid = true;
            }
            for (size_t i = 0; i < m_f.size(); ++i)
                m_power[i] *= c.power[i];
        }
        for (size_t i = 0; i < m_f.size(); ++i)
            m_db[i] = std::max(m_power[i], 1e-30);
        portable::log(m_db.data(), m_db.data(), m_db.size());
        for (size_t i = 0; i < m_f.size(); ++i)
            m_db[i] = fixedDb[i] + kDbPerNeper * m_db[i];
        const double value = score(m_db, gradient ? &m_slope : nullptr);
        if (!gradient)
            return value;
        // d cost / d parameter = Σ slope_i · dB_i/d parameter, and dB_i = kDbPerNeper ·
        // (d num_i / num_i − d den_i / den_i) with num_i and den_i linear in the six
        // coefficients: six sums per band carry every parameter's derivative.
        for (size_t k = 0; k < moving.size(); ++k) {
            const CachedBand& c = m_cache[k];
            std::array<double, 6> sums {};
            for (size_t i = 0; i < m_f.size(); ++i) {
                const double n = m_slope[i] / c.num[i], d = m_slope[i] / c.den[i];
                sums[0] += n, sums[1] += n * m_phi[i], sums[2] += n * m_phi2[i];
                sums[3] += d, sums[4] += d * m_phi[i], sums[5] += d * m_phi2[i];
            }
            const std::array<PowerCoefficients, 3> dc = powerDerivatives(moving[k]);
            for (size_t j = 0; j < 3; ++j) {
                double g = 0.0;
                for (size_t m = 0; m < 6; ++m)
                    g += (m < 3 ? 1.0 : -1.0) * dc[j].c[m] * sums[m];
                gradient[3 * k + j] = kDbPerNeper * g;
            }
        }
        return value;
    }

    // The cost of a whole set's curve in dB on the grid, and with `slope` its derivative by each
    // point's level.
    double score(const std::vector<double>& db, std::vector<double>* slope = nullptr) const
    {
        double sum = 0.0, sq = 0.0, n = 0.0, excess = 0.0, lift = 0.0;
        for (size_t i = 0; i < m_f.size(); ++i) {
            const double e = db[i] - m_target[i];
            sum += m_weight[i] * e;
            sq += m_weight[i] * e * e;
            n += m_weight[i];
            const double over = db[i] - m_maxBoost;
            if (over > 0)
                excess += over * over;
            if (db[i] > 0)
                lift += db[i] * db[i];
        }
        const double size = double(m_f.size());
        if (slope) {
            slope->resize(m_f.size());
            for (size_t i = 0; i < m_f.size(); ++i) {
                const double e = db[i] - m_target[i];
                (*slope)[i] = 2.0 * m_weight[i] * (e - sum / n) / n + 2.0 * kBoostPenalty * std::max(0.0, db[i] - m_maxBoost)
                    + 2.0 * kLiftPreference * std::max(0.0, db[i]) / size;
            }
        }
        return sq / n - (sum / n) * (sum / n) + kBoostPenalty * excess + kLiftPreference * lift / size;
    }

    std::vector<double> responseDb(const std::vector<Params>& bands) const
    {
        std::vector<double> db(m_f.size(), 0.0);
        CachedBand band;
        for (const Params& p : bands) {
            bandPower(p, &band);
            for (size_t i = 0; i < m_f.size(); ++i)
                db[i] += 10.0 * portable::log10(std::max(band.power[i], 1e-30));
        }
        return db;
    }

    double gainCeiling() const { return std::min(kMaxGain, m_maxBoost); }

    // Local search over the parameters of `moving` with the others held in `fixedDb`: NLopt's
    // L-BFGS with the gradient above, which settles fifteen parameters in a few dozen
    // evaluations (a derivative-free search needs hundreds). `maxEvaluations` counts its calls.
    double refine(const std::vector<double>& fixedDb, std::vector<Params>* moving, int maxEvaluations)
    {
        const size_t n = moving->size() * 3;
        std::vector<double> x(n), lo(n), hi(n);
        for (size_t k = 0; k < moving->size(); ++k) {
            const Params& p = (*moving)[k];
            x[3 * k] = p.logF, lo[3 * k] = kLogFMin, hi[3 * k] = kLogFMax;
            x[3 * k + 1] = p.gain, lo[3 * k + 1] = -kMaxGain, hi[3 * k + 1] = gainCeiling();
            x[3 * k + 2] = p.logQ, lo[3 * k + 2] = kLogQMin, hi[3 * k + 2] = kLogQMax;
            for (size_t m = 3 * k; m < 3 * k + 3; ++m)
                x[m] = std::clamp(x[m], lo[m], hi[m]);
        }
        struct Context {
            Fitter* self;
            const std::vector<double>* fixedDb;
            std::vector<Params> bands;
        } ctx { this, &fixedDb, *moving };
        nlopt::opt opt(nlopt::LD_LBFGS, unsigned(n));
        opt.set_lower_bounds(lo);
        opt.set_upper_bounds(hi);
        opt.set_maxeval(std::max(1, maxEvaluations));
        opt.set_ftol_abs(1e-7);
        opt.set_min_objective(
            [](const std::vector<double>& v, std::vector<double>& g, void* data) {
                auto* c = static_cast<Context*>(data);
                take(v, &c->bands);
                return c->self->cost(*c->fixedDb, c->bands, g.empty() ? nullptr : g.data());
            },
            &ctx);
        double best = std::numeric_limits<double>::max();
        const double before = cost(fixedDb, *moving);
        try {
            opt.optimize(x, best);
        } catch (const std::exception&) {
            // A stop on round-off leaves x at the best point found.
            std::vector<Params> reached = *moving;
            take(x, &reached);
            best = cost(fixedDb, reached);
        }
        if (!(best < before))
            return before;
        take(x, moving);
        return best;
    }

    // Every start for one new band settled alone against `fixedDb`, best first: the largest
    // deviations of the residual (peaks), corners spread over the range (shelves), the ends
    // (low-pass and high-pass). Only types in `allowed` are tried.
    std::vector<std::pair<double, Params>> newBandCandidates(
        const std::vector<double>& fixedDb, const std::vector<EqFilterType>& allowed)
    {
        const auto isAllowed
            = [&](EqFilterType t) { return std::find(allowed.begin(), allowed.end(), t) != allowed.end(); };
        std::vector<double> residual(m_f.size(), 0.0);
        double mean = 0.0, n = 0.0;
        for (size_t i = m_first; i <= m_last; ++i) {
            residual[i] = m_target[i] - fixedDb[i];
            mean += m_weight[i] * residual[i];
            n += m_weight[i];
        }
        mean /= n;
        for (size_t i = m_first; i <= m_last; ++i)
            residual[i] -= mean;

        std::vector<Params> starts;
        if (isAllowed(EqFilterType::Peak)) {
            // Peaks: the three largest local extremes of the weighted residual.
            std::vector<size_t> extremes;
            for (size_t i = m_first + 1; i < m_last; ++i) {
                const double a = std::abs(residual[i]) * m_weight[i];
                if (a >= std::abs(residual[i - 1]) * m_weight[i - 1]
                    && a >= std::abs(residual[i + 1]) * m_weight[i + 1])
                    extremes.push_back(i);
            }
            std::stable_sort(extremes.begin(), extremes.end(), [&](size_t a, size_t b) {
                return std::abs(residual[a]) * m_weight[a] > std::abs(residual[b]) * m_weight[b];
            });
            extremes.resize(std::min<size_t>(extremes.size(), 3));
            for (size_t i : extremes) {
                for (double q : { 0.7, 2.0 }) {
                    Params p;
                    p.type = EqFilterType::Peak;
                    p.logF = portable::log(m_f[i]);
                    p.gain = std::clamp(residual[i], -kMaxGain, gainCeiling());
                    p.logQ = portable::log(q);
                    starts.push_back(p);
                }
            }
        }
        // Shelves: corner frequencies a factor of four apart across the range, with the mean
        // residual on the shelf's side as the gain.
        for (double f = m_f[m_first] * 2.0; f < m_f[m_last]; f *= 4.0) {
            double below = 0.0, above = 0.0;
            int nb = 0, na = 0;
            for (size_t i = m_first; i <= m_last; ++i)
                (m_f[i] < f ? (below += residual[i], ++nb) : (above += residual[i], ++na));
            const double step = (nb ? below / nb : 0.0) - (na ? above / na : 0.0);
            for (EqFilterType t : { EqFilterType::LowShelf, EqFilterType::HighShelf }) {
                if (!isAllowed(t))
                    continue;
                Params p;
                p.type = t;
                p.logF = portable::log(f);
                p.gain = std::clamp(t == EqFilterType::LowShelf ? step : -step, -kMaxGain, gainCeiling());
                p.logQ = portable::log(0.7);
                starts.push_back(p);
            }
        }
        // Low-pass and high-pass near the ends of the range: with some resonance they model a
        // rise followed by a steep fall, which no shelf or peak does with one band.
        for (EqFilterType t : { EqFilterType::LowPass, EqFilterType::HighPass }) {
            if (!isAllowed(t))
                continue;
            for (double q : { 0.7, 1.5 }) {
                Params p;
                p.type = t;
                p.logF
                    = t == EqFilterType::LowPass ? portable::log(m_f[m_last] * 0.7) : portable::log(m_f[m_first] * 1.5);
                p.gain = 0.0;
                p.logQ = portable::log(q);
                starts.push_back(p);
            }
        }
        std::vector<std::pair<double, Params>> settled;
        for (const Params& s : starts) {
            std::vector<Params> one { s };
            settled.emplace_back(refine(fixedDb, &one, 50), one.front());
        }
        std::stable_sort(
            settled.begin(), settled.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return settled;
    }

    // The types a band may take next to `bands` (without band `except`): a high shelf only when
    // no other band is one.
    std::vector<EqFilterType> typesBeside(
        const std::vector<Params>& bands, size_t except, const std::vector<EqFilterType>& layout) const
    {
        std::vector<EqFilterType> types;
        for (EqFilterType t : layout) {
            if (t != EqFilterType::HighShelf || !hasHighShelf(bands, except))
                types.push_back(t);
        }
        return types;
    }

    std::vector<double> sumDbExcept(const std::vector<Params>& bands, size_t skip) const
    {
        std::vector<Params> others;
        for (size_t k = 0; k < bands.size(); ++k) {
            if (k != skip)
                others.push_back(bands[k]);
        }
        return responseDb(others);
    }

    // Greedy: add the band of the layout's types that helps most, let all bands so far settle
    // together; then replace one band at a time with the best band given the other four, keeping
    // the change when the whole set settles to a lower error.
    double build(std::vector<Params>* bands, const std::vector<EqFilterType>& layout, int rounds)
    {
        const std::vector<double> zero(m_f.size(), 0.0);
        while (bands->size() < 5) {
            const auto candidates = newBandCandidates(responseDb(*bands), typesBeside(*bands, bands->size(), layout));
            if (candidates.empty())
                break;
            bands->push_back(candidates.front().second);
            refine(zero, bands, 200 * int(bands->size()));
        }
        double current = cost(zero, *bands);
        for (int round = 0; round < rounds && budgetLeft(); ++round) {
            bool improved = false;
            for (size_t k = 0; k < bands->size() && budgetLeft(); ++k) {
                const auto candidates = newBandCandidates(sumDbExcept(*bands, k), typesBeside(*bands, k, layout));
                if (candidates.empty())
                    continue;
                std::vector<Params> trial = *bands;
                trial[k] = candidates.front().second;
                const double c = refine(zero, &trial, 600);
                if (c < current - 1e-9) {
                    current = c;
                    *bands = trial;
                    improved = true;
                }
            }
            if (!improved)
                break;
        }
        return current;
    }

    // Draws one band of the set afresh: a type the band rule allows, a frequency uniform in log
    // over the scored range, a gain within ±8 dB (and the ceiling), Q from 0.3 to 8 uniform in log.
    void recreate(std::vector<Params>* bands)
    {
        const std::vector<EqFilterType> all(std::begin(kAllTypes), std::end(kAllTypes));
        const size_t k = m_random() % bands->size();
        Params& p = (*bands)[k];
        const std::vector<EqFilterType> types = typesBeside(*bands, k, all);
        p.type = types[m_random() % types.size()];
        const double logFrom = portable::log(m_f[m_first]), logTo = portable::log(m_f[m_last]);
        p.logF = logFrom + unit(m_random) * (logTo - logFrom);
        p.gain = std::min(gainCeiling(), (unit(m_random) - 0.5) * 16.0);
        p.logQ = portable::log(0.3) + unit(m_random) * portable::log(8.0 / 0.3);
    }

    std::vector<Params> run(int firstBands)
    {
        const std::vector<double> zero(m_f.size(), 0.0);
        const std::vector<EqFilterType> all(std::begin(kAllTypes), std::end(kAllTypes));
        std::vector<Params> bands;
        double current = std::numeric_limits<double>::max();
        const auto keep = [&](const std::vector<Params>& trial, double c) {
            if (c < current - 1e-9) {
                current = c;
                bands = trial;
            }
        };

        // Two fixed layouts: peaks only, and the shelves at the ends with peaks between them.
        {
            std::vector<Params> trial;
            keep(trial, build(&trial, { EqFilterType::Peak }, 0));
        }
        if (budgetLeft()) {
            std::vector<Params> trial;
            for (EqFilterType shelf : { EqFilterType::LowShelf, EqFilterType::HighShelf }) {
                const auto c = newBandCandidates(responseDb(trial), { shelf });
                if (!c.empty())
                    trial.push_back(c.front().second);
            }
            refine(zero, &trial, 400);
            keep(trial, build(&trial, { EqFilterType::Peak }, 0));
        }
        // The layouts the target's shape suggests: the first band decides much of where the
        // greedy build ends, so build from each of the best few first bands that differ in type
        // or lie more than an octave apart.
        const std::vector<std::pair<double, Params>> firsts = newBandCandidates(zero, all);
        std::vector<Params> chosen;
        for (const auto& candidate : firsts) {
            const Params& p = candidate.second;
            const bool distinct = std::none_of(chosen.begin(), chosen.end(),
                [&](const Params& q) { return q.type == p.type && std::abs(q.logF - p.logF) < portable::log(2.0); });
            if (distinct)
                chosen.push_back(p);
            if (int(chosen.size()) == firstBands)
                break;
        }
        for (const Params& first : chosen) {
            if (!budgetLeft())
                break;
            std::vector<Params> trial { first };
            keep(trial, build(&trial, all, 1));
        }
        // With the evaluations left, hop between basins: draw one band afresh at random (type,
        // frequency within the scored range, gain, Q), let the whole set settle from there, keep
        // what lowers the error. A settle is a gradient search and cheap, so hundreds of hops fit
        // in the budget; letting all five bands move with the new one reaches sets whose bands
        // only work together (two shelves at one corner, a resonant pass band against a shelf),
        // which the greedy layouts never build. (Redrawing two or three bands at a time was
        // tried: fewer hops succeed and the results are worse.) The last sixth of the budget goes
        // to letting the best set settle completely.
        const int hopsEnd = m_evaluations + remaining() * 5 / 6;
        while (budgetLeft() && m_evaluations < hopsEnd) {
            std::vector<Params> trial = bands;
            recreate(&trial);
            keep(trial, refine(zero, &trial, 2000));
        }
        while (budgetLeft()) {
            std::vector<Params> trial = bands;
            const double c = refine(zero, &trial, std::min(4000, remaining()));
            if (!(c < current - 1e-9))
                break;
            keep(trial, c);
        }
        return bands;
    }

private:
    static void take(const std::vector<double>& v, std::vector<Params>* bands)
    {
        for (size_t k = 0; k < bands->size(); ++k) {
            (*bands)[k].logF = v[3 * k];
            (*bands)[k].gain = v[3 * k + 1];
            (*bands)[k].logQ = v[3 * k + 2];
        }
    }

    double m_maxBoost;
    int m_maxEvaluations;
    std::mt19937 m_random;
    std::vector<double> m_f, m_target, m_weight, m_phi, m_phi2;
    size_t m_first = std::numeric_limits<size_t>::max(), m_last = 0;
    std::vector<double> m_power, m_db, m_slope;
    std::vector<CachedBand> m_cache;
    int m_evaluations = 0;
};

DeviceBand toDevice(const Params& p)
{
    using namespace EqLimits;
    DeviceBand b;
    b.type = p.type;
    b.frequencyHz = std::clamp(int(std::lround(portable::exp(p.logF))), kMinFrequencyHz, kMaxFrequencyHz);
    // Low-pass and high-pass have no gain; the search leaves that parameter wherever it was.
    const bool pass = p.type == EqFilterType::LowPass || p.type == EqFilterType::HighPass;
    b.gain10 = pass ? 0 : std::clamp(int(std::lround(p.gain * 10.0)), kMinGain10, kMaxGain10);
    b.q10 = std::clamp(int(std::lround(portable::exp(p.logQ) * 10.0)), kMinQ10, kMaxQ10);
    return b;
}

// The polish's view of a set on the plot grid with the device's arithmetic: weighted error
// after the best offset, the boost limit as a hard bound, the same small preference for cuts.
class DeviceScore
{
public:
    DeviceScore(const std::vector<double>& target, std::vector<double> weight, double maxBoost)
        : m_target(target)
        , m_weight(std::move(weight))
        , m_maxBoost(maxBoost)
    {
    }

    int gainCeiling10() const
    {
        return int(std::min(double(EqLimits::kMaxGain10), std::floor(m_maxBoost * 10.0 + 1e-9)));
    }

    // The largest lift of the summed curve above the limit, 0 when within it.
    double excess(const std::vector<std::vector<double>>& bandDb) const
    {
        double worst = 0.0;
        for (size_t i = 0; i < m_target.size(); ++i) {
            double r = 0.0;
            for (const auto& b : bandDb)
                r += b[i];
            worst = std::max(worst, r - m_maxBoost);
        }
        return worst;
    }

    double cost(const std::vector<std::vector<double>>& bandDb) const
    {
        double sum = 0.0, sq = 0.0, n = 0.0, lift = 0.0;
        for (size_t i = 0; i < m_target.size(); ++i) {
            double r = 0.0;
            for (const auto& b : bandDb)
                r += b[i];
            if (r > 0)
                lift += r * r;
            r -= m_target[i];
            sum += m_weight[i] * r;
            sq += m_weight[i] * r * r;
            n += m_weight[i];
        }
        return sq / n - (sum / n) * (sum / n) + kLiftPreference * lift / double(m_target.size());
    }

private:
    const std::vector<double>& m_target;
    std::vector<double> m_weight;
    double m_maxBoost;
};

std::vector<double> deviceBandDb(const DeviceBand& b, const std::vector<double>& f)
{
    const BandDesign d = b.design();
    return bandResponse(designBand(d), coefficientUnity(d.type), f);
}

// Brings a set that lifts some frequency beyond the limit back within it (the rounding to the
// device's steps can add a little): lowers, 0.1 dB at a time, the gain of the band that lifts
// most where the excess is largest, or the Q of a resonant low-pass or high-pass there.
void enforceBoostLimit(DeviceBands* bands, std::vector<std::vector<double>>* bandDb, const std::vector<double>& f,
    const DeviceScore& score)
{
    using namespace EqLimits;
    for (int guard = 0; guard < 5 * (kMaxGain10 - kMinGain10 + kMaxQ10) && score.excess(*bandDb) > 0; ++guard) {
        size_t at = 0;
        double worst = -std::numeric_limits<double>::max();
        for (size_t i = 0; i < f.size(); ++i) {
            double r = 0.0;
            for (const auto& b : *bandDb)
                r += b[i];
            if (r > worst)
                worst = r, at = i;
        }
        size_t k = 0;
        for (size_t j = 1; j < bands->size(); ++j) {
            if ((*bandDb)[j][at] > (*bandDb)[k][at])
                k = j;
        }
        DeviceBand& b = (*bands)[k];
        const bool pass = b.type == EqFilterType::LowPass || b.type == EqFilterType::HighPass;
        if (pass && b.q10 > 7)
            --b.q10;
        else if (!pass && b.gain10 > kMinGain10)
            --b.gain10;
        else
            break;
        (*bandDb)[k] = deviceBandDb(b, f);
    }
}

// Coordinate descent in the device's own steps on the fixed-point curve: the rounding of the
// continuous result and the integer arithmetic both move the optimum a little. A step that
// would lift any frequency beyond the limit is not taken.
void polishOnDevice(DeviceBands* bands, const std::vector<double>& f, const DeviceScore& score, int* evaluations)
{
    using namespace EqLimits;
    std::vector<std::vector<double>> bandDb;
    for (DeviceBand& b : *bands) {
        b.gain10 = std::min(b.gain10, score.gainCeiling10());
        bandDb.push_back(deviceBandDb(b, f));
    }
    // A shelf that lifts has a mirror that cuts: the other shelf type at the same corner and Q
    // with the opposite gain has the same shape, and the digital gain makes up the level. At
    // equal error the cut wins (a high shelf only where no other band is one).
    for (size_t k = 0; k < bands->size(); ++k) {
        DeviceBand mirror = (*bands)[k];
        if (mirror.gain10 <= 0 || (mirror.type != EqFilterType::LowShelf && mirror.type != EqFilterType::HighShelf))
            continue;
        mirror.type = mirror.type == EqFilterType::LowShelf ? EqFilterType::HighShelf : EqFilterType::LowShelf;
        mirror.gain10 = -mirror.gain10;
        const bool highTaken = std::any_of(bands->begin(), bands->end(),
            [&](const DeviceBand& b) { return &b != &(*bands)[k] && b.type == EqFilterType::HighShelf; });
        if (mirror.type == EqFilterType::HighShelf && highTaken)
            continue;
        const double before = score.cost(bandDb);
        const std::vector<double> previous = bandDb[k];
        bandDb[k] = deviceBandDb(mirror, f);
        ++*evaluations;
        if (score.cost(bandDb) < before)
            (*bands)[k] = mirror;
        else
            bandDb[k] = previous;
    }
    enforceBoostLimit(bands, &bandDb, f, score);
    double best = score.cost(bandDb);
    bool improved = true;
    while (improved) {
        improved = false;
        for (size_t k = 0; k < bands->size(); ++k) {
            const DeviceBand base = (*bands)[k];
            std::vector<DeviceBand> trials;
            for (int step : { 1, 5, 20 }) {
                for (int sign : { -1, 1 }) {
                    DeviceBand t = base;
                    if (base.type != EqFilterType::LowPass && base.type != EqFilterType::HighPass) {
                        // No band lifts more than the whole set may (0: every band cuts).
                        t.gain10 = std::clamp(base.gain10 + sign * step, kMinGain10, score.gainCeiling10());
                        trials.push_back(t);
                    }
                    t = base;
                    t.q10 = std::clamp(base.q10 + sign * std::max(1, step * base.q10 / 40), kMinQ10, kMaxQ10);
                    trials.push_back(t);
                    t = base;
                    const int df = std::max(1, int(std::lround(base.frequencyHz * 0.005 * step)));
                    t.frequencyHz = std::clamp(base.frequencyHz + sign * df, kMinFrequencyHz, kMaxFrequencyHz);
                    trials.push_back(t);
                }
            }
            for (const DeviceBand& t : trials) {
                if (t == (*bands)[k])
                    continue;
                const std::vector<double> previous = bandDb[k];
                bandDb[k] = deviceBandDb(t, f);
                ++*evaluations;
                const double c = score.cost(bandDb);
                if (c < best - 1e-12 && score.excess(bandDb) <= 0) {
                    best = c;
                    (*bands)[k] = t;
                    improved = true;
                } else {
                    bandDb[k] = previous;
                }
            }
        }
    }
}

} // namespace

bool highShelfOnBandOne(DeviceBands* bands)
{
    const auto isHigh = [](const DeviceBand& b) { return b.type == EqFilterType::HighShelf; };
    if (std::count_if(bands->begin(), bands->end(), isHigh) > 1)
        return false;
    std::stable_partition(bands->begin(), bands->end(), isHigh);
    for (std::size_t i = 0; i < bands->size(); ++i) {
        if (!eqBandTakesType(int(i), (*bands)[i].type))
            return false;
    }
    return true;
}

QString fitFrequencyText(double hz)
{
    if (hz < 1000.0)
        return QStringLiteral("%1 Hz").arg(std::round(hz * 10.0) / 10.0);
    return QStringLiteral("%1 kHz").arg(std::round(hz / 10.0) / 100.0);
}

FitResult fitBands(const TargetCurve& target, const FitOptions& options)
{
    FitResult result;
    if (target.frequencyHz.empty())
        return result;
    // The error counts where the target says something, within the range asked for.
    const double from = std::max(options.fminHz, target.frequencyHz.front());
    const double to = std::min(options.fmaxHz, target.frequencyHz.back());
    result.scoredFromHz = from;
    result.scoredToHz = to;
    Fitter fitter(target, options, from, to, 4);
    if (fitter.empty())
        return result;
    std::vector<Params> params = fitter.run(options.firstBands > 0 ? options.firstBands : 5);

    // The finish runs on the whole grid, and the polish on the plot's arithmetic.
    FitOptions finishOptions = options;
    finishOptions.maxEvaluations = 3000;
    Fitter finish(target, finishOptions, from, to, 1);
    finish.refine(std::vector<double>(frequencyGrid().size(), 0.0), &params, 3000);
    for (size_t k = 0; k < params.size(); ++k)
        result.bands[k] = toDevice(params[k]);

    const std::vector<double>& grid = frequencyGrid();
    const std::vector<double> targetDb = target.at(grid);
    std::vector<double> weight;
    for (double f : grid)
        weight.push_back(errorWeight(f, options, from, to));
    int evaluations = fitter.evaluations() + finish.evaluations();
    polishOnDevice(&result.bands, grid, DeviceScore(targetDb, weight, fitter.maxBoost()), &evaluations);
    highShelfOnBandOne(&result.bands);
    result.evaluations = evaluations;
    const std::vector<double> response = fixedPointResponse(result.bands, grid);
    result.maxBoostDb = *std::max_element(response.begin(), response.end());
    result.score = scoreResponse(grid, response, targetDb, from, to);
    result.suggestedGainDb = deviceDigitalGain(result.score.offsetDb);
    result.neededGainDb
        = std::isfinite(result.score.offsetDb) ? std::round(result.score.offsetDb * 2.0) / 2.0 : result.suggestedGainDb;
    return result;
}

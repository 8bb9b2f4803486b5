// SPDX-License-Identifier: GPL-3.0-or-later
// The fit as it was before the search was bounded by evaluations: a fixed 1.5 s of wall-clock
// search and up to 0.3 s of polish. Kept unchanged here only so that the benchmark can measure
// the present fit's time and error against it in the same run; nothing else links it.
#include "bench/eq_fit/previousfit.h"

#include "core/eq/idealresponse.h"

#include <nlopt.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace
{
using Clock = std::chrono::steady_clock;

// Continuous parameters of one band: log frequency, gain in dB, log Q.
struct Params {
    EqFilterType type = EqFilterType::Peak;
    double logF = std::log(1000.0);
    double gain = 0.0;
    double logQ = std::log(0.7);
};

const double kLogFMin = std::log(double(EqLimits::kMinFrequencyHz));
const double kLogFMax = std::log(double(EqLimits::kMaxFrequencyHz));
const double kLogQMin = std::log(EqLimits::kMinQ10 / 10.0);
const double kLogQMax = std::log(EqLimits::kMaxQ10 / 10.0);
constexpr double kMaxGain = EqLimits::kMaxGain10 / 10.0;

class Fitter
{
public:
    Fitter(const TargetCurve& target, const FitOptions& options, int decimate)
        : m_deadline(Clock::now()
            + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.timeBudgetSeconds)))
    {
        m_maxEvaluations = options.maxEvaluations;
        // Every `decimate`-th point of the plot's grid (1 % apart): the search runs that many
        // times more trials; the final settling, the polish and the score use the whole grid.
        const std::vector<double>& plot = frequencyGrid();
        for (size_t i = 0; i < plot.size(); ++i) {
            if (plot[i] >= options.fminHz && plot[i] <= options.fmaxHz && i % size_t(decimate) == 0)
                m_f.push_back(plot[i]);
        }
        m_target = target.at(m_f);
        for (double f : m_f) {
            // Full weight up to fullWeightUpToHz, then falling linearly in log frequency to
            // weightAbove one octave higher.
            const double octaves = f > options.fullWeightUpToHz ? std::log2(f / options.fullWeightUpToHz) : 0.0;
            m_weight.push_back(1.0 - (1.0 - options.weightAbove) * std::min(octaves, 1.0));
            const double w = 2.0 * 3.141592653589793 * f / kEqSampleRate;
            m_cos1.push_back(std::cos(w));
            m_cos2.push_back(std::cos(2 * w));
        }
    }

    // Whether the budget allows more work: time and, when set, evaluations.
    bool timeLeft() const
    {
        return Clock::now() < m_deadline && (m_maxEvaluations <= 0 || m_evaluations < m_maxEvaluations);
    }
    int evaluations() const { return m_evaluations; }
    const std::vector<double>& grid() const { return m_f; }
    const std::vector<double>& target() const { return m_target; }
    const std::vector<double>& weight() const { return m_weight; }

    // |H|² of one ideal band at every grid point: for real coefficients
    // |c0 + c1 z⁻¹ + c2 z⁻²|² = c0² + c1² + c2² + 2(c0c1 + c1c2)cos ω + 2c0c2 cos 2ω.
    void bandPower(const Params& p, std::vector<double>* out) const
    {
        const IdealBiquad b = idealBiquad(p.type, std::exp(p.logF), p.gain, std::exp(p.logQ), kEqSampleRate);
        const double n0 = b.b0 * b.b0 + b.b1 * b.b1 + b.b2 * b.b2, n1 = 2 * (b.b0 * b.b1 + b.b1 * b.b2),
                     n2 = 2 * b.b0 * b.b2;
        const double d0 = 1 + b.a1 * b.a1 + b.a2 * b.a2, d1 = 2 * (b.a1 + b.a1 * b.a2), d2 = 2 * b.a2;
        out->resize(m_f.size());
        for (size_t i = 0; i < m_f.size(); ++i)
            (*out)[i] = (n0 + n1 * m_cos1[i] + n2 * m_cos2[i]) / (d0 + d1 * m_cos1[i] + d2 * m_cos2[i]);
    }

    // Mean squared error after the best offset of `fixedDb` (the bands held still, in dB) plus
    // the product of the moving bands' powers.
    double cost(const std::vector<double>& fixedDb, const std::vector<Params>& moving)
    {
        ++m_evaluations;
        m_power.assign(m_f.size(), 1.0);
        for (const Params& p : moving) {
            bandPower(p, &m_scratch);
            for (size_t i = 0; i < m_f.size(); ++i)
                m_power[i] *= m_scratch[i];
        }
        return offsetMse(fixedDb, m_power);
    }

    double offsetMse(const std::vector<double>& fixedDb, const std::vector<double>& power) const
    {
        double sum = 0.0, sq = 0.0, n = 0.0;
        for (size_t i = 0; i < m_f.size(); ++i) {
            const double e = fixedDb[i] + 10.0 * std::log10(std::max(power[i], 1e-30)) - m_target[i];
            sum += m_weight[i] * e;
            sq += m_weight[i] * e * e;
            n += m_weight[i];
        }
        return sq / n - (sum / n) * (sum / n);
    }

    std::vector<double> responseDb(const std::vector<Params>& bands) const
    {
        std::vector<double> db(m_f.size(), 0.0), power;
        for (const Params& p : bands) {
            bandPower(p, &power);
            for (size_t i = 0; i < m_f.size(); ++i)
                db[i] += 10.0 * std::log10(std::max(power[i], 1e-30));
        }
        return db;
    }

    // Local search over the parameters of `moving` with the others held in `fixedDb`.
    double refine(const std::vector<double>& fixedDb, std::vector<Params>* moving, int maxEvaluations)
    {
        const size_t n = moving->size() * 3;
        std::vector<double> x(n), lo(n), hi(n), step(n);
        for (size_t k = 0; k < moving->size(); ++k) {
            const Params& p = (*moving)[k];
            x[3 * k] = p.logF, lo[3 * k] = kLogFMin, hi[3 * k] = kLogFMax, step[3 * k] = 0.3;
            x[3 * k + 1] = p.gain, lo[3 * k + 1] = -kMaxGain, hi[3 * k + 1] = kMaxGain, step[3 * k + 1] = 1.5;
            x[3 * k + 2] = p.logQ, lo[3 * k + 2] = kLogQMin, hi[3 * k + 2] = kLogQMax, step[3 * k + 2] = 0.4;
            for (size_t m = 3 * k; m < 3 * k + 3; ++m)
                x[m] = std::clamp(x[m], lo[m], hi[m]);
        }
        struct Context {
            Fitter* self;
            const std::vector<double>* fixedDb;
            std::vector<Params> bands;
        } ctx { this, &fixedDb, *moving };
        nlopt::opt opt(nlopt::LN_BOBYQA, unsigned(n));
        opt.set_lower_bounds(lo);
        opt.set_upper_bounds(hi);
        opt.set_initial_step(step);
        opt.set_maxeval(maxEvaluations);
        opt.set_ftol_abs(1e-7);
        const double remaining = std::chrono::duration<double>(m_deadline - Clock::now()).count();
        opt.set_maxtime(std::max(remaining, 0.001));
        opt.set_min_objective(
            [](const std::vector<double>& v, std::vector<double>&, void* data) {
                auto* c = static_cast<Context*>(data);
                for (size_t k = 0; k < c->bands.size(); ++k) {
                    c->bands[k].logF = v[3 * k];
                    c->bands[k].gain = v[3 * k + 1];
                    c->bands[k].logQ = v[3 * k + 2];
                }
                return c->self->cost(*c->fixedDb, c->bands);
            },
            &ctx);
        double best = std::numeric_limits<double>::max();
        try {
            opt.optimize(x, best);
        } catch (const std::exception&) {
            // A stop on time or round-off still leaves x at the best point found.
            best = cost(fixedDb, *moving);
            return best;
        }
        for (size_t k = 0; k < moving->size(); ++k) {
            (*moving)[k].logF = x[3 * k];
            (*moving)[k].gain = x[3 * k + 1];
            (*moving)[k].logQ = x[3 * k + 2];
        }
        return best;
    }

    // The best single band of any type to add to `fixedDb`: starts at the largest deviations of
    // the residual (peaks) and at frequencies spread over the range (shelves).
    Params bestNewBand(const std::vector<double>& fixedDb, double* bestCost)
    {
        const std::vector<std::pair<double, Params>> all = newBandCandidates(fixedDb);
        *bestCost = all.empty() ? std::numeric_limits<double>::max() : all.front().first;
        return all.empty() ? Params() : all.front().second;
    }

    // Every start settled alone against `fixedDb`, best first.
    std::vector<std::pair<double, Params>> newBandCandidates(const std::vector<double>& fixedDb)
    {
        std::vector<double> residual(m_f.size());
        double mean = 0.0;
        for (size_t i = 0; i < m_f.size(); ++i)
            mean += (residual[i] = m_target[i] - fixedDb[i]);
        mean /= double(m_f.size());
        for (double& r : residual)
            r -= mean;

        std::vector<Params> starts;
        // Peaks: the three largest local extremes of the residual.
        std::vector<size_t> extremes;
        for (size_t i = 1; i + 1 < residual.size(); ++i) {
            const double a = std::abs(residual[i]);
            if (a >= std::abs(residual[i - 1]) && a >= std::abs(residual[i + 1]))
                extremes.push_back(i);
        }
        std::sort(extremes.begin(), extremes.end(),
            [&](size_t a, size_t b) { return std::abs(residual[a]) > std::abs(residual[b]); });
        extremes.resize(std::min<size_t>(extremes.size(), 3));
        for (size_t i : extremes) {
            for (double q : { 0.7, 2.0 }) {
                Params p;
                p.type = EqFilterType::Peak;
                p.logF = std::log(m_f[i]);
                p.gain = std::clamp(residual[i], -kMaxGain, kMaxGain);
                p.logQ = std::log(q);
                starts.push_back(p);
            }
        }
        // Shelves: corner frequencies a factor of four apart across the grid, with the mean
        // residual on the shelf's side as the gain.
        for (double f = m_f.front() * 2.0; f < m_f.back(); f *= 4.0) {
            double below = 0.0, above = 0.0;
            int nb = 0, na = 0;
            for (size_t i = 0; i < m_f.size(); ++i)
                (m_f[i] < f ? (below += residual[i], ++nb) : (above += residual[i], ++na));
            const double step = (nb ? below / nb : 0.0) - (na ? above / na : 0.0);
            for (EqFilterType t : { EqFilterType::LowShelf, EqFilterType::HighShelf }) {
                Params p;
                p.type = t;
                p.logF = std::log(f);
                p.gain = std::clamp(t == EqFilterType::LowShelf ? step : -step, -kMaxGain, kMaxGain);
                p.logQ = std::log(0.7);
                starts.push_back(p);
            }
        }
        // Low-pass and high-pass near the ends of the range: with some resonance they model a
        // rise followed by a steep fall, which no shelf or peak does with one band.
        for (EqFilterType t : { EqFilterType::LowPass, EqFilterType::HighPass }) {
            for (double q : { 0.7, 1.5 }) {
                Params p;
                p.type = t;
                p.logF = t == EqFilterType::LowPass ? std::log(m_f.back() * 0.7) : std::log(m_f.front() * 1.5);
                p.gain = 0.0;
                p.logQ = std::log(q);
                starts.push_back(p);
            }
        }
        std::vector<std::pair<double, Params>> settled;
        for (const Params& s : starts) {
            if (!timeLeft() && !settled.empty())
                break;
            std::vector<Params> one { s };
            settled.emplace_back(refine(fixedDb, &one, 150), one.front());
        }
        std::sort(settled.begin(), settled.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return settled;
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

    // Greedy: add the band that helps most, let all bands so far settle together; then replace
    // one band at a time with the best band of any type given the other four, keeping the
    // change when the whole set settles to a lower error.
    double build(std::vector<Params>* bands)
    {
        const std::vector<double> zero(m_f.size(), 0.0);
        while (bands->size() < 5) {
            double c = 0.0;
            bands->push_back(bestNewBand(responseDb(*bands), &c));
            refine(zero, bands, 200 * int(bands->size()));
        }
        double current = cost(zero, *bands);
        for (int round = 0; round < 3 && timeLeft(); ++round) {
            bool improved = false;
            for (size_t k = 0; k < bands->size() && timeLeft(); ++k) {
                std::vector<Params> trial = *bands;
                double c = 0.0;
                trial[k] = bestNewBand(sumDbExcept(*bands, k), &c);
                c = refine(zero, &trial, 1000);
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

    std::vector<Params> run()
    {
        const std::vector<double> zero(m_f.size(), 0.0);
        // The first band decides much of where the greedy build ends, so build from each of the
        // best few first bands that differ in type or lie more than an octave apart.
        const std::vector<std::pair<double, Params>> firsts = newBandCandidates(zero);
        std::vector<Params> chosen;
        for (const auto& candidate : firsts) {
            const Params& p = candidate.second;
            const bool distinct = std::none_of(chosen.begin(), chosen.end(),
                [&](const Params& q) { return q.type == p.type && std::abs(q.logF - p.logF) < std::log(2.0); });
            if (distinct)
                chosen.push_back(p);
            if (chosen.size() == 5)
                break;
        }
        std::vector<Params> bands;
        double current = std::numeric_limits<double>::max();
        for (const Params& first : chosen) {
            if (!timeLeft() && !bands.empty())
                break;
            std::vector<Params> trial { first };
            const double c = build(&trial);
            if (c < current) {
                current = c;
                bands = trial;
            }
        }
        // With the time left, hop between basins: start one band afresh (any type, anywhere) or
        // shake all bands a little, let the set settle, keep what lowers the error. The seed is
        // fixed so that a run is repeatable for a given time budget.
        std::mt19937 random(20261216u);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        // The last part of the budget goes to letting the best set settle completely: a local
        // search over fifteen parameters often stops early, and a restart from where it stopped
        // continues with a fresh model.
        const Clock::time_point hopsEnd = m_deadline - (m_deadline - Clock::now()) / 6;
        const int hopsEvaluations = m_evaluations + (m_maxEvaluations - m_evaluations) * 5 / 6;
        for (int hop = 0;
             timeLeft() && Clock::now() < hopsEnd && (m_maxEvaluations <= 0 || m_evaluations < hopsEvaluations);
             ++hop) {
            std::vector<Params> trial = bands;
            if (hop % 2 == 0) {
                // A fresh band is first settled alone against the other four, which is cheap;
                // only a promising one is worth settling the whole set for.
                const size_t k = size_t(random() % trial.size());
                Params& p = trial[k];
                const EqFilterType types[] = { EqFilterType::Peak, EqFilterType::LowShelf, EqFilterType::HighShelf,
                    EqFilterType::LowPass, EqFilterType::HighPass };
                p.type = types[random() % 5];
                p.logF = std::log(m_f.front()) + unit(random) * std::log(m_f.back() / m_f.front());
                p.logQ = std::log(0.5) + unit(random) * std::log(10.0);
                // Gain: what the other four leave undone at that frequency (peak) or on that
                // side of it (shelves), relative to the mean.
                const std::vector<double> others = sumDbExcept(trial, k);
                const double f0 = std::exp(p.logF);
                double mean = 0.0, side = 0.0, at = 0.0;
                int nSide = 0;
                for (size_t i = 0; i < m_f.size(); ++i) {
                    const double r = m_target[i] - others[i];
                    mean += r;
                    if ((p.type == EqFilterType::LowShelf && m_f[i] < f0)
                        || (p.type == EqFilterType::HighShelf && m_f[i] > f0))
                        side += r, ++nSide;
                    if (m_f[i] <= f0)
                        at = r;
                }
                mean /= double(m_f.size());
                p.gain = std::clamp((p.type == EqFilterType::Peak ? at
                                            : nSide               ? side / nSide
                                                                  : mean)
                        - mean,
                    -kMaxGain, kMaxGain);
                std::vector<Params> one { p };
                const double alone = refine(others, &one, 150);
                if (alone > current * 2.0)
                    continue;
                p = one.front();
            } else {
                for (Params& p : trial) {
                    p.logF += (unit(random) - 0.5) * 0.5;
                    p.gain += (unit(random) - 0.5) * 2.0;
                    p.logQ += (unit(random) - 0.5) * 0.6;
                }
            }
            const double c = refine(zero, &trial, 1500);
            if (c < current - 1e-9) {
                current = c;
                bands = trial;
            }
        }
        while (timeLeft()) {
            std::vector<Params> trial = bands;
            const double c = refine(zero, &trial, 4000);
            if (!(c < current - 1e-9))
                break;
            current = c;
            bands = trial;
        }
        return bands;
    }

private:
    Clock::time_point m_deadline;
    int m_maxEvaluations = 0;
    std::vector<double> m_f, m_target, m_weight, m_cos1, m_cos2;
    std::vector<double> m_power, m_scratch;
    int m_evaluations = 0;
};

DeviceBand toDevice(const Params& p)
{
    using namespace EqLimits;
    DeviceBand b;
    b.type = p.type;
    b.frequencyHz = std::clamp(int(std::lround(std::exp(p.logF))), kMinFrequencyHz, kMaxFrequencyHz);
    // Low-pass and high-pass have no gain; the search leaves that parameter wherever it was.
    const bool pass = p.type == EqFilterType::LowPass || p.type == EqFilterType::HighPass;
    b.gain10 = pass ? 0 : std::clamp(int(std::lround(p.gain * 10.0)), kMinGain10, kMaxGain10);
    b.q10 = std::clamp(int(std::lround(std::exp(p.logQ) * 10.0)), kMinQ10, kMaxQ10);
    return b;
}

// Weighted mean squared error after the best offset on the fixed-point curve.
double fixedMse(const std::vector<std::vector<double>>& bandDb, const std::vector<double>& target,
    const std::vector<double>& weight)
{
    double sum = 0.0, sq = 0.0, n = 0.0;
    for (size_t i = 0; i < target.size(); ++i) {
        double r = -target[i];
        for (const auto& b : bandDb)
            r += b[i];
        sum += weight[i] * r;
        sq += weight[i] * r * r;
        n += weight[i];
    }
    return sq / n - (sum / n) * (sum / n);
}

// Coordinate descent in the device's own steps on the fixed-point curve: the rounding of the
// continuous result and the integer arithmetic both move the optimum a little.
void polishOnDevice(DeviceBands* bands, const std::vector<double>& f, const std::vector<double>& target,
    const Fitter& fitter, int* evaluations)
{
    using namespace EqLimits;
    const auto response = [&](const DeviceBand& b) {
        const BandDesign d = b.design();
        return bandResponse(designBand(d), coefficientUnity(d.type), f);
    };
    std::vector<std::vector<double>> bandDb;
    for (const DeviceBand& b : *bands)
        bandDb.push_back(response(b));
    double best = fixedMse(bandDb, target, fitter.weight());
    bool improved = true;
    while (improved && fitter.timeLeft()) {
        improved = false;
        for (size_t k = 0; k < bands->size(); ++k) {
            const DeviceBand base = (*bands)[k];
            std::vector<DeviceBand> trials;
            for (int step : { 1, 5, 20 }) {
                for (int sign : { -1, 1 }) {
                    DeviceBand t = base;
                    if (base.type != EqFilterType::LowPass && base.type != EqFilterType::HighPass) {
                        t.gain10 = std::clamp(base.gain10 + sign * step, kMinGain10, kMaxGain10);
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
                bandDb[k] = response(t);
                ++*evaluations;
                const double c = fixedMse(bandDb, target, fitter.weight());
                if (c < best - 1e-12) {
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

FitResult previousFitBands(const TargetCurve& target, const FitOptions& options)
{
    Fitter fitter(target, options, 4);
    FitResult result;
    if (fitter.grid().empty())
        return result;
    std::vector<Params> params = fitter.run();
    // The finish runs on the whole grid, and the polish on the plot's arithmetic, even when the
    // search used up its time.
    FitOptions polishOptions = options;
    // The polish stops by itself when no step helps; the time is only a safety net, except
    // that a fit bounded by evaluations must not depend on the machine's speed.
    polishOptions.timeBudgetSeconds
        = options.maxEvaluations > 0 ? options.timeBudgetSeconds : std::min(0.3, options.timeBudgetSeconds);
    polishOptions.maxEvaluations = 0;
    Fitter polishClock(target, polishOptions, 1);
    polishClock.refine(std::vector<double>(polishClock.grid().size(), 0.0), &params, 3000);
    for (size_t k = 0; k < params.size(); ++k)
        result.bands[k] = toDevice(params[k]);
    int evaluations = fitter.evaluations();
    polishOnDevice(&result.bands, polishClock.grid(), polishClock.target(), polishClock, &evaluations);
    result.evaluations = evaluations;
    result.score = scoreResponse(polishClock.grid(), fixedPointResponse(result.bands, polishClock.grid()),
        polishClock.target(), options.fminHz, options.fmaxHz);
    result.suggestedGainDb = deviceDigitalGain(result.score.offsetDb);
    return result;
}

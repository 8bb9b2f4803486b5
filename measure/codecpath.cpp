// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/codecpath.h"

#include "core/eq/eqbanddesign.h"
#include "core/eq/eqregisters.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Adds (sign +1) or subtracts (sign -1) the set's response in dB, and in phase where phaseDegrees
// reaches. The 1e-15 magnitude floor keeps a null at -300 dB instead of minus infinity.
FrequencyResponse combined(const FrequencyResponse& r, const RegisterWords& words, EqSet set, bool withGain, int sign)
{
    FrequencyResponse out = r;
    const std::vector<std::complex<double>> h = setResponse(words, set, r.frequencyHz, withGain);
    for (size_t i = 0; i < h.size(); ++i) {
        out.db[i] += sign * 20.0 * std::log10(std::max(std::abs(h[i]), 1e-15));
        if (i < out.phaseDegrees.size())
            out.phaseDegrees[i] += sign * std::arg(h[i]) * 180.0 / kPi;
    }
    return out;
}
} // namespace

std::vector<IdealBiquad> setCascadeAsRun(const RegisterWords& words, EqSet set)
{
    // While the all-enable bit is clear the cascade is empty, so setResponse reduces to the
    // digital gain alone.
    if (!allEnableOf(words, set))
        return {};
    const int s = static_cast<int>(set);
    std::vector<BandDesign> designs;
    // Each band's design is rebuilt from its two stored words, and quantisedCascade gives the
    // biquads for all five designs.
    for (int band = 0; band < 5; ++band)
        designs.push_back(EqBandDesign::fromWords(
            words[size_t(EqRegisters::gainFrequencyWord(s, band))], words[size_t(EqRegisters::qTypeWord(s, band))]));
    return quantisedCascade(designs);
}

std::vector<std::complex<double>> setResponse(
    const RegisterWords& words, EqSet set, const std::vector<double>& frequencyHz, bool withGain)
{
    const std::vector<IdealBiquad> cascade = setCascadeAsRun(words, set);
    // digitalGainOf is in dB, so -6 dB gives a factor of about 0.501.
    const double gain = withGain ? std::pow(10.0, digitalGainOf(words, set) / 20.0) : 1.0;
    std::vector<std::complex<double>> out;
    out.reserve(frequencyHz.size());
    for (double f : frequencyHz) {
        // z1 is z^-1 on the unit circle at f. At f = kEqSampleRate/4 it is -i, which makes z2 =
        // -1.
        const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * f / kEqSampleRate);
        const std::complex<double> z2 = z1 * z1;
        std::complex<double> h = gain;
        for (const IdealBiquad& b : cascade)
            h *= (b.b0 + b.b1 * z1 + b.b2 * z2) / (1.0 + b.a1 * z1 + b.a2 * z2);
        out.push_back(h);
    }
    return out;
}

FrequencyResponse withoutSet(const FrequencyResponse& measured, const RegisterWords& words, EqSet set, bool withGain)
{
    return combined(measured, words, set, withGain, -1);
}

FrequencyResponse withSet(const FrequencyResponse& response, const RegisterWords& words, EqSet set)
{
    return combined(response, words, set, false, +1);
}

void runCascade(const std::vector<IdealBiquad>& cascade, std::vector<double>* signal)
{
    // Each biquad filters the whole signal in place, from zero state, before the next one starts.
    // Because the stages are linear and time-invariant, this equals running them in series sample
    // by sample.
    for (const IdealBiquad& b : cascade) {
        // Transposed direct form II.
        double s1 = 0.0;
        double s2 = 0.0;
        for (double& x : *signal) {
            const double y = b.b0 * x + s1;
            s1 = b.b1 * x - b.a1 * y + s2;
            s2 = b.b2 * x - b.a2 * y;
            x = y;
        }
    }
}

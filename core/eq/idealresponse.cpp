// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/idealresponse.h"

#include "core/eq/portablemath.h"

#include <cmath>
#include <complex>

namespace
{
constexpr double kPi = 3.141592653589793;

using Complex = std::complex<double>;

// Numerator and denominator at z = e^{jω}: c0 + c1·z^−1 + c2·z^−2.
Complex poly(double c0, double c1, double c2, double w)
{
    const Complex z1(portable::cos(w), -portable::sin(w));
    return c0 + c1 * z1 + c2 * z1 * z1;
}

// Σ k·c_k·z^−k for the same polynomial, for the group delay.
Complex rampPoly(double c1, double c2, double w)
{
    const Complex z1(portable::cos(w), -portable::sin(w));
    return c1 * z1 + 2.0 * c2 * z1 * z1;
}
} // namespace

BiquadAngle biquadAngle(double f, double fs)
{
    // The angle in radians: for example f = 1000 Hz at fs = 48000 gives w ≈ 0.1309, with cos ≈
    // 0.9914 and sin ≈ 0.1305.
    const double w = 2.0 * kPi * f / fs;
    return { portable::cos(w), portable::sin(w) };
}

double biquadAmplitude(double gainDb)
{
    // A is the square root of the linear gain. For example, +6 dB gives 10^0.15 ≈ 1.413, and A² =
    // 10^(6/20) is the Peak's gain at its centre.
    return portable::pow10(gainDb / 40.0);
}

IdealBiquad idealBiquad(EqFilterType type, double f, double gainDb, double q, double fs)
{
    // A non-positive rate gives the default pass-through biquad (b0 = 1, all else 0) before
    // biquadAngle would divide by it.
    if (fs <= 0.0)
        return IdealBiquad {};
    return idealBiquad(type, biquadAngle(f, fs), biquadAmplitude(gainDb), q);
}

IdealBiquad idealBiquad(EqFilterType type, const BiquadAngle& angle, double A, double q)
{
    IdealBiquad r;
    const bool passType = type == EqFilterType::LowPass || type == EqFilterType::HighPass;
    // Low- and high-pass keep working at small Q; only Peak and the shelves stop here.
    if (!passType && q < 0.2)
        return r; // the fixed-point Peak and shelves are pass-through there
    // A Q of zero or less would make alpha infinite or flip its sign, so it also gives
    // pass-through.
    if (static_cast<int>(type) > static_cast<int>(EqFilterType::HighShelf) || q <= 0.0)
        return r;
    const double cw = angle.cosW;
    // Continuing the example: sin w ≈ 0.1305 and Q = 0.707 give alpha ≈ 0.0923.
    const double alpha = angle.sinW / (2.0 * q);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
    case EqFilterType::Peak: {
        // At A = 1 (0 dB) the numerator equals the denominator, so the band is exactly flat.
        b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A;
        a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
        break;
    }
    case EqFilterType::LowPass:
        // b0 − b1 + b2 = 0 puts both zeros at z = −1, so the gain is zero at Nyquist. At DC it is
        // 2(1 − cw) / (2 − 2cw) = 1.
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case EqFilterType::HighPass:
        // b0 + b1 + b2 = 0 puts both zeros at z = 1, so the gain is zero at DC.
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case EqFilterType::LowShelf:
    case EqFilterType::HighShelf: {
        const double k = 2 * std::sqrt(A) * alpha;
        if (type == EqFilterType::LowShelf) {
            b0 = A * ((A + 1) - (A - 1) * cw + k), b1 = 2 * A * ((A - 1) - (A + 1) * cw);
            b2 = A * ((A + 1) - (A - 1) * cw - k);
            a0 = (A + 1) + (A - 1) * cw + k, a1 = -2 * ((A - 1) + (A + 1) * cw), a2 = (A + 1) + (A - 1) * cw - k;
        } else {
            b0 = A * ((A + 1) + (A - 1) * cw + k), b1 = -2 * A * ((A - 1) + (A + 1) * cw);
            b2 = A * ((A + 1) + (A - 1) * cw - k);
            a0 = (A + 1) - (A - 1) * cw + k, a1 = 2 * ((A - 1) - (A + 1) * cw), a2 = (A + 1) - (A - 1) * cw - k;
        }
        break;
    }
    }
    // Dividing by a0 makes the leading denominator term 1, which is the form IdealBiquad stores
    // and poly(1.0, a1, a2) assumes.
    r.b0 = b0 / a0, r.b1 = b1 / a0, r.b2 = b2 / a0, r.a1 = a1 / a0, r.a2 = a2 / a0;
    return r;
}

IdealBiquad idealBiquad(const BandDesign& d)
{
    // The design's integers are scaled to real units: freq10 = 10000 gives 1000 Hz, q1000 = 707
    // gives 0.707, and gain10 = −35 gives −3.5 dB.
    return idealBiquad(
        static_cast<EqFilterType>(d.type), d.freq10 / 10.0, d.gain10 / 10.0, d.q1000 / 1000.0, double(d.sampleRate));
}

IdealBiquad quantisedBiquad(const BiquadCoefficients& c, std::int32_t unity)
{
    const double u = unity;
    // The device's c1 and c2 have the opposite sign to a1 and a2.
    return { c.b0 / u, c.b1 / u, c.b2 / u, -c.c1 / u, -c.c2 / u };
}

std::vector<IdealBiquad> idealCascade(const std::vector<BandDesign>& bands)
{
    std::vector<IdealBiquad> cascade;
    for (const BandDesign& d : bands)
        cascade.push_back(idealBiquad(d));
    return cascade;
}

std::vector<IdealBiquad> quantisedCascade(const std::vector<BandDesign>& bands)
{
    std::vector<IdealBiquad> cascade;
    for (const BandDesign& d : bands)
        cascade.push_back(quantisedBiquad(designBand(d), coefficientUnity(d.type)));
    return cascade;
}

std::vector<double> magnitudeDb(const std::vector<IdealBiquad>& cascade, const std::vector<double>& f, double fs)
{
    std::vector<double> out(f.size(), 0.0);
    for (size_t i = 0; i < f.size(); ++i) {
        const double w = 2.0 * kPi * f[i] / fs;
        double power = 1.0;
        for (const IdealBiquad& b : cascade)
            power *= std::norm(poly(b.b0, b.b1, b.b2, w)) / std::norm(poly(1.0, b.a1, b.a2, w));
        out[i] = 10.0 * portable::log10(power);
    }
    return out;
}

std::vector<double> phaseDegrees(const std::vector<IdealBiquad>& cascade, const std::vector<double>& f, double fs)
{
    std::vector<double> out(f.size(), 0.0);
    double previous = 0.0;
    for (size_t i = 0; i < f.size(); ++i) {
        const double w = 2.0 * kPi * f[i] / fs;
        double phase = 0.0;
        for (const IdealBiquad& b : cascade)
            phase += std::arg(poly(b.b0, b.b1, b.b2, w)) - std::arg(poly(1.0, b.a1, b.a2, w));
        // std::remainder wraps the sum into [−π, π].
        phase = std::remainder(phase, 2.0 * kPi);
        if (i > 0) // unwrap: the step to the previous point is never more than half a turn
            phase = previous + std::remainder(phase - previous, 2.0 * kPi);
        previous = phase;
        out[i] = phase * 180.0 / kPi;
    }
    return out;
}

std::vector<double> groupDelayMs(const std::vector<IdealBiquad>& cascade, const std::vector<double>& f, double fs)
{
    std::vector<double> out(f.size(), 0.0);
    for (size_t i = 0; i < f.size(); ++i) {
        const double w = 2.0 * kPi * f[i] / fs;
        double samples = 0.0;
        for (const IdealBiquad& b : cascade) {
            // Numerator delay minus denominator delay. A pure z^−1 numerator (c1 = 1) gives z1/z1
            // = 1 sample.
            samples += (rampPoly(b.b1, b.b2, w) / poly(b.b0, b.b1, b.b2, w)).real();
            samples -= (rampPoly(b.a1, b.a2, w) / poly(1.0, b.a1, b.a2, w)).real();
        }
        // Converts samples to milliseconds: 1 sample at 48000 Hz is about 0.0208 ms.
        out[i] = samples * 1000.0 / fs;
    }
    return out;
}

IdealComparison compareWithIdeal(const std::vector<BandDesign>& bands, const std::vector<double>& f)
{
    IdealComparison c;
    c.fixedPointDb.assign(f.size(), 0.0);
    for (const BandDesign& d : bands) {
        // The dB curves of the bands add because the magnitudes of a cascade multiply.
        const std::vector<double> r = bandResponse(designBand(d), coefficientUnity(d.type), f, d.sampleRate);
        for (size_t i = 0; i < f.size(); ++i)
            c.fixedPointDb[i] += r[i];
    }
    // The whole set is drawn at the first band's rate; with no bands both curves are 0 dB.
    c.idealDb = magnitudeDb(idealCascade(bands), f, bands.empty() ? kEqSampleRate : bands.front().sampleRate);
    for (size_t i = 0; i < f.size(); ++i) {
        const double d = std::abs(c.idealDb[i] - c.fixedPointDb[i]);
        // The strict comparison keeps the first frequency at which the largest difference occurs.
        // If every difference is 0, atFrequencyHz stays 0.
        if (d > c.maxDifferenceDb) {
            c.maxDifferenceDb = d;
            c.atFrequencyHz = f[i];
        }
    }
    return c;
}

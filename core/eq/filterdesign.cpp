// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/filterdesign.h"

#include "core/eq/portablemath.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Integer conventions of the recipes below: divisions truncate toward zero (C++ `/`), right
// shifts of signed values are arithmetic (floor), a "32-bit result" keeps the low 32 bits of a
// 64-bit value, and x · 2^k is written as a multiplication so that a negative x never meets a
// left shift. The range comments give the largest magnitude inside the clamped input ranges.

namespace
{

constexpr double kPi = 3.141592653589793;
constexpr double kTwo31 = 2147483648.0; // 2^31: Q31 scale
constexpr double kTwoMinus31 = 1.0 / kTwo31;
constexpr std::int64_t kQ31Max = 2147483647; // 2^31 − 1
constexpr std::int64_t kTwo24 = std::int64_t(1) << 24;
constexpr std::int64_t kTwo25 = std::int64_t(1) << 25;
constexpr std::int64_t kTwo32 = std::int64_t(1) << 32;
constexpr std::int64_t kTwo36 = std::int64_t(1) << 36;
constexpr std::int64_t kTwo52 = std::int64_t(1) << 52;

// 10^(±1/400) in Q8.24: the peak's amplitude A = 10^(gain/40) per 0.1 dB.
constexpr std::int64_t kPeakStepUp = 16874072;
constexpr std::int64_t kPeakStepDown = 16680916;
// 10^(±1/800) in Q8.24: the shelves' √A per 0.1 dB.
constexpr std::int64_t kShelfStepUp = 16825574;
constexpr std::int64_t kShelfStepDown = 16728997;

constexpr std::int32_t kMaxGain10 = 120; // ±12 dB
constexpr std::int32_t kMaxQ1000 = 60000; // Q 60
constexpr std::int32_t kMaxSampleRate = 768000;

// Arithmetic (flooring) right shift, defined for negative values too.
constexpr std::int64_t asr(std::int64_t x, int n)
{
    return x >= 0 ? (x >> n) : -((-(x + 1)) >> n) - 1;
}

// The low 32 bits of a 64-bit value as a signed 32-bit value, without relying on how an
// out-of-range conversion behaves.
constexpr std::int32_t low32(std::int64_t x)
{
    const auto u = static_cast<std::uint32_t>(static_cast<std::uint64_t>(x));
    return u <= 0x7FFFFFFFu ? static_cast<std::int32_t>(u) : -static_cast<std::int32_t>(~u) - 1;
}

// trunc(): double to signed 32-bit by truncation toward zero, saturating at the type's limits.
std::int32_t trunc32(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// The design inputs limited to the ranges every step below is sized for.
BandDesign clamped(const BandDesign& d)
{
    BandDesign c = d;
    c.sampleRate = std::clamp(d.sampleRate, 1, kMaxSampleRate);
    // 25/6 · fs is 5/12 of the sample rate: 20000 Hz at 48 kHz, the top of the band range.
    const std::int32_t maxFreq10 = static_cast<std::int32_t>(std::int64_t(c.sampleRate) * 25 / 6);
    c.freq10 = std::clamp(d.freq10, 0, maxFreq10);
    c.q1000 = std::clamp(d.q1000, 0, kMaxQ1000);
    c.gain10 = std::clamp(d.gain10, -kMaxGain10, kMaxGain10);
    return c;
}

BiquadCoefficients shelfUnity()
{
    BiquadCoefficients r;
    r.b0 = kQ24Unity;
    return r;
}

// Q31 sine and cosine of θ = W·π·2^−31, with W the 32-bit angle word.
struct SinCos {
    std::int32_t s;
    std::int32_t c;
};

SinCos sinCosQ31(const BandDesign& d, bool halfAngle)
{
    // W = freq10 · 2^32 / (10 · fs) for the full angle ω, freq10 · 2^31 / (10 · fs) for ω/2.
    // freq10 ≤ 3.2e6 keeps the numerator below 2^54.
    const std::int64_t scale = halfAngle ? (kTwo32 / 2) : kTwo32;
    const std::int32_t w = low32(std::int64_t(d.freq10) * scale / (std::int64_t(10) * d.sampleRate));
    const double theta = double(w) * kPi * kTwoMinus31;

    // A quarter of the sample rate gives sin θ = 1 exactly: S is limited to 2^31 − 1.
    const std::int32_t s = trunc32(portable::sin(theta) * kTwo31);
    std::int32_t c;
    if (d.freq10 <= (std::int64_t(10) * d.sampleRate) >> 6) {
        // At or below fs/64 the cosine is taken as √(1 − S²): S² in Q31, 64-bit product.
        const std::int64_t s2 = asr(std::int64_t(s) * s, 31); // 0 … 2^31 − 2
        c = trunc32(std::sqrt(double(kQ31Max - s2) * kTwoMinus31) * kTwo31);
    } else {
        c = trunc32(portable::cos(theta) * kTwo31);
    }
    return { s, c };
}

// A = 10^(gain10 / 400) in Q8.24 by repeated multiplication with a per-0.1-dB factor.
std::int64_t stepGain(std::int32_t gain10, std::int64_t up, std::int64_t down)
{
    const std::int64_t k = gain10 > 0 ? up : down;
    const std::int32_t steps = gain10 < 0 ? -gain10 : gain10;
    std::int64_t a = kTwo24;
    for (std::int32_t i = 0; i < steps; ++i)
        a = low32(asr(a * k, 24)); // a ≤ 2^25 at ±12 dB: the product stays below 2^50
    return a;
}

BiquadCoefficients peak(const BandDesign& d)
{
    if (d.q1000 < kMinDesignQ1000)
        return BiquadCoefficients {}; // Q4.28 unity

    const SinCos sc = sinCosQ31(d, false);
    // α = sin ω / (2Q) in Q4.28: S·500/q1000 is sin/(2Q) in Q31, >> 3 gives Q28. ≤ 6.7e8.
    const std::int64_t alpha = low32(asr(std::int64_t(500) * sc.s / d.q1000, 3));
    const std::int64_t a = stepGain(d.gain10, kPeakStepUp, kPeakStepDown); // A, Q8.24, 2^23 … 2^25
    const std::int64_t q = alpha * kTwo24 / a; // α/A in Q4.28, ≤ 1.4e9
    const std::int64_t a0 = low32(asr(q, 4) + kTwo24); // 1 + α/A in Q8.24, ≥ 2^24
    const std::int64_t p = alpha * a; // α·A · 2^52, ≤ 2.3e16

    BiquadCoefficients r;
    r.b0 = low32((p + kTwo52) / a0);
    r.b2 = low32((kTwo52 - p) / a0);
    r.b1 = low32(asr(-std::int64_t(sc.c) * kTwo25 / a0, 3)); // −2cos ω / a0 in Q4.28
    const std::int32_t t = low32((kTwo52 - q * kTwo24) / a0); // (1 − α/A) / a0 in Q4.28
    r.c1 = -r.b1;
    r.c2 = -t;
    return r;
}

BiquadCoefficients pass(const BandDesign& d)
{
    const auto type = static_cast<EqFilterType>(d.type);
    if (type != EqFilterType::LowPass && type != EqFilterType::HighPass)
        return BiquadCoefficients {}; // Q4.28 unity

    // Half angle θ = ω/2 ≤ 75°: C ≥ 0.25 · 2^31, so the tangent never divides by zero.
    const SinCos sc = sinCosQ31(d, true);
    if (sc.c <= 0)
        return BiquadCoefficients {};
    const std::int64_t t = low32(std::int64_t(sc.s) * kTwo24 / sc.c); // tan(ω/2) in Q8.24, ≤ 6.3e7
    const std::int64_t qd = std::int64_t(d.q1000) * 65536 / 1000; // Q in Q16.16, ≤ 3932160
    const std::int64_t u = asr(t * t, 16) * qd; // Q·tan² · 2^48, ≤ 2.4e17
    const std::int64_t qd32 = qd * kTwo32; // Q · 2^48, ≤ 1.7e16
    // Q + tan + Q·tan² in Q8.24, kept in 64 bits: about 899.4 · 2^24 at Q 60 and 20 kHz.
    const std::int64_t den = asr(t * kTwo24 + u + qd32, 24);
    if (den <= 0) // only Q 0 at 0 Hz: no filter to speak of
        return BiquadCoefficients {};

    const std::int64_t a1 = (u - qd32) * 32 / den; // 2Q(t² − 1)/D in Q4.28; numerator ≤ 7.0e18
    const std::int64_t a2 = (qd32 - t * kTwo24 + u) * 16 / den; // (Q − t + Q·t²)/D in Q4.28
    const std::int64_t b0 = type == EqFilterType::LowPass ? u * 16 / den // Q·t²/D
                                                          : qd * kTwo36 / den; // Q/D
    const std::int64_t b1 = type == EqFilterType::LowPass ? 2 * b0 : -2 * b0;

    BiquadCoefficients r;
    r.b0 = low32(b0);
    r.b1 = low32(b1);
    r.b2 = low32(b0);
    r.c1 = low32(-a1);
    r.c2 = low32(-a2);
    return r;
}

BiquadCoefficients shelf(const BandDesign& d)
{
    const auto type = static_cast<EqFilterType>(d.type);
    if (type != EqFilterType::LowShelf && type != EqFilterType::HighShelf)
        return shelfUnity();
    if (d.q1000 < kMinDesignQ1000)
        return shelfUnity();

    const SinCos sc = sinCosQ31(d, false);
    // Everything below is Q8.24 unless stated.
    const std::int64_t alpha = low32(asr(std::int64_t(500) * sc.s / d.q1000, 7)); // sin ω/(2Q), ≤ 4.2e7
    const std::int64_t rootA = stepGain(d.gain10, kShelfStepUp, kShelfStepDown); // √A, 0.71 … 1.41
    const std::int64_t a = low32(asr(rootA * rootA, 24)); // A = 10^(gain/40), 0.5 … 2
    const std::int64_t k1 = low32(asr(alpha * rootA, 23)); // 2·√A·α, ≤ 7.1
    const std::int64_t k2 = low32(asr(std::int64_t(sc.c) * a, 31)); // A·cos ω (C in Q31)
    const std::int64_t c = asr(sc.c, 7); // cos ω
    const std::int64_t one = kTwo24;

    // Each sum is at least 2·min(A, 1) − |cos| · |A − 1| ≥ 1 for the sums used as a0.
    const std::int64_t p1 = low32((a + one) - k2 + c); // (A+1) − (A−1)cos ω
    const std::int64_t p2 = low32((a + one) + k2 - c); // (A+1) + (A−1)cos ω
    const std::int64_t m1 = low32((a - one) - k2 - c); // (A−1) − (A+1)cos ω
    const std::int64_t m2 = low32((a - one) + k2 + c); // (A−1) + (A+1)cos ω

    // A·x and 2A·x are Q16.48 products; divided by a0 (Q8.24) they give Q8.24.
    BiquadCoefficients r;
    if (type == EqFilterType::LowShelf) {
        const std::int64_t a0 = low32(p2 + k1);
        if (a0 <= 0)
            return shelfUnity();
        r.b0 = low32(a * (p1 + k1) / a0);
        r.b1 = low32(2 * a * m1 / a0);
        r.b2 = low32(a * (p1 - k1) / a0);
        r.c1 = low32(-((-m2) * kTwo25 / a0));
        r.c2 = low32(-((p2 - k1) * kTwo24 / a0));
    } else {
        const std::int64_t a0 = low32(p1 + k1);
        if (a0 <= 0)
            return shelfUnity();
        r.b0 = low32(a * (p2 + k1) / a0);
        r.b1 = low32(-2 * a * m2 / a0);
        r.b2 = low32(a * (p2 - k1) / a0);
        r.c1 = low32(-(m1 * kTwo25 / a0));
        r.c2 = low32(-((p1 - k1) * kTwo24 / a0));
    }
    return r;
}

} // namespace

std::int32_t coefficientUnity(std::uint8_t type)
{
    const auto t = static_cast<EqFilterType>(type);
    return (t == EqFilterType::LowShelf || t == EqFilterType::HighShelf) ? kQ24Unity : kQ28Unity;
}

BiquadCoefficients unityCoefficients(std::uint8_t type)
{
    BiquadCoefficients r;
    r.b0 = coefficientUnity(type);
    return r;
}

BiquadCoefficients designPeak(const BandDesign& design)
{
    if (design.sampleRate < 1)
        return BiquadCoefficients {};
    return peak(clamped(design));
}

BiquadCoefficients designPass(const BandDesign& design)
{
    if (design.sampleRate < 1)
        return BiquadCoefficients {};
    return pass(clamped(design));
}

BiquadCoefficients designShelf(const BandDesign& design)
{
    if (design.sampleRate < 1)
        return shelfUnity();
    return shelf(clamped(design));
}

BiquadCoefficients designBand(const BandDesign& design)
{
    switch (static_cast<EqFilterType>(design.type)) {
    case EqFilterType::Peak:
        return designPeak(design);
    case EqFilterType::LowPass:
    case EqFilterType::HighPass:
        return designPass(design);
    case EqFilterType::LowShelf:
    case EqFilterType::HighShelf:
        return designShelf(design);
    }
    return unityCoefficients(design.type);
}

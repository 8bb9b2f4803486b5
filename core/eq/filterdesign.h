// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fixed-point biquad design for the equalizer bands and the magnitude response the plot
// shows. The coefficients exist on the host only: the device receives band parameters,
// never coefficients, so the plot must show what these exact integer steps produce.

#include <cstddef>
#include <cstdint>
#include <vector>

// Band filter type, as held in bits 16..18 of a band's second word.
enum class EqFilterType : std::uint8_t {
    Peak = 0,
    LowPass = 1,
    HighPass = 2,
    LowShelf = 3,
    HighShelf = 4,
};

// Which band may hold which type: a high shelf is held by the first band alone (the form
// offers it there only), every other type by any band. Import and fit place filters by it.
constexpr bool eqBandTakesType(int band, EqFilterType type)
{
    return type != EqFilterType::HighShelf || band == 0;
}

constexpr std::int32_t kEqSampleRate = 48000; // Hz, every design and response
constexpr std::int32_t kQ28Unity = 1 << 28; // Q4.28: Peak, LowPass, HighPass
constexpr std::int32_t kQ24Unity = 1 << 24; // Q8.24: LowShelf, HighShelf
constexpr std::int32_t kMinDesignQ1000 = 200; // below it Peak and the shelves are pass-through
constexpr std::size_t kFrequencyGridSize = 767;

// Integer inputs of one band design.
struct BandDesign {
    std::int32_t freq10 = 0; // frequency in 0.1 Hz
    std::int32_t q1000 = 0; // Q × 1000
    std::int32_t gain10 = 0; // gain in 0.1 dB (a signed 16-bit value widened)
    std::int32_t sampleRate = kEqSampleRate; // Hz
    std::uint8_t type = 0; // EqFilterType value
};

// b0, b1, b2 and the feedback pair with its sign inverted (c1 = −a1, c2 = −a2), all divided
// by a0: y[n] = b0·x[n] + b1·x[n−1] + b2·x[n−2] + c1·y[n−1] + c2·y[n−2].
// Q4.28 for Peak/LowPass/HighPass, Q8.24 for the shelves (see coefficientUnity).
struct BiquadCoefficients {
    std::int32_t b0 = kQ28Unity;
    std::int32_t b1 = 0;
    std::int32_t b2 = 0;
    std::int32_t c1 = 0;
    std::int32_t c2 = 0;

    friend bool operator==(const BiquadCoefficients& l, const BiquadCoefficients& r)
    {
        return l.b0 == r.b0 && l.b1 == r.b1 && l.b2 == r.b2 && l.c1 == r.c1 && l.c2 == r.c2;
    }
    friend bool operator!=(const BiquadCoefficients& l, const BiquadCoefficients& r) { return !(l == r); }
};

// The value of 1.0 in the coefficient format of `type`: 2^24 for the shelves, 2^28 otherwise.
std::int32_t coefficientUnity(std::uint8_t type);
// Pass-through coefficients {unity, 0, 0, 0, 0} in the format of `type`.
BiquadCoefficients unityCoefficients(std::uint8_t type);

// Dispatches on design.type: Peak → designPeak, LowPass/HighPass → designPass,
// LowShelf/HighShelf → designShelf; any other value gives Q4.28 unity.
//
// Every design works on these ranges: freq10 0 … 25/6 · sampleRate (20000 Hz at 48 kHz),
// q1000 0 … 60000, gain10 −120 … +120, sampleRate 1 … 768000. Inputs outside them are first
// clamped to the nearest bound (a sample rate below 1 gives unity), so that no integer step can
// overflow; inside them the results are exactly those of the integer recipes.
BiquadCoefficients designBand(const BandDesign& design);
BiquadCoefficients designPeak(const BandDesign& design); // Q4.28; unity if q1000 < 200
// Q4.28; unity unless LowPass/HighPass, and when Q and frequency are both 0 (D would be 0).
BiquadCoefficients designPass(const BandDesign& design);
BiquadCoefficients designShelf(const BandDesign& design); // Q8.24; unity if q1000 < 200 or not a shelf

// The plot's 767 frequencies in Hz: f = 10, then f = f + f/100 appended until a value of
// 20600 or more has been appended (10.1, 10.201, … about 20629.74). Built once.
const std::vector<double>& frequencyGrid();

// Magnitude response in dB of the biquad at every frequency of `grid` (Hz), with `unity` the
// coefficients' 1.0 (coefficientUnity). On frequencyGrid() at kEqSampleRate the angles' cosines
// and sines come from a table built once; the result is the same as computing them per point.
std::vector<double> bandResponse(const BiquadCoefficients& coefficients, std::int32_t unity,
    const std::vector<double>& grid, std::int32_t sampleRate = kEqSampleRate);

// Convenience: design `design` and evaluate it on frequencyGrid().
std::vector<double> bandResponse(const BandDesign& design);

// The summed curve in dB: total[i] is the plain sum of the first `bandCount` responses at point
// i. The result is as long as the longest of them; a shorter or empty response (a band not
// evaluated yet) adds 0 dB where it has no value.
std::vector<double> summedCurve(const std::vector<std::vector<double>>& responses, std::size_t bandCount);

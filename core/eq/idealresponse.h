// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The same band designs in plain double precision, to show what the fixed-point arithmetic
// changes, and the phase and group delay of a set. Pure functions, no Qt.

#include "core/eq/filterdesign.h"

#include <vector>

// Cookbook biquad normalised by a0: y = b0·x + b1·x1 + b2·x2 − a1·y1 − a2·y2.
struct IdealBiquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// The ideal filter of a design, read from the same integer inputs (0.1 Hz, Q × 1000, 0.1 dB).
// Where the fixed-point design is pass-through (Q below 0.2 for Peak and the shelves, an
// unknown type) so is this one.
IdealBiquad idealBiquad(const BandDesign& design);
// The ideal filter from real values.
IdealBiquad idealBiquad(EqFilterType type, double frequencyHz, double gainDb, double q, double sampleRate);

// The parts of a design that cost a sine, a cosine or a power of ten, worked out once for
// callers that vary one parameter at a time (the same bits as idealBiquad computes them).
struct BiquadAngle {
    double cosW = 1.0, sinW = 0.0; // of w = 2π f / fs
};
BiquadAngle biquadAngle(double frequencyHz, double sampleRate);
double biquadAmplitude(double gainDb); // A = 10^(gain / 40)
// idealBiquad from those parts: for every input the same result as idealBiquad(type,
// frequencyHz, gainDb, q, sampleRate) with angle = biquadAngle(frequencyHz, sampleRate) and
// amplitude = biquadAmplitude(gainDb).
IdealBiquad idealBiquad(EqFilterType type, const BiquadAngle& angle, double amplitude, double q);

// The filter as the device runs it: fixed-point coefficients scaled back by their unity.
IdealBiquad quantisedBiquad(const BiquadCoefficients& coefficients, std::int32_t unity);

// The bands of a set as cascades: the ideal filters, or the fixed-point ones the device runs
// (for its phase and group delay).
std::vector<IdealBiquad> idealCascade(const std::vector<BandDesign>& bands);
std::vector<IdealBiquad> quantisedCascade(const std::vector<BandDesign>& bands);

// |H| in dB of a cascade of biquads at each frequency (Hz).
std::vector<double> magnitudeDb(
    const std::vector<IdealBiquad>& cascade, const std::vector<double>& frequencyHz, double sampleRate = kEqSampleRate);
// Phase of the cascade in degrees, unwrapped along the frequency list (starting within ±180).
std::vector<double> phaseDegrees(
    const std::vector<IdealBiquad>& cascade, const std::vector<double>& frequencyHz, double sampleRate = kEqSampleRate);
// Group delay of the cascade in milliseconds, exact (not a difference of phases): for each
// polynomial c(z) the delay is Re(Σ k·c_k·e^{−jωk} / Σ c_k·e^{−jωk}) samples.
std::vector<double> groupDelayMs(
    const std::vector<IdealBiquad>& cascade, const std::vector<double>& frequencyHz, double sampleRate = kEqSampleRate);

// The ideal double-precision curve of a set of band designs on `frequencyHz`, and the largest
// absolute difference in dB from the fixed-point curve the plot draws for the same designs.
struct IdealComparison {
    std::vector<double> idealDb;
    std::vector<double> fixedPointDb;
    double maxDifferenceDb = 0.0;
    double atFrequencyHz = 0.0; // where that difference is
};
IdealComparison compareWithIdeal(const std::vector<BandDesign>& bands, const std::vector<double>& frequencyHz);

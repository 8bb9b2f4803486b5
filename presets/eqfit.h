// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqset.h"
#include "presets/targetcurve.h"

#include <QString>

#include <vector>

// Fits the five bands of a set to a target curve within the device's limits, choosing each
// band's type as well (peak, low or high shelf, and low-pass or high-pass where a resonant one
// follows a rise and fall at an end of the range best). The result is scored on the fixed-point
// response the equalizer plot computes, after the best constant offset (the device has a
// separate digital gain for that).

struct FitScore {
    double rmsDb = 0.0;
    double maxDb = 0.0;
    double offsetDb = 0.0; // added to the response before comparing
};

// RMS and maximum of |response + offset − target| over the points within [fminHz, fmaxHz],
// with the offset that minimises the RMS (the mean difference).
FitScore scoreResponse(const std::vector<double>& frequencyHz, const std::vector<double>& responseDb,
    const std::vector<double>& targetDb, double fminHz, double fmaxHz);

// The fixed-point curve of the bands at the given frequencies, as the plot computes it.
std::vector<double> fixedPointResponse(const DeviceBands& bands, const std::vector<double>& frequencyHz);

struct FitOptions {
    double fminHz = 20.0;
    double fmaxHz = 20000.0;
    // The search weighs errors fully up to `fullWeightUpToHz`, then less and less, down to
    // `weightAbove` one octave higher (1 = plain RMS everywhere). Above about 10 kHz a measured
    // response changes with every placement of the transducer, so a correction there deserves
    // less of the five bands than the midrange; the score reported is the plain one either way.
    double fullWeightUpToHz = 10000.0;
    double weightAbove = 0.05;
    // The most the five bands together may lift any frequency, in dB (before the digital gain):
    // 0 allows cuts only, a value of 60 or more sets no limit. At equal error the fit prefers
    // cuts either way.
    double maxBoostDb = 6.0;
    // The search is bounded by this many evaluations of the error (0: kDefaultEvaluations) and
    // draws its random steps from `seed` (an evaluation with its gradient counts as two to four):
    // the same target and options give the same bands on any machine and under any load. The
    // final polish in device steps stops by itself.
    int maxEvaluations = 0;
    unsigned seed = 20261216u;
    // How many different first bands the greedy layouts start from (0: 5); a patient search
    // raises it together with the evaluations.
    int firstBands = 0;
    // Not used: the fit no longer looks at the clock. Kept so that callers that set it build.
    double timeBudgetSeconds = 0.0;

    static constexpr int kDefaultEvaluations = 150000;
};

struct FitResult {
    DeviceBands bands; // a high shelf, if any, is band 1
    FitScore score; // on the plot grid within [scoredFromHz, scoredToHz]
    // The range the score covers: [fminHz, fmaxHz] narrowed to the target's own range.
    double scoredFromHz = 0.0;
    double scoredToHz = 0.0;
    double maxBoostDb = 0.0; // the most the bands lift any frequency of the plot grid
    double suggestedGainDb = 0.0; // the offset as a digital gain (0.5 dB steps, within its range)
    // The offset rounded to 0.5 dB steps without the digital gain's limits; when it differs from
    // suggestedGainDb the level the fit needs is beyond what the digital gain can set.
    double neededGainDb = 0.0;
    bool gainOutOfRange() const { return neededGainDb != suggestedGainDb; }
    int evaluations = 0;
};

// Entry point: fits the five bands of a set to `target`.
FitResult fitBands(const TargetCurve& target, const FitOptions& options = FitOptions());

// "20 Hz", "100 Hz", "10 kHz", "19.96 kHz": a frequency as the fit's reports write it.
QString fitFrequencyText(double hz);

// Moves a high shelf to band 1 (the bands form a cascade, so the order does not change the
// response); returns false when the set holds more than one, which band 1 alone cannot take.
bool highShelfOnBandOne(DeviceBands* bands);

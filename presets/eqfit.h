#pragma once

#include "core/eq/eqset.h"
#include "presets/targetcurve.h"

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
    // Wall-clock budget for the search; the result is the best found when it runs out. The
    // search uses all of it; the final polish in device steps adds at most 0.3 s.
    double timeBudgetSeconds = 1.5;
    // When above 0, the search also stops after this many evaluations of the error, which makes
    // a fit the same on any machine as long as the time budget is not reached first.
    int maxEvaluations = 0;
};

struct FitResult {
    DeviceBands bands;
    FitScore score; // on the plot grid within [fminHz, fmaxHz]
    double suggestedGainDb = 0.0; // the offset as a digital gain (0.5 dB steps)
    int evaluations = 0;
};

FitResult fitBands(const TargetCurve& target, const FitOptions& options = FitOptions());

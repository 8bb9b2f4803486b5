// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqset.h"
#include "presets/eqtext.h"
#include "presets/targetcurve.h"

#include <vector>

// Curves of a set for the analysis view and the fit, ready to plot: no widgets.

// What a set does as the device runs it, on the plot's frequency grid: the fixed-point
// magnitude the equalizer page draws with the ideal double-precision one of the same band
// fields beside it, and the phase and group delay of the fixed-point cascade.
struct EqSetCurves {
    std::vector<double> frequencyHz;
    std::vector<double> fixedPointDb;
    std::vector<double> idealDb;
    double maxDifferenceDb = 0.0; // largest |fixed − ideal| on the grid
    double atFrequencyHz = 0.0;
    std::vector<double> phaseDegrees;
    std::vector<double> groupDelayMs;
};

// The five bands are designed from the fields their words store (whole Hz, 0.1 dB, Q × 1000
// as stored), as the device receives them.
EqSetCurves setCurves(const RegisterWords& words, EqSet set);

// The response of every ON filter of an EQ text as written (not rounded to the device), on the
// plot's frequency grid: the target when five bands are fitted to a file with more filters.
TargetCurve textResponse(const EqText& text);

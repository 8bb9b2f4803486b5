// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "measure/impulseanalysis.h"
#include "presets/eqfit.h"

#include <QString>

// The tuning loop's arithmetic: targets, the fit of a set to "target − measurement", and the
// residual of a measurement against its target.

// 0 dB everywhere, or a straight line of `dbPerOctave` through 0 dB at 1 kHz.
TargetCurve tiltTarget(double dbPerOctave);
// "flat", "tilt:DB_PER_OCTAVE", or the name of a target file in any format the fit reads.
bool targetFromArgument(const QString& settings, TargetCurve* target, QString* error);

struct TuneFit {
    FrequencyResponse bare; // the tuned path without the set's current bands
    TargetCurve fitTarget; // target − bare: what the five bands are fitted to
    FitResult fit;
    RegisterWords words; // the words with the fitted bands (all-enable on)
    std::vector<double> predictedDb; // bare + the fitted bands, on bare's frequencies
};

// `tunedPath` is the measured response of the path being tuned (the other set already
// removed), measured while the device held `words`.
TuneFit fitToTarget(const FrequencyResponse& tunedPath, const RegisterWords& words, EqSet set,
    const TargetCurve& target, const FitOptions& options = FitOptions());

// RMS and maximum of measurement − target over 20 Hz – 20 kHz after the best constant offset,
// on the fit's own frequency grid, so it compares with the fit's predicted score.
FitScore residual(const FrequencyResponse& measured, const TargetCurve& target);

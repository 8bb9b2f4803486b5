// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class ExpSweep;

// From a deconvolved impulse response to what the measurement reports: latency, the windowed
// magnitude and phase response on a fractional-octave grid, smoothing, harmonic distortion.

// 1/48-octave frequencies from 10 Hz up to 22.6 kHz (10 · 2^(k/48)).
const std::vector<double>& responseGrid();

// Index of the largest |sample|: the arrival of the direct sound, i.e. the latency.
int findPeak(const std::vector<double>& impulse);

// Rotates each response so its peak sits where the first one's does, then averages them.
std::vector<double> averageAligned(const std::vector<std::vector<double>>& impulses);

// The part of the impulse response the response is computed from: from `preMs` before the
// peak to `postMs` after it. A room measurement ends the window before the first reflection;
// the tapers are half raised cosines over the whole pre part and the last fifth of the post part.
// With `cycles` above 0 the post part shortens with frequency to that many periods (never
// below `minimumPostMs`): a long window where the low frequencies need it, a short one where
// the response has long died away and only noise would be let in.
struct ResponseWindow {
    double preMs = 20.0;
    double postMs = 500.0;
    double cycles = 1000.0;
    double minimumPostMs = 5.0;
};

struct FrequencyResponse {
    std::vector<double> frequencyHz;
    std::vector<double> db;
    std::vector<double> phaseDegrees; // relative to the peak (the latency removed); unwrapped
    bool empty() const { return frequencyHz.empty(); }
};

// Smoothing width: 0 none, otherwise 1/n octave (48 … 1).
FrequencyResponse responseOf(const std::vector<double>& impulse, int sampleRate, int peak, const ResponseWindow& window,
    const std::vector<double>& frequencyHz, int smoothingFraction = 0);

// Power average over 1/n octave centred on each point of a response given on a log grid
// (interpolated in log frequency); n = 0 leaves it unchanged.
std::vector<double> smoothDb(const std::vector<double>& frequencyHz, const std::vector<double>& db, int n);

// Harmonic distortion of order 2 … maxOrder: for every frequency f of `frequencyHz`, the level
// of the k-th harmonic that an input at f makes, relative to the linear response at f, in dB;
// NaN where k·f lies beyond the sweep.
struct HarmonicCurve {
    int order = 2;
    std::vector<double> db;
};
std::vector<HarmonicCurve> harmonicDistortion(const std::vector<double>& impulse, int sampleRate, int peak,
    const ExpSweep& sweep, const std::vector<double>& frequencyHz, int maxOrder = 5, int smoothingFraction = 0);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio/audioio.h"
#include "measure/impulseanalysis.h"
#include "measure/sweep.h"

#include <QString>
#include <atomic>
#include <functional>

// One measurement: a silent take for the noise floor, then one or more sweeps played and
// recorded through an AudioIo, checked for clipping and a too-low level, deconvolved, aligned
// on their peaks and averaged, and turned into the response, the noise floor and the harmonic
// distortion.
struct MeasureSettings {
    SweepSettings sweep;
    int sweeps = 1;
    bool noiseTake = true;
    ResponseWindow window;
    int smoothing = 0; // 1/n octave, 0 none
    int maxHarmonic = 5;
    DuplexRequest audio;
    double minimumPeakDbfs = -50.0; // a sweep recorded lower than this is refused
};

struct MeasureResult {
    FrequencyResponse response; // the whole path, in dB relative to what was played
    FrequencyResponse noiseFloor; // the silent take through the same processing
    std::vector<HarmonicCurve> distortion;
    double latencyMs = 0.0;
    double inputPeakDbfs = 0.0; // loudest recorded sample of the sweeps
    double noiseRmsDbfs = 0.0; // RMS of the silent take
    std::vector<double> impulse; // averaged, as deconvolved
    int peak = 0;
    int sampleRate = 48000;
};

// Overall progress 0 … 1 and the latest input peak (0 … 1 of full scale).
using MeasureProgress = std::function<void(double fraction, float inputPeak)>;

// A recording clipped at full scale (any sample at 0.999 or beyond) or quieter than
// `minimumPeakDbfs` is refused with a message saying what to change.
bool checkLevel(const std::vector<float>& recorded, double minimumPeakDbfs, double* peakDbfs, QString* error);

bool measure(AudioIo& io, const MeasureSettings& settings, const MeasureProgress& progress,
    const std::atomic<bool>* cancel, MeasureResult* result, QString* error);

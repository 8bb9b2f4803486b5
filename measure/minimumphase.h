// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presets/targetcurve.h"

#include <complex>
#include <vector>

// A minimum-phase FIR filter whose magnitude follows a curve in dB (linear in log frequency
// between its points, its end values beyond them), made with the folded real cepstrum.
std::vector<double> minimumPhaseFir(const TargetCurve& curve, int sampleRate, int taps = 32768);

// The FIR's exact frequency response (a direct sum) at each frequency.
std::vector<std::complex<double>> firResponse(
    const std::vector<double>& taps, int sampleRate, const std::vector<double>& frequencyHz);

// Linear convolution of `signal` with `taps`, cut to the signal's length (through the FFT).
std::vector<double> convolve(const std::vector<double>& signal, const std::vector<double>& taps);

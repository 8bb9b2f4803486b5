// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

// A target response to fit the equalizer to: frequencies (Hz, strictly increasing) and levels
// in dB. Read from
//   - an Equalizer APO line "GraphicEQ: 20 -1.5; 25 -1.2; ...",
//   - two columns frequency and dB, separated by spaces, tabs, commas or semicolons, with
//     optional header lines and "#" comments,
//   - a CSV whose header names "frequency" and "equalization" columns (AutoEQ results): those.
struct TargetCurve {
    std::vector<double> frequencyHz;
    std::vector<double> db;

    // Linear in log-frequency between points, the end values beyond them.
    double at(double frequencyHz) const;
    std::vector<double> at(const std::vector<double>& frequenciesHz) const;
};

// Levels beyond ±kMaxTargetDb are refused: no equalizer follows them, and a fit to them means
// nothing.
constexpr double kMaxTargetDb = 100.0;

// On failure returns false with "line N: why" (or a whole-file reason) in `error`.
bool parseTargetCurve(const QString& text, TargetCurve* out, QString* error);

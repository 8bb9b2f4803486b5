// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>

// Static transfer curves of the five dynamics blocks, for display only: output level against
// input level, both in dB. Every function evaluates each point of the input grid x and
// overwrites y (resized to x's length): g = 10^(x/20) is the linear input, o the linear
// output and y = 20*log10(o). Thresholds, gains and slopes are single precision, as the
// device computes them; the rest of the arithmetic is double. Sines take pi as 3.14159.

// Input grids, fixed for the life of the page.
QVector<double> limiterGrid(); // -45 ... 4 dB, step 1 (50 points)
QVector<double> levelGrid(); // -85 ... 4 dB, step 1 (90 points): compressor, expander, AGC
QVector<double> noiseGateGrid(); // -105 ... -15.5 dB, step 0.5 (180 points)

// Hard (or soft-knee) ceiling at T dB, T clamped to -40 ... -0.5.
void limiterCurve(const QVector<double>& x, QVector<double>& y, float thresholdDb, bool soft);

// Downward compression with ratio R above T dB (T clamped to -80 ... -0.5).
void compressorCurve(const QVector<double>& x, QVector<double>& y, float thresholdDb, float ratio, bool soft);

// Downward expansion below T dB with slope 1/c (c a fraction, 0.01 ... 1).
void expanderCurve(const QVector<double>& x, QVector<double>& y, float thresholdDb, float fraction, bool soft);

// Levels pulled toward the target T dB with ratio R, boost limited to G dB: where the boost
// would exceed G the input passes unchanged.
void agcCurve(const QVector<double>& x, QVector<double>& y, float targetDb, float ratio, float maxGainDb);

// Two curves, one per threshold: y1 follows the lower of THlow and THhigh, y2 follows THhigh.
// Below its threshold a curve is attenuated by GateVol dB; at -60 dB or below the output is
// silence (y = -infinity).
void noiseGateCurves(
    const QVector<double>& x, QVector<double>& y1, QVector<double>& y2, float thLowDb, float thHighDb, float gateVolDb);

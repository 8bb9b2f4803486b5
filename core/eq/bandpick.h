// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which band point a mouse press at plot coordinates (fx Hz, gy dB) picks.
//
// The distance to band k is (|fx - f[k]| / fx * 100)^2 + (gy - g[k])^2: frequency relative
// to the cursor, in percent, gain absolute, in dB. The nearest band wins, the lower index on
// a tie, and the pick stands only within 5 % of fx and 1.5 dB. Returns the band or -1.
int pickBand(double fx, double gy, const double* frequencies, const double* gains, int count);

namespace BandPick
{
constexpr double kFrequencyWindow = 0.05; // of the cursor frequency
constexpr double kGainWindowDb = 1.5;
} // namespace BandPick

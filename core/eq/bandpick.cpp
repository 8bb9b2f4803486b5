// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/bandpick.h"

#include <cmath>

int pickBand(double fx, double gy, const double* frequencies, const double* gains, int count)
{
    // A log axis never yields 0 or less, but a collapsed axis could; nothing is near then.
    if (!(fx > 0.0) || count <= 0)
        return -1;
    int best = -1;
    double bestDistance = 0.0;
    for (int k = 0; k < count; ++k) {
        const double df = std::abs(fx - frequencies[k]) / fx * 100.0;
        const double dg = gy - gains[k];
        const double d = df * df + dg * dg;
        if (best < 0 || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    if (std::abs(fx - frequencies[best]) < BandPick::kFrequencyWindow * fx
        && std::abs(gy - gains[best]) < BandPick::kGainWindowDb)
        return best;
    return -1;
}

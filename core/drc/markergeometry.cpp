// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/drc/markergeometry.h"

#include <cmath>

double nearestPixel(double position)
{
    return std::floor(position + 0.5);
}

// Both distances must be strictly under kMarkerGrabDb, so a press exactly 5 dB away on either axis
// grabs nothing.
bool withinGrabWindow(double x, double y, double markerX, double markerY)
{
    return std::fabs(x - markerX) < kMarkerGrabDb && std::fabs(y - markerY) < kMarkerGrabDb;
}

int pickNoiseGateMarker(double x, double y, const double markerX[2], const double markerY[2])
{
    double d[2];
    for (int i = 0; i < 2; ++i) {
        // Dividing by x scales the horizontal offset down at large |x|. Squaring removes the sign.
        const double dx = (x - markerX[i]) / x;
        const double dy = y - markerY[i];
        d[i] = dx * dx + dy * dy;
    }
    // Only a strictly larger distance to marker 0 gives 1, so equal distances return 0.
    return d[0] > d[1] ? 1 : 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Plot-independent parts of dragging a threshold marker, in plot units (dB).

// A pointer position to the nearest whole pixel, halves upward (10.5 -> 11, -10.5 -> -10).
double nearestPixel(double position);

// A press grabs a marker only when it is less than this many dB from it on both axes.
constexpr double kMarkerGrabDb = 5.0;
bool withinGrabWindow(double x, double y, double markerX, double markerY);

// Which of the two noise-gate markers (0: THlow, 1: THhigh) a press at (x, y) aims at.
// The horizontal distance is weighted by 1/x, so the vertical distance dominates; on a tie
// the THlow marker wins.
int pickNoiseGateMarker(double x, double y, const double markerX[2], const double markerY[2]);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a band's frequency control shows its value: below 1000 Hz in whole hertz, from
// 1000 Hz up in kilohertz with two decimals. The band frequency itself is always held in Hz.
namespace FrequencyDisplay
{

constexpr double kMinimumHz = 15.0;
constexpr double kMaximumHz = 20000.0;
// A hair below 1000 so that 1000 Hz computed from "1.00 kHz" stays in kilohertz mode.
constexpr double kKiloHertzFrom = 999.9999999;

struct Mode {
    bool kiloHertz;
    double minimum; // of the control, in its own unit: 15 Hz, or 0 kHz
    int decimals;
    const char* suffix;
    double value; // in the control's unit
};

// The band frequency in Hz from what the control holds. In kilohertz mode a small bias
// keeps 1.23 kHz from becoming 1229.999 Hz. Clamped to 15 .. 20000 Hz.
double frequencyFromControl(double value, bool kiloHertz);

// The display mode for a band frequency in Hz.
Mode modeFor(double frequencyHz);

} // namespace FrequencyDisplay

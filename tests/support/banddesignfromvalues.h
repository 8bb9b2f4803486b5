// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/filterdesign.h"
#include "core/saturate.h"

#include <algorithm>

// Design inputs straight from band values, each scaled value truncated toward zero (1000.0 Hz
// → 10000, 0.7 → 700, −3.5 dB → −35, gain as 16 bits), without going through a band's words:
// for the filter math's tests, which reach frequencies in 0.1 Hz and Q in 0.001 that no word
// holds. The program designs every band from its words (EqBandCodec::design).
inline BandDesign makeBandDesign(double frequencyHz, double gainDb, double q, EqFilterType type)
{
    BandDesign d;
    d.freq10 = saturatingTrunc(frequencyHz * 10.0);
    d.q1000 = saturatingTrunc(q * 1000.0);
    // The gain is a 16-bit quantity: saturate there rather than wrap.
    d.gain10 = std::clamp(saturatingTrunc(gainDb * 10.0), -32768, 32767);
    d.sampleRate = kEqSampleRate;
    d.type = static_cast<std::uint8_t>(type);
    return d;
}

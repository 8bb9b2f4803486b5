// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/frequencydisplay.h"

#include <algorithm>

namespace FrequencyDisplay
{

double frequencyFromControl(double value, bool kiloHertz)
{
    // The bias keeps 1.23 kHz at 1230.0001 Hz instead of a value just under 1230. Values in hertz
    // mode are taken as they are.
    const double hz = kiloHertz ? (value + 0.0000001) * 1000.0 : value;
    return std::clamp(hz, kMinimumHz, kMaximumHz);
}

Mode modeFor(double frequencyHz)
{
    // 1000 Hz shows as 1.00 with minimum 0, while 999 Hz shows as whole hertz with minimum 15.
    if (frequencyHz >= kKiloHertzFrom)
        return { true, 0.0, 2, " kHz", frequencyHz / 1000.0 };
    return { false, kMinimumHz, 0, " Hz", frequencyHz };
}

} // namespace FrequencyDisplay

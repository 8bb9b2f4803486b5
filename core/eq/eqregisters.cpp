// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/eqregisters.h"

#include "core/saturate.h"

#include <cmath>
#include <limits>

namespace EqRegisters
{

namespace
{
// Double to integer without undefined behaviour: NaN gives 0 and values beyond the
// 32-bit range saturate. Every value the page's controls can hold is far inside it, so
// for them this is plain truncation (or rounding) and the low 16 bits are the field.
int32_t toInt32(double v)
{
    return saturatingTrunc(v);
}

uint32_t replaceField(uint32_t word, uint32_t mask, uint32_t value)
{
    return (word & ~mask) | (value & mask);
}
} // namespace

uint32_t withAllEnable(uint32_t word, bool on)
{
    return replaceField(word, kAllEnableMask, on ? 1u : 0u);
}

uint32_t withGain(uint32_t word, double gainDb)
{
    const int32_t tenths = toInt32(std::round(gainDb * 10.0));
    return replaceField(word, kGainMask, static_cast<uint32_t>(tenths));
}

uint32_t withFrequency(uint32_t word, double frequencyHz)
{
    const int32_t hz = toInt32(frequencyHz);
    return replaceField(word, kFrequencyMask, static_cast<uint32_t>(hz) << kFrequencyShift);
}

uint32_t withQ(uint32_t word, double q)
{
    const int32_t q1000 = toInt32((q + 0.0000001) * 1000.0);
    return replaceField(word, kQMask, static_cast<uint32_t>(q1000));
}

uint32_t withType(uint32_t word, double type)
{
    const int32_t t = toInt32(type);
    return replaceField(word, kTypeMask, static_cast<uint32_t>(t) << kTypeShift);
}

bool allEnableOf(uint32_t headerWord)
{
    return (headerWord & kAllEnableMask) != 0;
}

double gainOf(uint32_t gainFrequencyWord)
{
    return static_cast<int16_t>(static_cast<uint16_t>(gainFrequencyWord & kGainMask)) * 0.1;
}

double frequencyOf(uint32_t gainFrequencyWord)
{
    return double(gainFrequencyWord >> kFrequencyShift);
}

double qOf(uint32_t qTypeWord)
{
    return (qTypeWord & kQMask) * 0.001;
}

int typeOf(uint32_t qTypeWord)
{
    return int((qTypeWord & kTypeMask) >> kTypeShift);
}

} // namespace EqRegisters

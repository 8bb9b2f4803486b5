// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/drc/drcfields.h"

#include "core/saturate.h"

// Each field's word, lowest bit, width and signedness. A value outside the enumerators gets a
// zero-width field: its mask is 0, so withDrcField leaves the word as it is and drcFieldValue
// returns 0.
DrcFieldLayout drcFieldLayout(DrcField field)
{
    switch (field) {
    case DrcField::NoiseGateEnable:
        return { DrcWord::kNoiseGateLevels, 31, 1, false };
    case DrcField::NoiseGateThLow:
        return { DrcWord::kNoiseGateLevels, 0, 8, true };
    case DrcField::NoiseGateThHigh:
        return { DrcWord::kNoiseGateLevels, 8, 8, true };
    case DrcField::NoiseGateGateVol:
        return { DrcWord::kNoiseGateLevels, 16, 8, true };
    case DrcField::NoiseGateAttack:
        return { DrcWord::kNoiseGateTimes, 0, 16, false };
    case DrcField::NoiseGateRelease:
        return { DrcWord::kNoiseGateTimes, 16, 16, false };
    case DrcField::NoiseGateDetectTime:
        return { DrcWord::kNoiseGateDetect, 16, 16, false };
    case DrcField::LimiterEnable:
        return { DrcWord::kLimiter, 31, 1, false };
    case DrcField::LimiterSoft:
        return { DrcWord::kLimiter, 30, 1, false };
    case DrcField::LimiterPoint:
        return { DrcWord::kLimiter, 0, 8, true };
    case DrcField::LimiterAttack:
        return { DrcWord::kLimiterTimes, 0, 16, false };
    case DrcField::LimiterRelease:
        return { DrcWord::kLimiterTimes, 16, 16, false };
    }
    return { 0, 0, 0, false };
}

namespace
{
uint32_t fieldMask(const DrcFieldLayout& l)
{
    // Width 32 is handled apart because shifting a 32-bit one by 32 is undefined.
    return l.width >= 32 ? 0xFFFFFFFFu : ((uint32_t(1) << l.width) - 1u);
}
} // namespace

uint32_t withDrcField(uint32_t word, DrcField field, int value)
{
    const DrcFieldLayout l = drcFieldLayout(field);
    const uint32_t mask = fieldMask(l);
    // The conversion to unsigned keeps the two's complement bits of a negative value.
    const uint32_t bits = static_cast<uint32_t>(value) & mask;
    // Clears only the field's bits, then ORs in the new ones; writing -1 to the limiter point puts
    // 0xFF into bits 0-7 and keeps bits 8-31.
    return (word & ~(mask << l.shift)) | (bits << l.shift);
}

int drcFieldValue(uint32_t word, DrcField field)
{
    const DrcFieldLayout l = drcFieldLayout(field);
    const uint32_t mask = fieldMask(l);
    const uint32_t bits = (word >> l.shift) & mask;
    // Sign extension: a set top bit subtracts 2^width, so the 8-bit 0xD8 (216) reads as 216 - 256
    // = -40.
    if (l.isSigned && (bits & (uint32_t(1) << (l.width - 1))))
        return static_cast<int>(bits) - (1 << l.width);
    return static_cast<int>(bits);
}

int limiterPointWholeDb(double pointDb)
{
    return saturatingTrunc(pointDb, -128, 127);
}

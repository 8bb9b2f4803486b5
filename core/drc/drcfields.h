// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registermap.h"

#include <cstdint>

// Where the noise gate and the limiter live in the register image. Bit 0 is the least
// significant bit; signed fields are 8-bit two's complement. Bits not covered by a field
// (word 113 bits 24-30, word 115 bits 0-15, word 120 bits 8-29) belong to the device and
// are never written from here.
namespace DrcWord
{
// Bit layouts in registermap.h.
constexpr int kNoiseGateLevels = RegisterMap::kNoiseGateLevels;
constexpr int kNoiseGateTimes = RegisterMap::kNoiseGateTimes;
constexpr int kNoiseGateDetect = RegisterMap::kNoiseGateDetect;
constexpr int kLimiter = RegisterMap::kLimiter;
constexpr int kLimiterTimes = RegisterMap::kLimiterTimes;
} // namespace DrcWord

enum class DrcField {
    NoiseGateEnable,
    NoiseGateThLow,
    NoiseGateThHigh,
    NoiseGateGateVol,
    NoiseGateAttack,
    NoiseGateRelease,
    NoiseGateDetectTime,
    LimiterEnable,
    LimiterSoft,
    LimiterPoint,
    LimiterAttack,
    LimiterRelease,
};

struct DrcFieldLayout {
    int word; // register image index
    int shift; // lowest bit of the field
    int width; // bits
    bool isSigned; // two's complement, sign-extended on decoding
};

DrcFieldLayout drcFieldLayout(DrcField field);

// `word` with only the field's bits replaced by the low `width` bits of `value`.
uint32_t withDrcField(uint32_t word, DrcField field, int value);

// The field's value: sign-extended for signed fields, zero-extended otherwise.
int drcFieldValue(uint32_t word, DrcField field);

// The register holds the limiter point in whole dB: the control's tenths are dropped by
// truncating toward zero (-12.7 -> -12, -0.5 -> 0). A point beyond the 8-bit field's range
// (never one the control offers) saturates at -128 or 127; NaN gives 0.
int limiterPointWholeDb(double pointDb);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registermap.h"

#include <cstdint>

// Where the two equalizer sets live in the register image and how their fields are packed.
// Pure functions on 32-bit words; bit 0 is the least significant bit.
//
// Set s (0 = ADC, 1 = DAC) occupies words 24 + 12*s .. 35 + 12*s:
//   header 24 + 12*s      bit 0 all-enable, bits 1..31 belong to the device
//   spare  25 + 12*s      never touched by the page
//   band j (0..4):
//     26 + 12*s + 2*j     bits 0..15 gain, int16 in 0.1 dB; bits 16..31 frequency, uint16 in Hz
//     27 + 12*s + 2*j     bits 0..15 Q * 1000, uint16; bits 16..18 filter type; bits 19..31 kept
namespace EqRegisters
{

// The word indices come from the register map.
constexpr int kFirstWord = RegisterMap::kEqFirst;
constexpr int kWordsPerSet = RegisterMap::kEqWordsPerSet;
constexpr int kSetCount = RegisterMap::kEqSetCount;
constexpr int kBandsPerSet = RegisterMap::kEqBandsPerSet;

constexpr int headerWord(int set)
{
    return RegisterMap::eqHeader(set);
}
constexpr int gainFrequencyWord(int set, int band)
{
    return RegisterMap::eqGainFrequency(set, band);
}
constexpr int qTypeWord(int set, int band)
{
    return RegisterMap::eqQType(set, band);
}

constexpr uint32_t kAllEnableMask = 0x00000001u;
constexpr uint32_t kGainMask = 0x0000FFFFu;
constexpr uint32_t kFrequencyMask = 0xFFFF0000u;
constexpr uint32_t kQMask = 0x0000FFFFu;
constexpr uint32_t kTypeMask = 0x00070000u;
constexpr int kFrequencyShift = 16;
constexpr int kTypeShift = 16;

// Each encoder replaces only its own field and keeps every other bit of `word`.
uint32_t withAllEnable(uint32_t word, bool on);
// Gain in dB, stored as round(gain * 10) in 16-bit two's complement.
uint32_t withGain(uint32_t word, double gainDb);
// Frequency in Hz, stored truncated toward zero as an unsigned 16-bit value.
uint32_t withFrequency(uint32_t word, double frequencyHz);
// Q stored as trunc((q + 1e-7) * 1000), low 16 bits; the 1e-7 keeps 0.7 from becoming 699.
uint32_t withQ(uint32_t word, double q);
// Filter type truncated to an integer, low three bits.
uint32_t withType(uint32_t word, double type);

bool allEnableOf(uint32_t headerWord);
double gainOf(uint32_t gainFrequencyWord); // dB
double frequencyOf(uint32_t gainFrequencyWord); // Hz
double qOf(uint32_t qTypeWord);
// 0..7; only 0..4 name a filter type.
int typeOf(uint32_t qTypeWord);

// Number of defined filter types (Peak, LowPass, HighPass, LowShelf, HighShelf).
constexpr int kTypeCount = 5;

} // namespace EqRegisters

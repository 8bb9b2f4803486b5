// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registermap.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// Encodings of the volume page's words, free of widgets.
//
// Digital gains are signed 8-bit two's-complement counts of half-decibel steps
// (gain in dB = code * 0.5): the ADC code in bits 0-7 of word 101, the DAC left code in
// bits 0-7 and the DAC right code in bits 8-15 of word 102. The sliders count tenths of a
// decibel. Words 58 and 59 hold an index into the analog gain lists as the whole word.
namespace VolumeGain
{

constexpr int kWordLayout = RegisterMap::kProtocol;
constexpr int kWordAdcListSelect = RegisterMap::kAdcGainListSelect;
constexpr int kWordAdcAnalog = RegisterMap::kAdcAnalogGain;
constexpr int kWordDacAnalog = RegisterMap::kDacAnalogGain;
constexpr int kWordAdcDigital = RegisterMap::kAdcDigitalGain;
constexpr int kWordDacDigital = RegisterMap::kDacDigitalGain;

constexpr int kShiftAdc = 0;
constexpr int kShiftDacLeft = 0;
constexpr int kShiftDacRight = 8;

constexpr double kMinDb = -60.0;
constexpr double kMaxDb = 12.0;
constexpr int kMinCode = -120; // 0x88
constexpr int kMaxCode = 24; // 0x18

// Half-decibel code of a gain in dB: 2 * dB truncated toward zero, taken as a signed byte
// (-0.4 dB gives 0, -0.5 dB gives -1, -59.9 dB gives -119). Beyond the byte's range the
// code saturates at -128 or 127; NaN gives 0.
int8_t codeFromDb(double dB);
// Gain in dB of a code byte read as a signed 8-bit value.
double dbFromCode(uint8_t code);

// Slider position in tenths of a decibel: dB * 10 truncated toward zero, saturating at the
// limits of int; NaN gives 0.
int sliderFromDb(double dB);
// Gain in whole decibels for a slider position: s / 10 in integer arithmetic
// (-155 gives -15.0 dB, -5 gives 0.0 dB).
double dbFromSlider(int position);

// The byte at bit `shift` of `word`.
uint8_t byteAt(uint32_t word, int shift);
// `word` with the byte at bit `shift` replaced by `code`; the other 24 bits stay.
uint32_t withByte(uint32_t word, int shift, uint8_t code);

// `word` with the code byte at bit `shift` brought into -120 .. +24 (what the gain box can
// hold: -60 .. +12 dB); the other bits stay. Loading the page stores this back.
uint32_t withCodeInRange(uint32_t word, int shift);

// True when word 1 describes a single DAC channel: bit 9 set and bit 8 clear.
bool singleDacChannel(uint32_t layoutWord);

// ADC analog gain texts by index: the base list, or (word 57 != 0) the list 6 dB lower.
QStringList adcAnalogGainList(bool shifted);
// DAC analog gain texts by index: "mute", then (k - 1) * 1.5 - 18 dB for k = 1 .. 15.
QStringList dacAnalogGainList();

} // namespace VolumeGain

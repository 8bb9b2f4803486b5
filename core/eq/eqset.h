// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqband.h"
#include "core/eq/filterdesign.h"

#include <QString>
#include <array>
#include <cstdint>

// One equalizer set (ADC or DAC) as whole device values, read from and written to the 256
// register words. The words stay the store of record: writing a set changes only the band
// fields (gain, frequency, Q, type) and, where asked, the all-enable bit, and keeps every
// other bit of the twelve words.

using RegisterWords = std::array<uint32_t, 256>;

enum class EqSet { Adc = 0, Dac = 1 };

using DeviceBands = std::array<DeviceBand, 5>;

// The set's bands as the page shows them (EqBandCodec::decode): each value clamped to the device
// range, Q brought to one decimal, a type field of 5..7 read as Peak (`typeValid` tells which
// bands had one).
DeviceBands readSet(const RegisterWords& words, EqSet set, std::array<bool, 5>* typeValid = nullptr);
bool allEnableOf(const RegisterWords& words, EqSet set);

// `words` with the set's band fields replaced by `bands` (each must be within the limits).
RegisterWords writeSet(RegisterWords words, EqSet set, const DeviceBands& bands);
RegisterWords withAllEnable(RegisterWords words, EqSet set, bool on);

// Copies the band fields and the all-enable bit of one set onto the other; the bits the device
// keeps for itself (header bits 1..31, the spare word, type word bits 19..31) stay those of the
// destination.
RegisterWords copySet(RegisterWords words, EqSet from, EqSet to);

// "adc"/"dac", case-insensitive; false for anything else.
bool parseEqSet(const QString& text, EqSet* set);
QString eqSetName(EqSet set); // "ADC", "DAC"
QString filterTypeName(EqFilterType type); // "Peak", "LowPass", ...
bool filterTypeFromName(const QString& name, EqFilterType* type);

// The digital gain that goes with a set, in dB (code × 0.5): the ADC gain for the ADC set,
// the DAC left gain for the DAC set.
double digitalGainOf(const RegisterWords& words, EqSet set);
// Rounds to the nearest 0.5 dB, clamps to -60 .. +12 dB and stores it: the ADC gain for the
// ADC set, both DAC gains for the DAC set.
RegisterWords withDigitalGain(RegisterWords words, EqSet set, double gainDb);
// A gain in dB brought to what the digital gain can hold (0.5 dB steps, -60 .. +12 dB).
double deviceDigitalGain(double gainDb);

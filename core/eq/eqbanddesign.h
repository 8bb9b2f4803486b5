// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/filterdesign.h"

#include <cstdint>

// The design inputs of a band as the device holds it. The device receives band fields, not
// coefficients, so the curve is designed from exactly the fields the band's two words carry:
// whole hertz, gain in 0.1 dB and Q x 1000 as stored, never from the controls' doubles
// (Q 32.3 is stored as 32300; truncating 32.3 * 1000 would give 32299).
namespace EqBandDesign
{

// The fields of a gain/frequency word and a Q/type word (layout in eqregisters.h):
// freq10 = 10 x the stored hertz, gain10 the stored signed tenths, q1000 the stored Q field,
// type bits 16..18.
BandDesign fromWords(uint32_t gainFrequencyWord, uint32_t qTypeWord);

// The band values encoded as the page stores them (EqRegisters::withGain and friends), then
// decoded with fromWords: what the device runs for these control values.
BandDesign fromBandValues(double frequencyHz, double gainDb, double q, int type);

} // namespace EqBandDesign

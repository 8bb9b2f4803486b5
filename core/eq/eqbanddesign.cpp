// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/eqbanddesign.h"

#include "core/eq/eqregisters.h"

namespace EqBandDesign
{

BandDesign fromWords(uint32_t gainFrequencyWord, uint32_t qTypeWord)
{
    BandDesign d;
    // Only whole hertz are stored, so freq10 always ends in 0.
    d.freq10 = int32_t(gainFrequencyWord >> EqRegisters::kFrequencyShift) * 10;
    d.gain10 = int16_t(uint16_t(gainFrequencyWord & EqRegisters::kGainMask));
    // The raw Q field is used without the tenths rounding that EqBandCodec::decode applies: a
    // stored 707 designs as 707, not 700.
    d.q1000 = int32_t(qTypeWord & EqRegisters::kQMask);
    d.sampleRate = kEqSampleRate;
    d.type = uint8_t(EqRegisters::typeOf(qTypeWord));
    return d;
}

BandDesign fromBandValues(double frequencyHz, double gainDb, double q, int type)
{
    // Encoding starts from zero words, so only the four band fields carry bits into fromWords.
    const uint32_t gainFrequency = EqRegisters::withFrequency(EqRegisters::withGain(0, gainDb), frequencyHz);
    const uint32_t qType = EqRegisters::withType(EqRegisters::withQ(0, q), type);
    return fromWords(gainFrequency, qType);
}

} // namespace EqBandDesign

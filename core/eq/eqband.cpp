// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/eqband.h"

#include "core/eq/eqbanddesign.h"
#include "core/eq/eqregisters.h"
#include "core/saturate.h"

#include <QString>
#include <algorithm>
#include <cmath>

bool DeviceBand::withinLimits() const
{
    using namespace EqLimits;
    // The type is checked by its numeric value against kTypeCount; typeValid is not consulted.
    return frequencyHz >= kMinFrequencyHz && frequencyHz <= kMaxFrequencyHz && gain10 >= kMinGain10
        && gain10 <= kMaxGain10 && q10 >= kMinQ10 && q10 <= kMaxQ10 && static_cast<int>(type) < EqRegisters::kTypeCount;
}

BandDesign DeviceBand::design() const
{
    BandDesign d;
    // For example, 1000 Hz becomes freq10 10000, and q10 7 becomes q1000 700.
    d.freq10 = frequencyHz * 10;
    d.q1000 = q10 * 100;
    d.gain10 = gain10;
    d.type = static_cast<std::uint8_t>(type);
    return d;
}

namespace EqBandCodec
{

namespace
{
// A value as a box with one decimal holds it: rounded through its decimal text, as the box
// rounds (so a value a hair below a tie, such as 0.85 read from 850 × 0.001, goes down).
int tenthsHeld(double value)
{
    // For example, qOf(32300) is about 32.3, which becomes the text "32.3" and then 323 tenths.
    return int(std::lround(QString::number(value, 'f', 1).toDouble() * 10.0));
}
} // namespace

DeviceBand decode(uint32_t gainFrequencyWord, uint32_t qTypeWord)
{
    using namespace EqLimits;
    DeviceBand b;
    // The hertz come from the bits above kFrequencyShift and are clamped, so a stored 0 reads as
    // 15 Hz.
    b.frequencyHz
        = std::clamp(int(gainFrequencyWord >> EqRegisters::kFrequencyShift), kMinFrequencyHz, kMaxFrequencyHz);
    // The low 16 bits are read as a signed value. For example, 0xFF88 gives -120 tenths, which is
    // -12.0 dB, before clamping to ±120.
    b.gain10 = std::clamp(int(int16_t(uint16_t(gainFrequencyWord & EqRegisters::kGainMask))), kMinGain10, kMaxGain10);
    b.q10 = std::clamp(tenthsHeld(EqRegisters::qOf(qTypeWord)), kMinQ10, kMaxQ10);
    const int type = EqRegisters::typeOf(qTypeWord);
    b.typeValid = type < EqRegisters::kTypeCount;
    b.type = b.typeValid ? static_cast<EqFilterType>(type) : EqFilterType::Peak;
    return b;
}

EqBand decodeShown(uint32_t gainFrequencyWord, uint32_t qTypeWord)
{
    const DeviceBand b = decode(gainFrequencyWord, qTypeWord);
    EqBand shown;
    shown.frequencyHz = b.frequencyHz;
    shown.gainDb = b.gainDb();
    shown.q = b.q();
    // The raw type field is kept rather than b.type, so a stored 5..7 stays visible to the
    // controls instead of reading as Peak.
    shown.type = EqRegisters::typeOf(qTypeWord);
    return shown;
}

DeviceBand quantise(const EqBand& band)
{
    DeviceBand b;
    // The frequency is truncated, not rounded: 1230.0001 Hz gives 1230.
    b.frequencyHz = saturatingTrunc(band.frequencyHz);
    b.gain10 = saturatingTrunc(std::round(band.gainDb * 10.0));
    // Q goes through its stored thousandths, then integer division drops the last two digits. For
    // example, 0.7 gives 700 and then 7, and 0.75 gives 750 and then 7.
    b.q10 = saturatingTrunc((band.q + 0.0000001) * 1000.0) / 100;
    b.typeValid = band.type >= 0 && band.type < EqRegisters::kTypeCount;
    b.type = b.typeValid ? static_cast<EqFilterType>(band.type) : EqFilterType::Peak;
    return b;
}

// The existing words are the base, so bits outside the four fields survive. The fields are written
// back through the doubles gainDb() and q(); for example, q10 7 gives 0.7, which withQ stores as
// 700.
void encode(const DeviceBand& band, uint32_t* gainFrequencyWord, uint32_t* qTypeWord)
{
    *gainFrequencyWord
        = EqRegisters::withFrequency(EqRegisters::withGain(*gainFrequencyWord, band.gainDb()), band.frequencyHz);
    *qTypeWord = EqRegisters::withType(EqRegisters::withQ(*qTypeWord, band.q()), static_cast<int>(band.type));
}

BandDesign design(const EqBand& band)
{
    // The band goes through the same encoders the page stores with, so the design matches the
    // words rather than the raw doubles.
    return EqBandDesign::fromBandValues(band.frequencyHz, band.gainDb, band.q, band.type);
}

} // namespace EqBandCodec

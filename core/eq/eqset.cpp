// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/eqset.h"

#include "core/eq/eqregisters.h"
#include "core/volume/volumegain.h"

#include <algorithm>
#include <cmath>

namespace
{
// The enum's value is the set number the register helpers take: Adc gives 0 and Dac gives 1, so
// the ADC set starts at word 24 and the DAC set at word 36.
int setIndex(EqSet set)
{
    return static_cast<int>(set);
}
} // namespace

DeviceBands readSet(const RegisterWords& words, EqSet set, std::array<bool, 5>* typeValid)
{
    DeviceBands bands;
    for (int j = 0; j < 5; ++j) {
        const uint32_t gf = words[size_t(EqRegisters::gainFrequencyWord(setIndex(set), j))];
        const uint32_t qt = words[size_t(EqRegisters::qTypeWord(setIndex(set), j))];
        bands[size_t(j)] = EqBandCodec::decode(gf, qt);
        // The flags are filled only when a pointer is given; the decoded bands come back either
        // way.
        if (typeValid)
            (*typeValid)[size_t(j)] = bands[size_t(j)].typeValid;
    }
    return bands;
}

bool allEnableOf(const RegisterWords& words, EqSet set)
{
    return EqRegisters::allEnableOf(words[size_t(EqRegisters::headerWord(setIndex(set)))]);
}

// `words` is taken by value, so the caller's image changes only if it stores the returned copy.
RegisterWords writeSet(RegisterWords words, EqSet set, const DeviceBands& bands)
{
    for (int j = 0; j < 5; ++j) {
        uint32_t& gf = words[size_t(EqRegisters::gainFrequencyWord(setIndex(set), j))];
        uint32_t& qt = words[size_t(EqRegisters::qTypeWord(setIndex(set), j))];
        // Both words are written in place through the references, so this band's words in the copy
        // change and no other band's do.
        EqBandCodec::encode(bands[size_t(j)], &gf, &qt);
    }
    return words;
}

RegisterWords withAllEnable(RegisterWords words, EqSet set, bool on)
{
    uint32_t& header = words[size_t(EqRegisters::headerWord(setIndex(set)))];
    header = EqRegisters::withAllEnable(header, on);
    return words;
}

RegisterWords copySet(RegisterWords words, EqSet from, EqSet to)
{
    const int s = setIndex(from);
    const int d = setIndex(to);
    // Gain and frequency fill all 32 bits of the first word, while Q and type cover only bits
    // 0..18 of the second, so bits 19..31 stay those of the destination.
    constexpr uint32_t kGfMask = EqRegisters::kGainMask | EqRegisters::kFrequencyMask;
    constexpr uint32_t kQtMask = EqRegisters::kQMask | EqRegisters::kTypeMask;
    for (int j = 0; j < 5; ++j) {
        const size_t sgf = size_t(EqRegisters::gainFrequencyWord(s, j));
        const size_t dgf = size_t(EqRegisters::gainFrequencyWord(d, j));
        const size_t sqt = size_t(EqRegisters::qTypeWord(s, j));
        const size_t dqt = size_t(EqRegisters::qTypeWord(d, j));
        // Each destination word keeps the bits outside its mask and takes the rest from the source
        // word.
        words[dgf] = (words[dgf] & ~kGfMask) | (words[sgf] & kGfMask);
        words[dqt] = (words[dqt] & ~kQtMask) | (words[sqt] & kQtMask);
    }
    // The source header is read after the loop, which never writes a header word. When `from`
    // equals `to`, every step writes back the same bits.
    return withAllEnable(words, to, allEnableOf(words, from));
}

bool parseEqSet(const QString& text, EqSet* set)
{
    // Surrounding spaces and case are ignored, so " DAC " parses. On failure `*set` is left
    // unchanged.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("adc"))
        *set = EqSet::Adc;
    else if (t == QLatin1String("dac"))
        *set = EqSet::Dac;
    else
        return false;
    return true;
}

QString eqSetName(EqSet set)
{
    return set == EqSet::Adc ? QStringLiteral("ADC") : QStringLiteral("DAC");
}

namespace
{
// The names must stay in the order of the EqFilterType values, because an index here is a type
// value.
const char* const kTypeNames[] = { "Peak", "LowPass", "HighPass", "LowShelf", "HighShelf" };
}

QString filterTypeName(EqFilterType type)
{
    const int t = static_cast<int>(type);
    // Type fields of 5..7 have no name and show as their number, for example 6 gives "6".
    return t < EqRegisters::kTypeCount ? QString::fromLatin1(kTypeNames[t]) : QString::number(t);
}

bool filterTypeFromName(const QString& name, EqFilterType* type)
{
    for (int t = 0; t < EqRegisters::kTypeCount; ++t) {
        // The match is exact and case-sensitive, unlike parseEqSet: "peak" is rejected.
        if (name == QLatin1String(kTypeNames[t])) {
            *type = static_cast<EqFilterType>(t);
            return true;
        }
    }
    return false;
}

double digitalGainOf(const RegisterWords& words, EqSet set)
{
    using namespace VolumeGain;
    const uint32_t w = set == EqSet::Adc ? words[kWordAdcDigital] : words[kWordDacDigital];
    // For the DAC set only the left-channel byte is read, even though withDigitalGain writes both
    // channel bytes.
    return dbFromCode(byteAt(w, set == EqSet::Adc ? kShiftAdc : kShiftDacLeft));
}

double deviceDigitalGain(double gainDb)
{
    // A NaN or infinite gain becomes 0 dB rather than reaching the rounding below.
    if (!std::isfinite(gainDb))
        return 0.0;
    // Doubling, rounding and halving snap to 0.5 dB steps: 3.3 gives 6.6, then 7, then 3.5. A tie
    // rounds away from zero, so -3.25 gives -3.5. Out-of-range values are then clamped, so -100
    // gives -60.
    return std::clamp(std::round(gainDb * 2.0) / 2.0, VolumeGain::kMinDb, VolumeGain::kMaxDb);
}

RegisterWords withDigitalGain(RegisterWords words, EqSet set, double gainDb)
{
    using namespace VolumeGain;
    // Exact half-decibel steps, so the truncating encoder keeps them as they are.
    const uint8_t code = uint8_t(codeFromDb(deviceDigitalGain(gainDb)));
    if (set == EqSet::Adc) {
        words[kWordAdcDigital] = withByte(words[kWordAdcDigital], kShiftAdc, code);
    } else {
        words[kWordDacDigital] = withByte(words[kWordDacDigital], kShiftDacLeft, code);
        // The DAC set writes the same code to both the left and right bytes.
        words[kWordDacDigital] = withByte(words[kWordDacDigital], kShiftDacRight, code);
    }
    return words;
}

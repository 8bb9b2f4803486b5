// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/eqsetload.h"

#include "core/eq/eqband.h"

#include <QString>
#include <algorithm>

namespace EqSetLoad
{

double heldValue(double value, int decimals, double minimum, double maximum)
{
    // The value goes through its fixed-decimal text, so 0.77 with one decimal gives "0.8", which
    // reads back as 0.8. The clamp is applied after rounding: a Q of 75 gives 60.
    return std::clamp(QString::number(value, 'f', decimals).toDouble(), minimum, maximum);
}

ShownBand shownBand(uint32_t gainFrequencyWord, uint32_t qTypeWord)
{
    // The one rule every reader of a band uses.
    const EqBand shown = EqBandCodec::decodeShown(gainFrequencyWord, qTypeWord);
    return { shown.frequencyHz, shown.gainDb, shown.q, shown.type };
}

uint32_t normalisedGainFrequency(uint32_t gainFrequencyWord)
{
    // The Q/type word passed is zero, and only the gain and frequency read from it are used.
    const ShownBand band = shownBand(gainFrequencyWord, 0);
    // Each encoder keeps the other field, so the order does not matter. A stored frequency of 0
    // shows as 15 and is written back as 15.
    return EqRegisters::withFrequency(EqRegisters::withGain(gainFrequencyWord, band.gainDb), band.frequencyHz);
}

uint32_t normalisedQType(uint32_t qTypeWord)
{
    // A stored Q of 707 shows as 0.7 and is encoded back as 700.
    return EqRegisters::withQ(qTypeWord, shownBand(0, qTypeWord).q);
}

QVector<uint32_t> normalisedSet(const QVector<uint32_t>& setWords)
{
    QVector<uint32_t> words = setWords;
    // A short vector is returned untouched rather than indexed past its end.
    if (words.size() < EqRegisters::kWordsPerSet)
        return words;
    // Band j's words sit at 2 + 2 j and 3 + 2 j within the set.
    for (int j = 0; j < EqRegisters::kBandsPerSet; ++j) {
        // The offsets are the same for both sets, so set 0 is used: band 0 gives 2 and band 4
        // gives 10, with 11 as its Q/type word.
        const int first = EqRegisters::gainFrequencyWord(0, j) - EqRegisters::headerWord(0);
        words[first] = normalisedGainFrequency(words[first]);
        words[first + 1] = normalisedQType(words[first + 1]);
    }
    return words;
}

} // namespace EqSetLoad

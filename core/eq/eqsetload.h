// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqregisters.h"

#include <QVector>
#include <cstdint>

// What the equalizer page shows of a stored set, and the words that it stands for. The page's
// controls hold less than a band's words can: the gain in tenths of a dB within +-12 dB, Q to
// one decimal within 0.2 .. 60, the frequency within 15 .. 20000 Hz. Showing a set therefore
// brings its words to what the controls hold (a stored Q 707 shows as 0.7 and becomes 700), so
// that the image, the controls, the curve and a later DOWNLOAD all agree. No widgets, no I/O.
namespace EqSetLoad
{

// The controls' ranges and resolutions; the form gives its spin boxes the same.
constexpr double kMinGainDb = -12.0;
constexpr double kMaxGainDb = 12.0;
constexpr int kGainDecimals = 1;
constexpr double kMinQ = 0.2;
constexpr double kMaxQ = 60.0;
constexpr int kQDecimals = 1;

// `value` as a spin box with `decimals` decimals and this range holds it: rounded through its
// decimal text (as the box rounds, so a tie such as 0.25 goes the box's way), then clamped.
double heldValue(double value, int decimals, double minimum, double maximum);

// One band as its controls show it.
struct ShownBand {
    double frequencyHz; // 15 .. 20000; a stored 0 shows as 15
    double gainDb; // tenths of a dB, -12 .. +12
    double q; // one decimal, 0.2 .. 60
    int type; // the type field as stored: 0 .. 4 name a filter, 5 .. 7 none (the band keeps its type)
};
ShownBand shownBand(uint32_t gainFrequencyWord, uint32_t qTypeWord);

// The band's two words re-encoded from what its controls show; the type field, bits 19 .. 31
// of the Q/type word and every other bit stay as they are.
uint32_t normalisedGainFrequency(uint32_t gainFrequencyWord);
uint32_t normalisedQType(uint32_t qTypeWord);

// A set's twelve words (header, spare, then the five bands' gain/frequency and Q/type words) as
// showing it leaves them: each band normalised, the header and the spare word untouched. Fewer
// than twelve words are returned as they are.
QVector<uint32_t> normalisedSet(const QVector<uint32_t>& setWords);

} // namespace EqSetLoad

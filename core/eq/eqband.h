// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/filterdesign.h"

#include <cstdint>

// One equalizer band: the one rule that reads it from its two words and the one rule that
// stores it, for every reader and writer (the page, presets, EQ text, compare, the fit, the
// command line). Word layout in eqregisters.h.

// Device limits of a band as the equalizer page holds them.
namespace EqLimits
{
constexpr int kMinFrequencyHz = 15;
constexpr int kMaxFrequencyHz = 20000;
constexpr int kMinGain10 = -120; // 0.1 dB
constexpr int kMaxGain10 = 120;
constexpr int kMinQ10 = 2; // Q in 0.1 steps: 0.2 .. 60.0
constexpr int kMaxQ10 = 600;
} // namespace EqLimits

// A band in the device's own steps: whole Hz, 0.1 dB, Q in 0.1 (stored as Q × 1000).
struct DeviceBand {
    EqFilterType type = EqFilterType::Peak;
    int frequencyHz = 1000;
    int gain10 = 0;
    int q10 = 7;
    // False when the stored type field is 5..7, which names no filter (`type` is then Peak).
    bool typeValid = true;

    double gainDb() const { return gain10 / 10.0; }
    double q() const { return q10 / 10.0; }
    bool withinLimits() const;
    // The design inputs of the band as stored (frequency in 0.1 Hz, Q × 1000).
    BandDesign design() const;
    friend bool operator==(const DeviceBand& l, const DeviceBand& r)
    {
        return l.type == r.type && l.frequencyHz == r.frequencyHz && l.gain10 == r.gain10 && l.q10 == r.q10;
    }
    friend bool operator!=(const DeviceBand& l, const DeviceBand& r) { return !(l == r); }
};

// A band as the page's controls hold it. The frequency is kept as the control gave it
// (1.23 typed in kilohertz is 1230.0001 Hz); its word holds it truncated to whole hertz.
struct EqBand {
    double frequencyHz = 1000.0;
    double gainDb = 0.0;
    double q = 0.7;
    int type = 0; // the type field: 0 .. 4 name a filter, 5 .. 7 none

    friend bool operator==(const EqBand& l, const EqBand& r)
    {
        return l.frequencyHz == r.frequencyHz && l.gainDb == r.gainDb && l.q == r.q && l.type == r.type;
    }
    friend bool operator!=(const EqBand& l, const EqBand& r) { return !(l == r); }
};

namespace EqBandCodec
{

// The band a gain/frequency word and a Q/type word stand for, as it is shown: frequency
// clamped to 15 .. 20000 Hz (a stored 0 shows as 15), gain to +-12 dB, Q brought to one
// decimal the way the page's Q box rounds it (stored 850 shows as 0.8, 707 as 0.7) within
// 0.2 .. 60. A type field of 5 .. 7 reads as Peak with typeValid false.
DeviceBand decode(uint32_t gainFrequencyWord, uint32_t qTypeWord);

// The same band in the controls' values, with the type field as stored.
EqBand decodeShown(uint32_t gainFrequencyWord, uint32_t qTypeWord);

// Control values to device steps: the frequency truncated to whole hertz, the gain rounded to
// 0.1 dB, Q as its field stores it (trunc((q + 1e-7) × 1000)) in 0.1 steps; no clamping,
// the controls hold only values within the limits.
DeviceBand quantise(const EqBand& band);

// Stores `band`'s fields into the two words; every other bit stays as it is.
void encode(const DeviceBand& band, uint32_t* gainFrequencyWord, uint32_t* qTypeWord);

// `band` as its words store it and read back: what the device runs for it.
BandDesign design(const EqBand& band);

} // namespace EqBandCodec

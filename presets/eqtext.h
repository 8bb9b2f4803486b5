// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// Parametric EQ as text, in the two formats people trade:
//   Equalizer APO / AutoEQ:  "Preamp: -6.4 dB"
//                            "Filter 1: ON PK Fc 105 Hz Gain -5.2 dB Q 0.70"
//   REW filter settings:     a "Filter Settings file" header, then lines like
//                            "Filter  1: ON  PK       Fc   61.5 Hz  Gain -10.3 dB  Q  3.57"
// Types: PK/PEQ/Modal peak, LS/LSC/LSQ and HS/HSC/HSQ shelves, LP/LPQ, HP/HPQ. Shelves also as
// "LSC 10.8 dB" (a slope in dB per octave) and "LS 6dB", "LS 12dB", "HS 6dB", "HS 12dB" (fixed
// slopes, Fc the corner frequency); both are converted to the device's shelf on import.
// OFF filters and REW's "None" are skipped. Numbers are read as the whole file writes them:
// decimal points, or decimal commas with optional thousands dots ("Fc 8.000 Hz Gain 4,0 dB").
// Filters after a "Channel:" line that does not select both L and R are skipped.

struct TextFilter {
    int line = 0; // 1-based line in the text
    EqFilterType type = EqFilterType::Peak;
    double frequencyHz = 0.0;
    std::optional<double> gainDb;
    std::optional<double> q;
    std::optional<double> slopeDbPerOctave; // "LSC 10.8 dB": the shelf's slope instead of a Q
    int cornerOrder = 0; // "LS 6dB" 1, "LS 12dB" 2: frequencyHz is the corner, not the centre
};

struct EqText {
    std::optional<double> preampDb;
    QVector<TextFilter> filters; // the ON filters, in file order
    QStringList ignored; // lines understood but not used ("line 3: Device: all")
    QStringList notes; // filters taken or skipped because of their channel selection
    bool graphicEq = false; // a "GraphicEQ:" line: a curve for a fit, not filters
};

// Parses the whole text. On failure returns false with "line N: why" in `error`.
bool parseEqText(const QString& text, EqText* out, QString* error);

// One thing the import changed from what the file says, for the user to confirm.
struct EqChange {
    int band = -1; // 0..4, or -1 for the set as a whole
    QString text;
};

struct EqImport {
    RegisterWords words {};
    QVector<EqChange> changes;
    // More ON filters than the set has bands: only the first five were used. The caller offers
    // a fit to the whole file's response instead.
    bool tooManyFilters = false;
    int filterCount = 0;
    // The file's preamp as a digital gain the device can hold (0.5 dB steps); applied only with
    // withDigitalGain() when the user agrees.
    std::optional<double> suggestedGainDb;
};

// A file value brought to the device: frequency to whole Hz in 15 .. 20000, gain to 0.1 dB in
// -12 .. +12, Q to 0.1 in 0.2 .. 60. Every rounding, clamping or default is appended to `changes`.
DeviceBand deviceBandFromText(const TextFilter& filter, int band, QVector<EqChange>* changes);

// The first five ON filters of `text` into bands 0..4 of `set`; bands the file does not reach
// become flat peaks (0 dB); the set's all-enable bit is switched on. A high shelf goes to the
// band that can hold one (eqBandTakesType()); the bands are in series, so their order does not
// change the response. A further high shelf is left out and reported.
EqImport importEqText(const RegisterWords& words, EqSet set, const EqText& text);

// The set as Equalizer APO text: a "Preamp:" line with the set's digital gain, then one line
// per band. A band whose type field names no filter type is written OFF. With
// `keepFromClipping` the Preamp is at most minus the largest boost of the bands written ON, so
// that a player applying the file does not clip.
QString exportEqText(const RegisterWords& words, EqSet set, bool keepFromClipping = false);
// The largest level, in dB and at least 0, of the sum of `bands` over 20 Hz to 20 kHz.
double largestBoostDb(const DeviceBands& bands);

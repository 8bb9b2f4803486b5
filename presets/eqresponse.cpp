// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/eqresponse.h"

#include "core/eq/eqbanddesign.h"
#include "core/eq/eqregisters.h"
#include "core/eq/idealresponse.h"

// Each of the five bands is designed from two stored words: its gain and frequency word and its Q
// and type word. The fixed-point and ideal magnitudes are compared on the plot grid. Phase and
// group delay come from the quantised cascade of the same designs, so all curves describe the same
// bands.
EqSetCurves setCurves(const RegisterWords& words, EqSet set)
{
    const int s = static_cast<int>(set);
    std::vector<BandDesign> designs;
    for (int band = 0; band < 5; ++band)
        designs.push_back(EqBandDesign::fromWords(
            words[size_t(EqRegisters::gainFrequencyWord(s, band))], words[size_t(EqRegisters::qTypeWord(s, band))]));

    EqSetCurves curves;
    curves.frequencyHz = frequencyGrid();
    IdealComparison comparison = compareWithIdeal(designs, curves.frequencyHz);
    curves.fixedPointDb = std::move(comparison.fixedPointDb);
    curves.idealDb = std::move(comparison.idealDb);
    curves.maxDifferenceDb = comparison.maxDifferenceDb;
    curves.atFrequencyHz = comparison.atFrequencyHz;
    const std::vector<IdealBiquad> cascade = quantisedCascade(designs);
    curves.phaseDegrees = phaseDegrees(cascade, curves.frequencyHz);
    curves.groupDelayMs = groupDelayMs(cascade, curves.frequencyHz);
    return curves;
}

// One ideal biquad per filter at the device's sample rate, summed in dB over the plot grid. A
// missing gain counts as 0 dB, so a peak or shelf written without one adds nothing.
TargetCurve textResponse(const EqText& text)
{
    // A filter without Q gets the Butterworth value, as EQ programs assume.
    constexpr double kDefaultQ = 0.7071;
    std::vector<IdealBiquad> cascade;
    for (const TextFilter& f : text.filters)
        cascade.push_back(
            idealBiquad(f.type, f.frequencyHz, f.gainDb.value_or(0.0), f.q.value_or(kDefaultQ), kEqSampleRate));
    TargetCurve target;
    target.frequencyHz = frequencyGrid();
    target.db = magnitudeDb(cascade, target.frequencyHz);
    return target;
}

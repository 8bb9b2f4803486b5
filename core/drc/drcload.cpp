// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/drc/drcload.h"

int DrcWords::slot(int index)
{
    // Linear search over the five owned indices; -1 for any other word, which word() reads as 0
    // and setWord() drops.
    for (int i = 0; i < int(kIndices.size()); ++i) {
        if (kIndices[i] == index)
            return i;
    }
    return -1;
}

uint32_t DrcWords::word(int index) const
{
    const int i = slot(index);
    return i < 0 ? 0u : m_words[size_t(i)];
}

void DrcWords::setWord(int index, uint32_t value)
{
    const int i = slot(index);
    if (i >= 0)
        m_words[size_t(i)] = value;
}

int DrcWords::field(DrcField f) const
{
    // Reads the whole word that holds the field, then extracts the field from it.
    return drcFieldValue(word(drcFieldLayout(f).word), f);
}

void DrcWords::setField(DrcField f, int value)
{
    const int index = drcFieldLayout(f).word;
    // Read-modify-write, so the other fields and the device's bits in the same word are kept.
    setWord(index, withDrcField(word(index), f, value));
}

bool DrcControls::operator==(const DrcControls& o) const
{
    return noiseGateEnable == o.noiseGateEnable && thLow == o.thLow && thHigh == o.thHigh && gateVol == o.gateVol
        && noiseGateAttack == o.noiseGateAttack && noiseGateRelease == o.noiseGateRelease && detectTime == o.detectTime
        && limiterEnable == o.limiterEnable && limiterSoft == o.limiterSoft && limiterPoint == o.limiterPoint
        && limiterAttack == o.limiterAttack && limiterRelease == o.limiterRelease;
}

DrcLoad loadDrcControls(const DrcWords& stored, const DrcControls& shown, const DrcRanges& ranges)
{
    // The result starts as copies of the stored words and of what the controls show, with every
    // marker and drawing unset.
    DrcLoad load { stored, shown, {}, {}, {}, {} };
    DrcWords& words = load.words;
    DrcControls& c = load.controls;
    // Snapshots the controls' current thresholds and gate volume; each later change draws again,
    // so noiseGateDrawn ends with the last drawing.
    const auto drawGate = [&load, &c] { load.noiseGateDrawn = NoiseGateDrawing { c.thLow, c.thHigh, c.gateVol }; };
    // A plain stored control: a changed value is stored back as it is shown.
    const auto loadPlain = [&words, &stored](DrcField f, const DrcRange& range, int& control) {
        const int v = range.clamp(stored.field(f));
        // Equal to what the control shows: the word is left untouched, even if the raw stored
        // value was out of range.
        if (v == control)
            return;
        control = v;
        words.setField(f, v);
    };

    c.noiseGateEnable = stored.field(DrcField::NoiseGateEnable) != 0;

    // A threshold is taken only while THlow stays below THhigh, compared with what the other
    // control shows at that moment.
    const auto loadThreshold = [&](DrcField f, const DrcRange& range, int& control, std::optional<int>& marker) {
        const int v = range.clamp(stored.field(f));
        if (v == control)
            return;
        control = v;
        // The control is updated before the test, so the new value is compared with what the other
        // control shows now. Shown THlow -60 and THhigh -50 with a stored THhigh of -70: the
        // control shows -70, but -60 < -70 fails, so no marker, drawing or write; THlow is then
        // tested against -70.
        if (c.thLow < c.thHigh) {
            marker = v;
            drawGate();
            words.setField(f, v);
        }
    };
    loadThreshold(DrcField::NoiseGateThHigh, ranges.thHigh, c.thHigh, load.thHighMarker);
    loadThreshold(DrcField::NoiseGateThLow, ranges.thLow, c.thLow, load.thLowMarker);
    // GateVol has no ordering rule: any change redraws the curves and is stored.
    const int gateVol = ranges.gateVol.clamp(stored.field(DrcField::NoiseGateGateVol));
    if (gateVol != c.gateVol) {
        c.gateVol = gateVol;
        drawGate();
        words.setField(DrcField::NoiseGateGateVol, gateVol);
    }
    loadPlain(DrcField::NoiseGateAttack, ranges.noiseGateAttack, c.noiseGateAttack);
    loadPlain(DrcField::NoiseGateRelease, ranges.noiseGateRelease, c.noiseGateRelease);
    loadPlain(DrcField::NoiseGateDetectTime, ranges.detectTime, c.detectTime);

    c.limiterEnable = stored.field(DrcField::LimiterEnable) != 0;
    c.limiterSoft = stored.field(DrcField::LimiterSoft) != 0;
    // Whole dB in the register, so the control's rounding to 0.1 dB leaves the value alone.
    const double point = ranges.limiterPoint.clamp(double(stored.field(DrcField::LimiterPoint)));
    if (point != c.limiterPoint) {
        c.limiterPoint = point;
        load.limiterMarker = point;
        // The marker keeps the clamped double, while the field gets its whole-dB truncation.
        words.setField(DrcField::LimiterPoint, limiterPointWholeDb(point));
    }
    loadPlain(DrcField::LimiterAttack, ranges.limiterAttack, c.limiterAttack);
    loadPlain(DrcField::LimiterRelease, ranges.limiterRelease, c.limiterRelease);
    return load;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/drc/drcfields.h"

#include <array>
#include <cstdint>
#include <optional>

// The five words the dynamics page owns (113, 114, 115, 120, 121), by register index.
class DrcWords
{
public:
    static constexpr std::array<int, 5> kIndices { DrcWord::kNoiseGateLevels, DrcWord::kNoiseGateTimes,
        DrcWord::kNoiseGateDetect, DrcWord::kLimiter, DrcWord::kLimiterTimes };

    // Another index reads as 0 and is not kept.
    uint32_t word(int index) const;
    void setWord(int index, uint32_t value);

    int field(DrcField f) const;
    void setField(DrcField f, int value);

    bool operator==(const DrcWords& other) const { return m_words == other.m_words; }
    bool operator!=(const DrcWords& other) const { return !(*this == other); }

private:
    static int slot(int index);

    std::array<uint32_t, kIndices.size()> m_words {};
};

// What the stored controls show: the noise gate's in whole dB and ms, the limiter point in
// dB with one decimal.
struct DrcControls {
    bool noiseGateEnable = false;
    int thLow = 0;
    int thHigh = 0;
    int gateVol = 0;
    int noiseGateAttack = 0;
    int noiseGateRelease = 0;
    int detectTime = 0;
    bool limiterEnable = false;
    bool limiterSoft = false;
    double limiterPoint = 0.0;
    int limiterAttack = 0;
    int limiterRelease = 0;

    bool operator==(const DrcControls& other) const;
};

// The ranges the controls clamp to (the page takes them from its form).
struct DrcRange {
    double minimum = 0.0;
    double maximum = 0.0;
    double clamp(double v) const { return v < minimum ? minimum : (v > maximum ? maximum : v); }
    int clamp(int v) const { return int(clamp(double(v))); }
};

struct DrcRanges {
    DrcRange thLow;
    DrcRange thHigh;
    DrcRange gateVol;
    DrcRange noiseGateAttack;
    DrcRange noiseGateRelease;
    DrcRange detectTime;
    DrcRange limiterPoint;
    DrcRange limiterAttack;
    DrcRange limiterRelease;
};

// The noise-gate curve parameters of one drawing (dB).
struct NoiseGateDrawing {
    int thLow = 0;
    int thHigh = 0;
    int gateVol = 0;
    bool operator==(const NoiseGateDrawing& o) const
    {
        return thLow == o.thLow && thHigh == o.thHigh && gateVol == o.gateVol;
    }
};

// What loading the stored words into the controls comes to.
struct DrcLoad {
    DrcWords words; // the words afterwards: only fields whose clamped value an edit rule took differ
    DrcControls controls; // what the controls show afterwards
    std::optional<int> thLowMarker; // the THlow marker's new place, when its edit was taken
    std::optional<int> thHighMarker; // the same for THhigh
    std::optional<NoiseGateDrawing> noiseGateDrawn; // the noise-gate curves' last drawing, if any
    std::optional<double> limiterMarker; // the limiter marker's new place; its curve is drawn
                                         // there with the loaded soft-knee state
};

// Loading the stored noise-gate and limiter fields into controls that show `shown`, field by
// field in this order: noise-gate enable, THhigh, THlow, GateVol, AT, RT, noiseT, limiter
// enable, soft knee, point, AT, RT. Each control clamps the stored value to its range. Where
// the result differs from what the control showed, the control's edit rule runs on it as if
// the user had entered it: the field is rewritten with the clamped value (a stored limiter
// point of +5 dB becomes 0, i.e. -0.5 dB; -128 becomes -40, 0xD8), and the block is redrawn.
// A THhigh is taken only above the THlow the control shows at that moment and a THlow only
// below the THhigh, so THhigh, loaded first, meets the old THlow and THlow then the new
// THhigh; a refused threshold is shown but neither stored nor drawn. Where the value is
// unchanged nothing is rewritten, so an out-of-range field that clamps to what the control
// already shows stays in the word as it was. Buttons take their bits and run no rule; the
// times are 16-bit fields that never clamp. Bits outside the fields are kept.
DrcLoad loadDrcControls(const DrcWords& stored, const DrcControls& shown, const DrcRanges& ranges);

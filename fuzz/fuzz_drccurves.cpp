// SPDX-License-Identifier: GPL-3.0-or-later
// Dynamics words to curves: every field round-trips and keeps the rest of its word, and the
// curves drawn from any storable words (and from any setting of the unstored blocks' controls)
// hold no NaN and no +infinity; -infinity is silence, which only the noise gate and a steep
// expander produce.
#include "core/drc/drcfields.h"
#include "core/drc/transfercurves.h"
#include "fuzz/fuzzcheck.h"

#include <cmath>

namespace
{

const DrcField kFields[] = {
    DrcField::NoiseGateEnable,
    DrcField::NoiseGateThLow,
    DrcField::NoiseGateThHigh,
    DrcField::NoiseGateGateVol,
    DrcField::NoiseGateAttack,
    DrcField::NoiseGateRelease,
    DrcField::NoiseGateDetectTime,
    DrcField::LimiterEnable,
    DrcField::LimiterSoft,
    DrcField::LimiterPoint,
    DrcField::LimiterAttack,
    DrcField::LimiterRelease,
};

void checkCurve(const QVector<double>& x, const QVector<double>& y, bool silenceAllowed)
{
    FUZZ_CHECK(y.size() == x.size());
    for (double v : y) {
        FUZZ_CHECK(!std::isnan(v));
        FUZZ_CHECK(v != INFINITY);
        FUZZ_CHECK(silenceAllowed || std::isfinite(v));
    }
}

float between(FuzzedDataProvider& in, float lo, float hi)
{
    return in.ConsumeFloatingPointInRange<float>(lo, hi);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const uint32_t levels = in.ConsumeIntegral<uint32_t>(); // word 113
    const uint32_t limiter = in.ConsumeIntegral<uint32_t>(); // word 120

    for (DrcField f : kFields) {
        const DrcFieldLayout l = drcFieldLayout(f);
        const uint32_t mask = (l.width == 32 ? 0xFFFFFFFFu : ((1u << l.width) - 1u)) << l.shift;
        const uint32_t word = in.ConsumeIntegral<uint32_t>();
        FUZZ_CHECK(withDrcField(word, f, drcFieldValue(word, f)) == word);
        const int value = int(in.ConsumeIntegral<uint32_t>());
        const uint32_t out = withDrcField(word, f, value);
        FUZZ_CHECK((out & ~mask) == (word & ~mask));
        FUZZ_CHECK(((out & mask) >> l.shift) == (uint32_t(value) & (mask >> l.shift)));
    }

    const QVector<double> limiterX = limiterGrid();
    const QVector<double> levelX = levelGrid();
    const QVector<double> gateX = noiseGateGrid();
    QVector<double> y;
    QVector<double> y2;

    // The stored blocks, as the page draws them from the words.
    limiterCurve(limiterX, y, float(drcFieldValue(limiter, DrcField::LimiterPoint)),
        drcFieldValue(limiter, DrcField::LimiterSoft) != 0);
    checkCurve(limiterX, y, false);
    noiseGateCurves(gateX, y, y2, float(drcFieldValue(levels, DrcField::NoiseGateThLow)),
        float(drcFieldValue(levels, DrcField::NoiseGateThHigh)),
        float(drcFieldValue(levels, DrcField::NoiseGateGateVol)));
    checkCurve(gateX, y, true);
    checkCurve(gateX, y2, true);

    // The unstored blocks over their controls' ranges and somewhat beyond.
    const bool soft = in.ConsumeBool();
    compressorCurve(levelX, y, between(in, -100, 10), between(in, 0, 200), soft);
    checkCurve(levelX, y, false);
    expanderCurve(levelX, y, between(in, -100, 10), between(in, 0, 2), soft);
    checkCurve(levelX, y, true);
    agcCurve(levelX, y, between(in, -100, 10), between(in, 0, 200), between(in, 0, 60));
    checkCurve(levelX, y, false);
    // The limiter from its decimal control: any point, with tenths.
    limiterCurve(limiterX, y, between(in, -60, 10), soft);
    checkCurve(limiterX, y, false);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Equalizer APO / AutoEQ / REW text: whatever parses has finite values, imports into bands
// within the device's limits, reports every change with finite numbers of a sensible length,
// touches only the set's band fields and all-enable bit, and exports to text that imports to
// the same words.
#include "core/eq/eqregisters.h"
#include "fuzz/fuzzcheck.h"
#include "presets/eqtext.h"

#include <QRegularExpression>
#include <cmath>

namespace
{
bool finiteAbove0(double v)
{
    return std::isfinite(v) && v > 0.0;
}

// A reported text names only finite numbers, none longer than a person would read.
bool truthfulText(const QString& text)
{
    static const QRegularExpression notFinite(
        QStringLiteral("\\b(?:nan|inf|infinity)\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression longNumber(QStringLiteral("\\d{13,}"));
    return !notFinite.match(text).hasMatch() && !longNumber.match(text).hasMatch();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const EqSet set = in.ConsumeBool() ? EqSet::Dac : EqSet::Adc;
    RegisterWords words {};
    for (int i = 0; i < 4; ++i)
        words[size_t(in.ConsumeIntegralInRange<int>(0, 255))] = in.ConsumeIntegral<uint32_t>();
    const std::string rest = in.ConsumeRemainingBytesAsString();
    const QString text = QString::fromUtf8(rest.data(), int(rest.size()));

    EqText parsed;
    QString error;
    if (!parseEqText(text, &parsed, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    for (const TextFilter& f : parsed.filters) {
        FUZZ_CHECK(finiteAbove0(f.frequencyHz));
        FUZZ_CHECK(!f.gainDb || std::isfinite(*f.gainDb));
        FUZZ_CHECK(!f.q || finiteAbove0(*f.q));
        FUZZ_CHECK(!f.slopeDbPerOctave || finiteAbove0(*f.slopeDbPerOctave));
        FUZZ_CHECK(f.cornerOrder >= 0 && f.cornerOrder <= 2);
        // Every filter brought to any band: device values, and a truthful report.
        for (int band = 0; band < 5; ++band) {
            QVector<EqChange> changes;
            const DeviceBand b = deviceBandFromText(f, band, &changes);
            FUZZ_CHECK(b.withinLimits());
            for (const EqChange& c : changes)
                FUZZ_CHECK(truthfulText(c.text));
        }
    }
    FUZZ_CHECK(!parsed.preampDb || std::isfinite(*parsed.preampDb));
    const EqImport imported = importEqText(words, set, parsed);
    const DeviceBands bands = readSet(imported.words, set);
    for (size_t band = 0; band < bands.size(); ++band) {
        FUZZ_CHECK(bands[band].withinLimits());
        FUZZ_CHECK(eqBandTakesType(int(band), bands[band].type));
    }
    for (const EqChange& c : imported.changes) {
        if (c.band >= 0) // the set-wide notes quote the file's own lines
            FUZZ_CHECK(truthfulText(c.text));
    }
    const int first = EqRegisters::headerWord(int(set));
    for (int i = 0; i < 256; ++i) {
        if (i >= first + 2 && i < first + EqRegisters::kWordsPerSet) {
            const bool qType = (i - first) % 2 == 1;
            if (qType) // bits 19..31 of a Q/type word belong to the device
                FUZZ_CHECK((imported.words[size_t(i)] & 0xFFF80000u) == (words[size_t(i)] & 0xFFF80000u));
            continue;
        }
        if (i == first) {
            FUZZ_CHECK((imported.words[size_t(i)] & ~1u) == (words[size_t(i)] & ~1u));
            continue;
        }
        FUZZ_CHECK(imported.words[size_t(i)] == words[size_t(i)]);
    }
    if (imported.suggestedGainDb)
        FUZZ_CHECK(*imported.suggestedGainDb >= -60.0 && *imported.suggestedGainDb <= 12.0);

    // Export, then import again: the same bands.
    const QString exported = exportEqText(imported.words, set);
    EqText back;
    FUZZ_CHECK(parseEqText(exported, &back, &error));
    const EqImport again = importEqText(imported.words, set, back);
    const DeviceBands before = readSet(imported.words, set);
    const DeviceBands after = readSet(again.words, set);
    for (size_t b = 0; b < before.size(); ++b)
        FUZZ_CHECK(before[b] == after[b]);
    return 0;
}

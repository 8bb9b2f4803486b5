// Equalizer APO / AutoEQ / REW text: whatever parses imports into bands within the device's
// limits, touches only the set's band fields and all-enable bit, and exports to text that
// imports to the same words.
#include "core/eq/eqregisters.h"
#include "fuzz/fuzzcheck.h"
#include "presets/eqtext.h"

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
    const EqImport imported = importEqText(words, set, parsed);
    for (const DeviceBand& band : readSet(imported.words, set))
        FUZZ_CHECK(band.withinLimits());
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

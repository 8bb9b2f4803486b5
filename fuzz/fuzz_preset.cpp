// SPDX-License-Identifier: GPL-3.0-or-later
// Preset files: any bytes either load as a preset whose words save and load back the same, or
// are refused with a reason and leave the caller's preset untouched.
#include "fuzz/fuzzcheck.h"
#include "presets/presetfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), int(size));
    Preset untouched;
    untouched.words.fill(0xA5A55A5A);
    untouched.deviceProduct = QStringLiteral("untouched");
    Preset preset = untouched;
    QString error;
    if (!PresetFile::fromJson(json, &preset, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(preset.words == untouched.words && preset.deviceProduct == untouched.deviceProduct);
        return 0;
    }
    // What was read writes back to a preset that reads the same words.
    Preset again;
    QString againError;
    FUZZ_CHECK(PresetFile::fromJson(PresetFile::toJson(preset), &again, &againError));
    FUZZ_CHECK(again.words == preset.words);

    // And any 256 words round-trip through the format.
    Preset made;
    FuzzedDataProvider in(data, size);
    for (uint32_t& w : made.words)
        w = in.ConsumeIntegral<uint32_t>();
    FUZZ_CHECK(PresetFile::fromJson(PresetFile::toJson(made), &again, &againError));
    FUZZ_CHECK(again.words == made.words);
    return 0;
}

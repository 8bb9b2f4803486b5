// SPDX-License-Identifier: GPL-3.0-or-later
// Volume codes: every code byte round-trips through dB, other bits of a word stay, and any
// double (NaN and infinities too) converts without undefined behaviour to a code in range.
#include "core/volume/volumegain.h"
#include "fuzz/fuzzcheck.h"

#include <cmath>
#include <limits>

using namespace VolumeGain;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const uint32_t word = in.ConsumeIntegral<uint32_t>();
    const int shift = in.ConsumeBool() ? 8 : 0;
    const uint8_t code = in.ConsumeIntegral<uint8_t>();

    // Field bits only: the other 24 bits of the word are kept.
    const uint32_t out = withByte(word, shift, code);
    FUZZ_CHECK(byteAt(out, shift) == code);
    FUZZ_CHECK((out & ~(0xFFu << shift)) == (word & ~(0xFFu << shift)));
    FUZZ_CHECK(withByte(word, shift, byteAt(word, shift)) == word);

    // Every code byte is a half-decibel step that converts back to itself.
    const double dB = dbFromCode(code);
    FUZZ_CHECK(dB == int8_t(code) * 0.5);
    FUZZ_CHECK(uint8_t(codeFromDb(dB)) == code);

    // Any double: truncation toward zero, saturating at the byte's and int's ends.
    const double any = anyDouble(in);
    const int c = codeFromDb(any);
    const int s = sliderFromDb(any);
    if (std::isnan(any)) {
        FUZZ_CHECK(c == 0 && s == 0);
    } else {
        const double t = std::trunc(any * 2.0);
        FUZZ_CHECK(c == (t >= 127 ? 127 : t <= -128 ? -128 : int(t)));
        const double t10 = std::trunc(any * 10.0);
        FUZZ_CHECK(s == (t10 >= 2147483647.0 ? 2147483647 : t10 <= -2147483648.0 ? -2147483647 - 1 : int(t10)));
    }
    const int position = int(in.ConsumeIntegral<uint32_t>());
    FUZZ_CHECK(dbFromSlider(position) == double(position / 10));
    return 0;
}

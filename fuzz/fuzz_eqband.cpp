// SPDX-License-Identifier: GPL-3.0-or-later
// EQ band words: every field round-trips and keeps the other bits, and every storable pair of
// band words designs a filter whose response is a number at every point of the plot.
#include "core/eq/eqband.h"
#include "core/eq/eqregisters.h"
#include "core/eq/eqsetload.h"
#include "core/eq/filterdesign.h"
#include "fuzz/fuzzcheck.h"

#include <cmath>

using namespace EqRegisters;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const uint32_t gf = in.ConsumeIntegral<uint32_t>(); // gain and frequency word
    const uint32_t qt = in.ConsumeIntegral<uint32_t>(); // Q and type word

    // Decoding and re-encoding a field gives the word back.
    FUZZ_CHECK(withGain(gf, gainOf(gf)) == gf);
    FUZZ_CHECK(withFrequency(gf, frequencyOf(gf)) == gf);
    FUZZ_CHECK(withQ(qt, qOf(qt)) == qt);
    FUZZ_CHECK(withType(qt, typeOf(qt)) == qt);
    FUZZ_CHECK(withAllEnable(gf, allEnableOf(gf)) == gf);

    // Encoding any double touches only the field's bits.
    const double any = anyDouble(in);
    FUZZ_CHECK((withGain(gf, any) & ~kGainMask) == (gf & ~kGainMask));
    FUZZ_CHECK((withFrequency(gf, any) & ~kFrequencyMask) == (gf & ~kFrequencyMask));
    FUZZ_CHECK((withQ(qt, any) & ~kQMask) == (qt & ~kQMask));
    FUZZ_CHECK((withType(qt, any) & ~kTypeMask) == (qt & ~kTypeMask));

    // The band as every reader shows it; stored back (the page's normalisation) it reads the same.
    const EqBand shown = EqBandCodec::decodeShown(gf, qt);
    FUZZ_CHECK(
        EqBandCodec::decodeShown(EqSetLoad::normalisedGainFrequency(gf), EqSetLoad::normalisedQType(qt)) == shown);

    // The design the page draws for it: the band stored into its words and read back.
    const BandDesign design = EqBandCodec::design(shown);
    const BiquadCoefficients c = designBand(design);
    const std::vector<double> response = bandResponse(c, coefficientUnity(design.type), frequencyGrid());
    FUZZ_CHECK(response.size() == kFrequencyGridSize);
    for (double y : response)
        FUZZ_CHECK(!std::isnan(y) && y != INFINITY);
    FUZZ_CHECK(bandResponse(design) == response);

    // A design from any integers is clamped into the ranges where no step overflows.
    BandDesign wild;
    wild.freq10 = int32_t(in.ConsumeIntegral<uint32_t>());
    wild.q1000 = int32_t(in.ConsumeIntegral<uint32_t>());
    wild.gain10 = int32_t(in.ConsumeIntegral<uint32_t>());
    wild.sampleRate = int32_t(in.ConsumeIntegral<uint32_t>());
    wild.type = in.ConsumeIntegral<uint8_t>();
    const BiquadCoefficients w = designBand(wild);
    if (wild.sampleRate > 0 && wild.sampleRate <= 768000) {
        const std::vector<double> r = bandResponse(w, coefficientUnity(wild.type), frequencyGrid(), wild.sampleRate);
        for (double y : r)
            FUZZ_CHECK(!std::isnan(y));
    }
    return 0;
}

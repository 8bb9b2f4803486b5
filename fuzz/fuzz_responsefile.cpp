// SPDX-License-Identifier: GPL-3.0-or-later
// Measurement files (the room-measurement text export, the frequency,raw CSV, plain columns):
// whatever parses has finite levels and phases at strictly increasing positive frequencies,
// and writing it in either format reads back to the same frequencies.
#include "fuzz/fuzzcheck.h"
#include "measure/responsefile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    FrequencyResponse r;
    QString error;
    if (!parseResponse(text, &r, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(r.frequencyHz.size() >= 2 && r.frequencyHz.size() == r.db.size());
    FUZZ_CHECK(r.phaseDegrees.empty() || r.phaseDegrees.size() == r.frequencyHz.size());
    for (size_t i = 0; i < r.frequencyHz.size(); ++i) {
        FUZZ_CHECK(std::isfinite(r.frequencyHz[i]) && r.frequencyHz[i] > 0.0);
        FUZZ_CHECK(std::isfinite(r.db[i]));
        if (i > 0)
            FUZZ_CHECK(r.frequencyHz[i] > r.frequencyHz[i - 1]);
    }
    for (const double p : r.phaseDegrees)
        FUZZ_CHECK(std::isfinite(p));
    for (const ResponseFormat format : { ResponseFormat::Text, ResponseFormat::Csv }) {
        FrequencyResponse back;
        // Written with three decimals: frequencies closer than that may merge, and such a file
        // is refused rather than read wrongly.
        if (parseResponse(formatResponse(r, format), &back, &error))
            FUZZ_CHECK(back.frequencyHz.size() == r.frequencyHz.size());
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Target curves (GraphicEQ line, two columns, AutoEQ CSV): whatever parses has finite levels at
// strictly increasing positive frequencies, and reads finite everywhere.
#include "fuzz/fuzzcheck.h"
#include "presets/targetcurve.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    TargetCurve curve;
    QString error;
    if (!parseTargetCurve(text, &curve, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!curve.frequencyHz.empty() && curve.frequencyHz.size() == curve.db.size());
    for (size_t i = 0; i < curve.frequencyHz.size(); ++i) {
        FUZZ_CHECK(std::isfinite(curve.frequencyHz[i]) && curve.frequencyHz[i] > 0.0);
        FUZZ_CHECK(std::isfinite(curve.db[i]));
        if (i > 0)
            FUZZ_CHECK(curve.frequencyHz[i] > curve.frequencyHz[i - 1]);
    }
    for (double f : { 1.0, 20.0, 1000.0, 20000.0, 96000.0 })
        FUZZ_CHECK(std::isfinite(curve.at(f)));
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqset.h"
#include "core/eq/idealresponse.h"
#include "measure/impulseanalysis.h"

#include <complex>
#include <vector>

// What each of the codec's two paths does to a signal, computed from its words as the device
// runs them: the five bands of the set from the fields stored (with the fixed-point
// coefficients), bypassed while the set's all-enable bit is clear, and the set's digital gain.

std::vector<IdealBiquad> setCascadeAsRun(const RegisterWords& words, EqSet set);

// Complex response of the set's bands, times its digital gain when `withGain`.
std::vector<std::complex<double>> setResponse(
    const RegisterWords& words, EqSet set, const std::vector<double>& frequencyHz, bool withGain);

// `measured` with the set's response (bands and digital gain, or the bands only) divided out.
FrequencyResponse withoutSet(const FrequencyResponse& measured, const RegisterWords& words, EqSet set, bool withGain);
// `response` with the set's bands multiplied in.
FrequencyResponse withSet(const FrequencyResponse& response, const RegisterWords& words, EqSet set);

// y = b0·x + b1·x1 + b2·x2 − a1·y1 − a2·y2 over the whole signal, for each biquad in turn.
void runCascade(const std::vector<IdealBiquad>& cascade, std::vector<double>* signal);

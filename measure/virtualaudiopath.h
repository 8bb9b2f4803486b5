// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqset.h"
#include "presets/targetcurve.h"

#include <complex>
#include <limits>
#include <vector>

// The software codec's audio path, so a measurement runs with no hardware: what is played goes
// through the DAC set's five bands and the DAC digital gain, a transducer (a minimum-phase
// filter made from a response curve), an optional weak nonlinearity, noise, the ADC digital
// gain and the ADC set, and comes back late by a set latency, clipped at full scale.
struct VirtualAudioOptions {
    TargetCurve transducer; // empty: flat
    double noiseDbfs = -std::numeric_limits<double>::infinity(); // RMS of white noise at the input
    unsigned noiseSeed = 1;
    int latencySamples = 480; // 10 ms at 48 kHz
    double secondOrder = 0.0; // y = x + a2·x² + a3·x³ after the transducer
    double thirdOrder = 0.0;
};

// A transducer curve for when none is given: a small closed headphone on a coupler, with its
// bass roll-off, a presence rise and treble peaks and dips.
TargetCurve defaultTransducer();

class VirtualAudioPath
{
public:
    explicit VirtualAudioPath(const VirtualAudioOptions& options, int sampleRate = 48000);

    const VirtualAudioOptions& options() const { return m_options; }
    int sampleRate() const { return m_sampleRate; }
    // `take` varies the noise from one take to the next (seeded with noiseSeed + take).
    std::vector<float> process(const RegisterWords& words, const std::vector<float>& played, unsigned take = 0) const;
    // The exact response of the transducer filter as realised.
    std::vector<std::complex<double>> transducerResponse(const std::vector<double>& frequencyHz) const;
    // The whole linear path in dB: DAC set and gain, transducer, ADC gain and set.
    std::vector<double> trueResponseDb(const RegisterWords& words, const std::vector<double>& frequencyHz) const;

private:
    VirtualAudioOptions m_options;
    int m_sampleRate;
    std::vector<double> m_transducer;
};

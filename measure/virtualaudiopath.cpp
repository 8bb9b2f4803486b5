// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/virtualaudiopath.h"

#include "measure/codecpath.h"
#include "measure/minimumphase.h"

#include <algorithm>
#include <cmath>
#include <random>

TargetCurve defaultTransducer()
{
    TargetCurve c;
    c.frequencyHz = { 10, 20, 40, 80, 200, 1000, 2000, 3000, 5000, 7000, 9000, 12000, 16000, 20000, 24000 };
    c.db = { -14, -6, -1.5, 0.5, 1.0, 0.0, 2.0, 5.0, 1.5, -3.0, 2.5, -2.0, -6.0, -12.0, -14.0 };
    return c;
}

VirtualAudioPath::VirtualAudioPath(const VirtualAudioOptions& options, int sampleRate)
    : m_options(options)
    , m_sampleRate(sampleRate)
{
    // The FIR is built once here, with minimumPhaseFir's default tap count. An empty curve leaves
    // m_transducer empty, and process and transducerResponse then treat the transducer as flat.
    if (!m_options.transducer.frequencyHz.empty())
        m_transducer = minimumPhaseFir(m_options.transducer, sampleRate);
}

std::vector<float> VirtualAudioPath::process(
    const RegisterWords& words, const std::vector<float>& played, unsigned take) const
{
    std::vector<double> x(played.begin(), played.end());
    runCascade(setCascadeAsRun(words, EqSet::Dac), &x);
    // dB to linear gain: -6 dB gives about 0.501.
    const double dacGain = std::pow(10.0, digitalGainOf(words, EqSet::Dac) / 20.0);
    for (double& v : x)
        v *= dacGain;
    if (!m_transducer.empty())
        x = convolve(x, m_transducer);
    if (m_options.secondOrder != 0.0 || m_options.thirdOrder != 0.0) {
        for (double& v : x)
            v += m_options.secondOrder * v * v + m_options.thirdOrder * v * v * v;
    }
    // The default of minus infinity skips noise. Seeding with noiseSeed + take makes each take's
    // noise reproducible while takes differ.
    if (std::isfinite(m_options.noiseDbfs)) {
        std::mt19937 generator(m_options.noiseSeed + take);
        // The standard deviation is the RMS as a linear value: -80 dBFS gives 1e-4.
        std::normal_distribution<double> noise(0.0, std::pow(10.0, m_options.noiseDbfs / 20.0));
        for (double& v : x)
            v += noise(generator);
    }
    const double adcGain = std::pow(10.0, digitalGainOf(words, EqSet::Adc) / 20.0);
    for (double& v : x)
        v *= adcGain;
    runCascade(setCascadeAsRun(words, EqSet::Adc), &x);

    // recorded keeps played's length. The first latency samples stay zero, the last latency
    // samples of x are lost, and a latency at or beyond the length gives all zeros.
    std::vector<float> recorded(played.size(), 0.0f);
    const size_t latency = size_t(std::max(m_options.latencySamples, 0));
    for (size_t i = latency; i < recorded.size(); ++i)
        recorded[i] = float(std::clamp(x[i - latency], -1.0, 1.0));
    return recorded;
}

std::vector<std::complex<double>> VirtualAudioPath::transducerResponse(const std::vector<double>& frequencyHz) const
{
    if (m_transducer.empty())
        return std::vector<std::complex<double>>(frequencyHz.size(), 1.0);
    return firResponse(m_transducer, m_sampleRate, frequencyHz);
}

std::vector<double> VirtualAudioPath::trueResponseDb(const RegisterWords& words, const std::vector<double>& f) const
{
    const std::vector<std::complex<double>> t = transducerResponse(f);
    // Only the linear parts are multiplied. Noise, the nonlinearity, latency and clipping that
    // process adds are absent from this response.
    const std::vector<std::complex<double>> dac = setResponse(words, EqSet::Dac, f, true);
    const std::vector<std::complex<double>> adc = setResponse(words, EqSet::Adc, f, true);
    std::vector<double> db;
    for (size_t i = 0; i < f.size(); ++i)
        db.push_back(20.0 * std::log10(std::abs(t[i] * dac[i] * adc[i])));
    return db;
}

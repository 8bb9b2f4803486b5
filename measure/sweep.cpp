// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/sweep.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Half a raised cosine from 0 to 1 as x goes from 0 to 1.
double rise(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * x);
}
} // namespace

ExpSweep::ExpSweep(const SweepSettings& settings)
    : m_settings(settings)
{
    const double fs = std::max(settings.sampleRate, 8000);
    m_f1 = std::clamp(settings.startHz, 1.0, fs / 8.0);
    m_f2 = settings.endHz > 0.0 ? std::clamp(settings.endHz, 2.0 * m_f1, 0.5 * fs) : 0.475 * fs;
    const double octaves = std::log(m_f2 / m_f1);
    const double wanted = std::max(settings.sweepSamples, 1024) / fs;
    // f1·L a whole number of cycles: the synchronisation that aligns the harmonics.
    const double cycles = std::max(1.0, std::round(m_f1 * wanted / octaves));
    m_rate = cycles / m_f1;
    m_sweepLength = int(std::lround(m_rate * octaves * fs));
    m_amplitude = std::pow(10.0, std::min(settings.levelDbfs, 0.0) / 20.0);

    // Fade in over the first half octave and out over the last eighth of an octave, so the
    // sweep starts and stops without a click that would spread over the whole band.
    const double fadeIn = m_rate * std::log(std::sqrt(2.0));
    const double fadeOut = m_rate * std::log(std::pow(2.0, 1.0 / 8.0));
    const double length = m_sweepLength / fs;
    m_signal.assign(size_t(m_sweepLength + std::max(settings.tailSamples, 0)), 0.0);
    for (int n = 0; n < m_sweepLength; ++n) {
        const double t = n / fs;
        const double phase = 2.0 * kPi * m_f1 * m_rate * (std::exp(t / m_rate) - 1.0);
        const double envelope = rise(t / fadeIn) * rise((length - t) / fadeOut);
        m_signal[size_t(n)] = m_amplitude * envelope * std::sin(phase);
    }
}

double ExpSweep::harmonicAdvanceSeconds(int order) const
{
    return m_rate * std::log(double(std::max(order, 1)));
}

std::vector<float> ExpSweep::playBuffer() const
{
    return std::vector<float>(m_signal.begin(), m_signal.end());
}

SweepDeconvolver::SweepDeconvolver(const ExpSweep& sweep, std::size_t frame)
    : m_fft(std::make_unique<RealFft>(std::max(frame, sweep.signal().size())))
{
    m_inverse = m_fft->forward(sweep.signal());
    const double fs = sweep.settings().sampleRate;
    const double binHz = fs / double(m_fft->size());
    double strongest = 0.0;
    for (const auto& x : m_inverse)
        strongest = std::max(strongest, std::norm(x));
    // Over the band the reciprocal is exact; below the start (where the sweep has little
    // energy) it is held back more, and above the faded top it fades to nothing, smoothly,
    // so the impulse response does not ring.
    const double top = sweep.endHz() * std::pow(2.0, -1.0 / 8.0);
    const double bottom = sweep.startHz() / 2.0;
    for (size_t k = 0; k < m_inverse.size(); ++k) {
        const double f = k * binHz;
        const double epsilon = strongest * (f < bottom ? 1e-6 : 1e-10);
        const double keep = 1.0 - rise((f - top) / (sweep.endHz() - top));
        const std::complex<double> x = m_inverse[k];
        m_inverse[k] = keep * std::conj(x) / (std::norm(x) + epsilon);
    }
}

std::vector<double> SweepDeconvolver::impulseResponse(const std::vector<double>& recording) const
{
    return m_fft->filter(recording, m_inverse);
}

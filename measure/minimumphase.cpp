// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/minimumphase.h"

#include "measure/fft.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

size_t nextPow2(size_t n)
{
    size_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}
} // namespace

std::vector<double> minimumPhaseFir(const TargetCurve& curve, int sampleRate, int taps)
{
    taps = std::max(taps, 16);
    // A cepstrum eight times the filter's length keeps its aliasing far below 0.001 dB for a
    // smooth curve.
    const size_t n = nextPow2(size_t(taps) * 8);
    RealFft fft(n);
    const double binHz = double(sampleRate) / double(n);
    std::vector<std::complex<double>> logMagnitude(fft.bins());
    for (size_t k = 0; k < logMagnitude.size(); ++k) {
        const double f = std::max(double(k) * binHz, binHz / 2.0);
        const double db = curve.frequencyHz.empty() ? 0.0 : curve.at(f);
        logMagnitude[k] = db * std::log(10.0) / 20.0;
    }
    std::vector<double> cepstrum = fft.inverse(logMagnitude);
    // Fold the anticausal part onto the causal one: the minimum-phase cepstrum.
    for (size_t i = 1; i < n / 2; ++i) {
        cepstrum[i] *= 2.0;
        cepstrum[n - i] = 0.0;
    }
    std::vector<std::complex<double>> spectrum = fft.forward(cepstrum);
    for (auto& x : spectrum)
        x = std::exp(x);
    std::vector<double> h = fft.inverse(spectrum);
    h.resize(size_t(taps));
    // The tail is tiny for a smooth curve; a short taper removes the step of the cut.
    const size_t fade = size_t(taps) / 16;
    for (size_t i = 0; i < fade; ++i)
        h[size_t(taps) - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(fade));
    return h;
}

std::vector<std::complex<double>> firResponse(
    const std::vector<double>& taps, int sampleRate, const std::vector<double>& frequencyHz)
{
    std::vector<std::complex<double>> out;
    out.reserve(frequencyHz.size());
    for (double f : frequencyHz) {
        const double w = -2.0 * kPi * f / sampleRate;
        // Rotate a unit phasor instead of calling sin/cos per tap; renormalised as it goes.
        const std::complex<double> step(std::cos(w), std::sin(w));
        std::complex<double> z(1.0, 0.0);
        std::complex<double> sum(0.0, 0.0);
        for (size_t i = 0; i < taps.size(); ++i) {
            sum += taps[i] * z;
            z *= step;
            if ((i & 1023) == 1023)
                z /= std::abs(z);
        }
        out.push_back(sum);
    }
    return out;
}

std::vector<double> convolve(const std::vector<double>& signal, const std::vector<double>& taps)
{
    if (signal.empty() || taps.empty())
        return std::vector<double>(signal.size(), 0.0);
    const size_t n = nextPow2(signal.size() + taps.size());
    RealFft fft(n);
    std::vector<std::complex<double>> a = fft.forward(signal);
    const std::vector<std::complex<double>> b = fft.forward(taps);
    for (size_t k = 0; k < a.size(); ++k)
        a[k] *= b[k];
    std::vector<double> y = fft.inverse(a);
    y.resize(signal.size());
    return y;
}

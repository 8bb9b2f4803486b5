// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "measure/fft.h"

#include <complex>
#include <vector>

// The exponential sine sweep the measurement plays, and its inverse filter.
//
// The sweep is synchronised: its phase is 2π·f1·L·(e^(t/L) − 1) with f1·L a whole number, so
// the k-th harmonic a nonlinearity makes of it is the same sweep advanced by L·ln k. After the
// deconvolution each harmonic's impulse response therefore sits L·ln k before the linear one,
// where it can be cut out on its own.
struct SweepSettings {
    int sampleRate = 48000;
    double startHz = 10.0;
    double endHz = 0.0; // 0: 95 % of the Nyquist frequency
    int sweepSamples = 1 << 16; // about the length of the sweep; it is rounded to the synchronised one
    int tailSamples = 9600; // silence after the sweep: room for the latency and the decay
    double levelDbfs = -12.0; // peak level of the sweep
};

class ExpSweep
{
public:
    explicit ExpSweep(const SweepSettings& settings);

    const SweepSettings& settings() const { return m_settings; }
    double startHz() const { return m_f1; }
    double endHz() const { return m_f2; }
    double amplitude() const { return m_amplitude; }
    // L in seconds: the time the sweep takes to rise by a factor of e.
    double rateSeconds() const { return m_rate; }
    // How far the k-th harmonic's impulse response lies before the linear one (L·ln k).
    double harmonicAdvanceSeconds(int order) const;
    int sweepLength() const { return m_sweepLength; }
    // The whole take: the sweep, then tailSamples of silence.
    const std::vector<double>& signal() const { return m_signal; }
    std::vector<float> playBuffer() const;

private:
    SweepSettings m_settings;
    double m_f1 = 0.0;
    double m_f2 = 0.0;
    double m_rate = 0.0;
    double m_amplitude = 0.0;
    int m_sweepLength = 0;
    std::vector<double> m_signal;
};

// Deconvolves recordings of one sweep: the recording's spectrum times the sweep's inverse
// filter, a regularised reciprocal of the sweep's spectrum that is exact (to 1e-10 of the
// strongest bin) over the sweep's band and fades out above its end. A pass-through recording
// gives a unit impulse, so the response reads in dB relative to what was played.
//
// The frame is as long as the recordings (at least the sweep's take); the impulse response
// is circular in it: the linear one starts at the latency, the harmonics wrap to the end.
class SweepDeconvolver
{
public:
    SweepDeconvolver(const ExpSweep& sweep, std::size_t frame);

    std::size_t frame() const { return m_fft->size(); }
    // `recording` is cut or zero-padded to the frame.
    std::vector<double> impulseResponse(const std::vector<double>& recording) const;
    const std::vector<std::complex<double>>& inverseSpectrum() const { return m_inverse; }

private:
    std::unique_ptr<RealFft> m_fft;
    std::vector<std::complex<double>> m_inverse;
};

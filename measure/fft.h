// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

// A real-to-complex FFT of one size and its inverse, on FFTW3's double-precision plans. Plans
// are made once per object (FFTW's planner is not reentrant, so making one is serialised);
// running them is safe from any thread, each object on one thread at a time.
class RealFft
{
public:
    explicit RealFft(std::size_t size);
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    std::size_t size() const { return m_size; }
    std::size_t bins() const { return m_size / 2 + 1; }

    // `in` is zero-padded or cut to size(); returns bins() values (unnormalised).
    std::vector<std::complex<double>> forward(const std::vector<double>& in);
    // Inverse of forward(), normalised by 1/size(): inverse(forward(x)) == x.
    std::vector<double> inverse(const std::vector<std::complex<double>>& spectrum);
    // inverse(forward(in) · response), in place in FFTW's arrays: no spectrum is copied out.
    std::vector<double> filter(const std::vector<double>& in, const std::vector<std::complex<double>>& response);

private:
    struct Plans;
    std::size_t m_size;
    std::unique_ptr<Plans> m_plans;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/fft.h"

#include <fftw3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
// One mutex is shared by every RealFft. FFTW's planner and plan destruction must not run on two
// threads at once, while executing existing plans takes no lock.
std::mutex& plannerMutex()
{
    static std::mutex m;
    return m;
}
} // namespace

struct RealFft::Plans {
    double* real = nullptr;
    fftw_complex* complex = nullptr;
    fftw_plan forward = nullptr;
    fftw_plan inverse = nullptr;
};

// Sizes below 2 are raised to 2, so the arrays are never empty. For example, size 0 gives a
// 2-point transform with 2 bins.
RealFft::RealFft(std::size_t size)
    : m_size(std::max<std::size_t>(size, 2))
    , m_plans(std::make_unique<Plans>())
{
    const std::lock_guard<std::mutex> lock(plannerMutex());
    // The plans are bound to these FFTW-allocated arrays, so every transform copies its data into
    // them and its result out of them.
    m_plans->real = fftw_alloc_real(m_size);
    m_plans->complex = fftw_alloc_complex(bins());
    const int n = int(m_size);
    // FFTW_ESTIMATE: planning costs microseconds and does not touch the arrays.
    m_plans->forward = fftw_plan_dft_r2c_1d(n, m_plans->real, m_plans->complex, FFTW_ESTIMATE);
    m_plans->inverse = fftw_plan_dft_c2r_1d(n, m_plans->complex, m_plans->real, FFTW_ESTIMATE);
}

// Plans are destroyed under the same lock they were created under.
RealFft::~RealFft()
{
    const std::lock_guard<std::mutex> lock(plannerMutex());
    fftw_destroy_plan(m_plans->forward);
    fftw_destroy_plan(m_plans->inverse);
    fftw_free(m_plans->real);
    fftw_free(m_plans->complex);
}

std::vector<std::complex<double>> RealFft::forward(const std::vector<double>& in)
{
    // Samples past size() are ignored and missing ones become zeros. Three samples into a size-8
    // transform leave real[3..7] at 0.
    const std::size_t n = std::min(in.size(), m_size);
    std::copy_n(in.begin(), n, m_plans->real);
    std::fill(m_plans->real + n, m_plans->real + m_size, 0.0);
    fftw_execute(m_plans->forward);
    std::vector<std::complex<double>> out(bins());
    // fftw_complex is layout-compatible with std::complex<double>.
    std::memcpy(static_cast<void*>(out.data()), m_plans->complex, bins() * sizeof(fftw_complex));
    return out;
}

std::vector<double> RealFft::inverse(const std::vector<std::complex<double>>& spectrum)
{
    const std::size_t n = std::min(spectrum.size(), bins());
    std::memcpy(m_plans->complex, spectrum.data(), n * sizeof(fftw_complex));
    // Bins past the given spectrum are zeroed, so a short spectrum acts as if its upper bins were
    // 0.
    if (n < bins())
        std::memset(static_cast<void*>(m_plans->complex + n), 0, (bins() - n) * sizeof(fftw_complex));
    // c2r destroys its input; the copy above keeps the caller's spectrum intact.
    fftw_execute(m_plans->inverse);
    std::vector<double> out(m_plans->real, m_plans->real + m_size);
    // FFTW's c2r output is size() times the original signal, so this scale makes
    // inverse(forward(x)) give back x.
    const double scale = 1.0 / double(m_size);
    for (double& v : out)
        v *= scale;
    return out;
}

std::vector<double> RealFft::filter(const std::vector<double>& in, const std::vector<std::complex<double>>& response)
{
    const std::size_t n = std::min(in.size(), m_size);
    std::copy_n(in.begin(), n, m_plans->real);
    std::fill(m_plans->real + n, m_plans->real + m_size, 0.0);
    fftw_execute(m_plans->forward);
    // The 1/size() normalisation is folded into each bin's product, so the output needs no second
    // pass.
    const double scale = 1.0 / double(m_size);
    const std::size_t bins = std::min(response.size(), this->bins());
    // The complex array is reused in place as std::complex<double>, which has fftw_complex's
    // layout.
    auto* x = reinterpret_cast<std::complex<double>*>(m_plans->complex);
    for (std::size_t k = 0; k < bins; ++k)
        x[k] *= response[k] * scale;
    // Bins beyond `response` are zeroed, so a short response cuts everything above it.
    for (std::size_t k = bins; k < this->bins(); ++k)
        x[k] = 0.0;
    fftw_execute(m_plans->inverse);
    return std::vector<double>(m_plans->real, m_plans->real + m_size);
}

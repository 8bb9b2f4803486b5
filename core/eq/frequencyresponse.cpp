// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/filterdesign.h"
#include "core/eq/portablemath.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kMinusTwoPi = -6.283185307179586;

// cos w, sin w, cos 2w and sin 2w of one grid point, w = −2π·f/fs.
struct PointTrig {
    double cw;
    double sw;
    double c2w;
    double s2w;
};

PointTrig pointTrig(double frequencyHz, std::int32_t sampleRate)
{
    // At half the sample rate, w is -π: 24000 Hz at 48000 gives -π.
    const double w = kMinusTwoPi * frequencyHz / sampleRate;
    return { portable::cos(w), portable::sin(w), portable::cos(2.0 * w), portable::sin(2.0 * w) };
}

// |N/D|² in dB with N = b0 + b1·z^−1 + b2·z^−2 and D = u − c1·z^−1 − c2·z^−2 at z = e^−jw,
// both at the coefficients' common scale u, so the scale cancels.
inline double responseDb(double b0, double b1, double b2, double c1, double c2, double u, const PointTrig& t)
{
    const double reN = b0 + b1 * t.cw + b2 * t.c2w;
    const double imN = b1 * t.sw + b2 * t.s2w;
    // D subtracts c1 and c2 because they hold the feedback coefficients with their sign already
    // inverted.
    const double reD = u - c1 * t.cw - c2 * t.c2w;
    const double imD = -c1 * t.sw - c2 * t.s2w;
    // x and y are the real and imaginary parts of N·conj(D), and m is |D|², so (x/m, y/m) is N/D.
    const double x = reN * reD + imN * imD;
    const double y = imN * reD - reN * imD;
    const double m = reD * reD + imD * imD;
    const double h2 = (x / m) * (x / m) + (y / m) * (y / m);
    // Taking 10·log10 of the squared magnitude gives 20·log10 of the magnitude: a gain of 2 gives
    // about 6.02 dB.
    return 10.0 * portable::log10(h2);
}

std::vector<double> buildGrid()
{
    std::vector<double> grid;
    grid.reserve(kFrequencyGridSize);
    double f = 10.0;
    // Because the step comes before the append, the first point is 10.1, not 10. The last point
    // appended is the first one at or above 20600.
    do {
        f = f + f / 100.0;
        grid.push_back(f);
    } while (f < 20600.0);
    return grid;
}

// The grid never changes, so its angles' cosines and sines are worked out once.
const std::vector<PointTrig>& gridTrig()
{
    // The table is built on the first call from the standard grid at 48000 Hz. Entry i belongs to
    // frequencyGrid()[i].
    static const std::vector<PointTrig> table = [] {
        std::vector<PointTrig> t;
        t.reserve(frequencyGrid().size());
        for (double f : frequencyGrid())
            t.push_back(pointTrig(f, kEqSampleRate));
        return t;
    }();
    return table;
}

} // namespace

const std::vector<double>& frequencyGrid()
{
    static const std::vector<double> grid = buildGrid();
    return grid;
}

std::vector<double> bandResponse(const BiquadCoefficients& coefficients, std::int32_t unity,
    const std::vector<double>& grid, std::int32_t sampleRate)
{
    const double b0 = coefficients.b0;
    const double b1 = coefficients.b1;
    const double b2 = coefficients.b2;
    const double c1 = coefficients.c1;
    const double c2 = coefficients.c2;
    const double u = unity;

    std::vector<double> out(grid.size());
    const std::vector<double>& standard = frequencyGrid();
    // The table is used only when `grid` is the standard grid, either the same buffer or equal
    // values, at 48000 Hz. Other grids or rates compute their angles point by point.
    if (sampleRate == kEqSampleRate && (grid.data() == standard.data() || grid == standard)) {
        const std::vector<PointTrig>& table = gridTrig();
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = responseDb(b0, b1, b2, c1, c2, u, table[i]);
    } else {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = responseDb(b0, b1, b2, c1, c2, u, pointTrig(grid[i], sampleRate));
    }
    return out;
}

std::vector<double> bandResponse(const BandDesign& design)
{
    // The unity comes from the type so that the scale cancels: 2^24 for the shelves and 2^28
    // otherwise.
    return bandResponse(designBand(design), coefficientUnity(design.type), frequencyGrid(), design.sampleRate);
}

std::vector<double> summedCurve(const std::vector<std::vector<double>>& responses, std::size_t bandCount)
{
    // A `bandCount` larger than the number of responses is cut down to that number.
    const std::size_t count = std::min(bandCount, responses.size());
    std::size_t length = 0;
    for (std::size_t b = 0; b < count; ++b)
        length = std::max(length, responses[b].size());

    std::vector<double> total(length, 0.0);
    for (std::size_t b = 0; b < count; ++b) {
        const std::vector<double>& r = responses[b];
        // A shorter response adds only where it has values. For example, responses of 767 points
        // and 0 points sum to the first response.
        for (std::size_t i = 0; i < r.size(); ++i)
            total[i] += r[i];
    }
    return total;
}

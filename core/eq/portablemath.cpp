// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/portablemath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>

// Only operations that IEEE 754 rounds correctly below: + − × ÷, and scalings by powers of two
// (ldexp where a result is subnormal, nearbyint for huge arguments). The build compiles this
// file with contraction into fused multiply-adds switched off (a fused a·b + c rounds once, a
// separate one twice).

namespace
{

// ln 2 = kLn2Hi + kLn2Lo; kLn2Hi has 32 significant bits, so k · kLn2Hi is exact for |k| < 2^21.
constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
// log10 2 split the same way (40 bits in the high part).
constexpr double kLog10Of2Hi = 0x1.34413509f6000p-2;
constexpr double kLog10Of2Lo = 0x1.9fef311f12b36p-42;
constexpr double kInvLn10 = 0x1.bcb7b1526e50ep-2;
// ln 10 = kLn10 + kLn10Tail.
constexpr double kLn10 = 0x1.26bb1bbb55516p+1;
constexpr double kLn10Tail = -0x1.f48ad494ea3e9p-53;
// π/2 = kPio2A + kPio2B + kPio2C; A and B have 33 significant bits, so n · A and n · B are exact
// for |n| < 2^20.
constexpr double kPio2A = 0x1.921fb54400000p+0;
constexpr double kPio2B = 0x1.0b4611a600000p-34;
constexpr double kPio2C = 0x1.3198a2e037073p-69;
constexpr double kInvPio2 = 0x1.45f306dc9c883p-1;

// x rounded to the nearest integer (ties to even) for |x| < 2^51: adding and taking away
// 1.5 · 2^52 leaves no fraction bits.
double nearestInteger(double x)
{
    if (!(std::abs(x) < 0x1p51))
        return std::nearbyint(x);
    constexpr double kShifter = 0x1.8p52;
    return (x + kShifter) - kShifter;
}

// x · 2^k, exact while the result is a normal number.
double scaleByPowerOfTwo(double x, int k)
{
    if (k < -1022 || k > 1023)
        return std::ldexp(x, k);
    const std::uint64_t bits = std::uint64_t(k + 1023) << 52;
    double scale;
    std::memcpy(&scale, &bits, sizeof scale);
    return x * scale;
}

// The exact error of a + b: a + b = s + twoSumError(a, b, s) with s the rounded sum.
double twoSumError(double a, double b, double s)
{
    const double bb = s - a;
    return (a - (s - bb)) + (b - bb);
}

// The exact error of a · b (Dekker), for products far from overflow.
double twoProductError(double a, double b, double p)
{
    constexpr double kSplitter = 134217729.0; // 2^27 + 1
    const double ca = kSplitter * a, cb = kSplitter * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// e^(x + tail) for a small correction `tail` (|tail| ≪ ulp-size of x's reduction).
double expWithTail(double x, double tail)
{
    if (std::isnan(x))
        return x;
    if (x > 709.782712893384)
        return std::numeric_limits<double>::infinity();
    if (x < -745.1332191019412)
        return 0.0;
    // x = k ln 2 + r with |r| ≤ ln 2 / 2; x − k · kLn2Hi is exact (Sterbenz).
    const double k = nearestInteger(x * kInvLn2);
    const double hi = x - k * kLn2Hi;
    const double lo = k * kLn2Lo - tail;
    const double r = hi - lo;
    // e^r − 1 by its Taylor series: the first omitted term, r^14 / 14!, is below 5e-18.
    double p = 1.0 / 6227020800.0; // 1/13!
    for (const double c : { 1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0,
             1.0 / 5040.0, 1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5, 1.0 })
        p = c + r * p;
    const double expm1 = r * p;
    return scaleByPowerOfTwo(1.0 + expm1, int(k));
}

// log(1 + f) for f in [√½ − 1, √2 − 1]: 2 atanh s with s = f / (2 + f), |s| ≤ 0.172, that is
// 2s + s·R with R = Σ 2 s^2n / (2n + 1); the first omitted term is below 1e-20 of the result.
// Accurate but slow (a division and eleven terms): it fills the table below.
constexpr double log1pSeries(double f)
{
    const double s = f / (2.0 + f);
    const double z = s * s;
    double poly = 2.0 / 23.0;
    for (const double c : { 2.0 / 21.0, 2.0 / 19.0, 2.0 / 17.0, 2.0 / 15.0, 2.0 / 13.0, 2.0 / 11.0, 2.0 / 9.0,
             2.0 / 7.0, 2.0 / 5.0, 2.0 / 3.0 })
        poly = c + z * poly;
    const double R = z * poly;
    // With hfsq = f²/2, 2s = f − hfsq + s·hfsq: the sum is arranged so that the small parts
    // add up before they meet f.
    const double hfsq = 0.5 * f * f;
    return f - (hfsq - s * (hfsq + R));
}

// The mantissa's logarithm by table: log m = log F + log(1 + (m − F) / F) with F a multiple of
// 1/128 next to m, the second by a short series. Below √2 F is at or below m, above it at or
// above m and the table holds log(F / 2) with the exponent one higher: the two parts always
// have the same sign, so nothing cancels, and values just below a power of two lose nothing.
constexpr int kLogSteps = 128;
constexpr int kLogLastBelowSqrt2 = 53; // 1 + 53/128 < √2 < 1 + 54/128

struct LogTable {
    double inverse[kLogSteps + 1] {};
    double log[kLogSteps + 1] {};
};

constexpr LogTable makeLogTable()
{
    LogTable t {};
    for (int j = 0; j <= kLogSteps; ++j) {
        const double F = 1.0 + j / double(kLogSteps);
        t.inverse[j] = 1.0 / F;
        t.log[j] = j <= kLogLastBelowSqrt2 ? log1pSeries(F - 1.0) : log1pSeries(F / 2.0 - 1.0);
    }
    return t;
}

// Worked out by the compiler, operation by operation as at run time.
constexpr LogTable kLogTable = makeLogTable();

// x = 2^e · m for finite positive x; returns log m (|log m| ≤ ln √2 plus a step) and sets *e.
inline double logMantissa(double x, int* e)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    int exponent = int(bits >> 52);
    if (exponent == 0) { // subnormal: scale into the normal range first
        const double scaled = x * 0x1p54;
        std::memcpy(&bits, &scaled, sizeof bits);
        exponent = int(bits >> 52) - 54;
    }
    *e = exponent - 1023;
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    int j = int(fraction >> 45); // m rounded down to a 1/128 step, 0 … 127
    if (j > kLogLastBelowSqrt2 && (fraction & ((std::uint64_t(1) << 45) - 1)) != 0)
        ++j; // rounded up instead, 54 … 128
    const std::uint64_t mantissaBits = fraction | (std::uint64_t(1023) << 52);
    double m;
    std::memcpy(&m, &mantissaBits, sizeof m); // [1, 2)
    const double f = m - (1.0 + j / double(kLogSteps)); // exact, |f| < 1/128
    if (j > kLogLastBelowSqrt2)
        ++*e;
    const double r = f * kLogTable.inverse[j];
    // log(1 + r) for |r| < 1/128: the first omitted term, r^9 / 9, is below 2e-18 of r.
    double p = -1.0 / 8.0;
    for (const double c : { 1.0 / 7.0, -1.0 / 6.0, 1.0 / 5.0, -1.0 / 4.0, 1.0 / 3.0, -0.5 })
        p = c + r * p;
    return kLogTable.log[j] + (r + r * r * p);
}

// sin and cos of r + lo for |r| ≤ π/4 (plus rounding), lo a correction below ulp(r).
double sinKernel(double r, double lo)
{
    const double z = r * r;
    // The first omitted term, r^19 / 19!, is below 2e-19 of r.
    double p = 1.0 / 355687428096000.0; // 1/17!
    for (const double c : { -1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0,
             -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0 })
        p = c + z * p;
    return r + (r * z * p + lo * (1.0 - 0.5 * z));
}

double cosKernel(double r, double lo)
{
    const double z = r * r;
    // cos r = 1 − z/2 + z²·q(z); the first omitted term, r^18 / 18!, is below 3e-18.
    double q = 1.0 / 20922789888000.0; // 1/16!
    for (const double c :
        { -1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0, 1.0 / 40320.0, -1.0 / 720.0, 1.0 / 24.0 })
        q = c + z * q;
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + (z * z * q - r * lo));
}

// x = n·π/2 + (r + lo); returns n mod 4.
int reduce(double x, double* r, double* lo)
{
    const double n = nearestInteger(x * kInvPio2);
    const double t = x - n * kPio2A; // exact while |n| < 2^20
    const double w = n * kPio2B; // exact likewise
    *r = t - w;
    *lo = twoSumError(t, -w, *r) - n * kPio2C;
    if (std::abs(n) < 0x1p62)
        return int(static_cast<long long>(n) & 3);
    const double quadrant = std::fmod(n, 4.0); // exact, −3 … 3
    return int(quadrant < 0.0 ? quadrant + 4.0 : quadrant);
}

// sin(quadrant · π/2 + r + lo), quadrant taken mod 4.
double sinOfQuadrant(int quadrant, double r, double lo)
{
    switch (quadrant & 3) {
    case 0:
        return sinKernel(r, lo);
    case 1:
        return cosKernel(r, lo);
    case 2:
        return -sinKernel(r, lo);
    default:
        return -cosKernel(r, lo);
    }
}

// log x with the exponent and mantissa parts combined by `combine(e, log m)`; NaN, −∞ or +∞
// where the logarithm has no finite value.
template <typename Combine> inline double logWith(double x, Combine combine)
{
    if (std::isnan(x) || x < 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0)
        return -std::numeric_limits<double>::infinity();
    if (std::isinf(x))
        return x;
    int e = 0;
    const double l = logMantissa(x, &e);
    return combine(e, l);
}

inline double naturalLog(int e, double l)
{
    return e * kLn2Hi + (l + e * kLn2Lo);
}

} // namespace

namespace portable
{

double exp(double x)
{
    return expWithTail(x, 0.0);
}

double pow10(double x)
{
    if (!std::isfinite(x) || std::abs(x) > 400.0)
        return expWithTail(x * kLn10, 0.0);
    const double y = x * kLn10;
    return expWithTail(y, twoProductError(x, kLn10, y) + x * kLn10Tail);
}

double log(double x)
{
    return logWith(x, naturalLog);
}

void log(const double* x, double* out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = logWith(x[i], naturalLog);
}

double log10(double x)
{
    return logWith(x, [](int e, double l) { return e * kLog10Of2Hi + (l * kInvLn10 + e * kLog10Of2Lo); });
}

double log2(double x)
{
    return logWith(x, [](int e, double l) { return e + l * kInvLn2; });
}

double sin(double x)
{
    if (!std::isfinite(x))
        return std::numeric_limits<double>::quiet_NaN();
    if (std::abs(x) < 0x1p-27)
        return x; // sin x = x − x³/6 rounds to x here (and −0 stays −0)
    double r, lo;
    const int quadrant = reduce(x, &r, &lo);
    return sinOfQuadrant(quadrant, r, lo);
}

double cos(double x)
{
    if (!std::isfinite(x))
        return std::numeric_limits<double>::quiet_NaN();
    if (std::abs(x) < 0x1p-27)
        return 1.0;
    double r, lo;
    const int quadrant = reduce(x, &r, &lo);
    return sinOfQuadrant(quadrant + 1, r, lo); // cos x = sin(x + π/2)
}

} // namespace portable

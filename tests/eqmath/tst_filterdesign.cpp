// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/eq/filterdesign.h"
#include "tests/support/banddesignfromvalues.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

Q_DECLARE_METATYPE(EqFilterType)

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kFs = 48000.0;

const char* typeName(EqFilterType t)
{
    switch (t) {
    case EqFilterType::Peak:
        return "P";
    case EqFilterType::LowPass:
        return "LP";
    case EqFilterType::HighPass:
        return "HP";
    case EqFilterType::LowShelf:
        return "LS";
    case EqFilterType::HighShelf:
        return "HS";
    }
    return "?";
}

// The textbook biquads in double precision, normalised so that a0 = 1, written from the
// textbook formulas and not from the integer steps. They depend on cos ω, α = sin ω / (2Q) and
// A = 10^(gain/40) only.
struct IdealBiquad {
    double b0, b1, b2, a1, a2;
};

struct TextbookParameters {
    double cw; // cos ω
    double alpha; // sin ω / (2Q)
    double a; // 10^(gain/40)
};

TextbookParameters textbookParameters(double f0, double q, double gainDb)
{
    const double w = 2.0 * kPi * f0 / kFs;
    return { std::cos(w), std::sin(w) / (2.0 * q), std::pow(10.0, gainDb / 40.0) };
}

IdealBiquad idealBiquad(EqFilterType type, const TextbookParameters& p)
{
    const double a = p.a;
    const double cw = p.cw;
    const double alpha = p.alpha;
    const double s = 2.0 * std::sqrt(a) * alpha;
    double b[3] = {};
    double d[3] = {};
    switch (type) {
    case EqFilterType::Peak:
        b[0] = 1 + alpha * a, b[1] = -2 * cw, b[2] = 1 - alpha * a;
        d[0] = 1 + alpha / a, d[1] = -2 * cw, d[2] = 1 - alpha / a;
        break;
    case EqFilterType::LowPass:
        b[0] = (1 - cw) / 2, b[1] = 1 - cw, b[2] = (1 - cw) / 2;
        d[0] = 1 + alpha, d[1] = -2 * cw, d[2] = 1 - alpha;
        break;
    case EqFilterType::HighPass:
        b[0] = (1 + cw) / 2, b[1] = -(1 + cw), b[2] = (1 + cw) / 2;
        d[0] = 1 + alpha, d[1] = -2 * cw, d[2] = 1 - alpha;
        break;
    case EqFilterType::LowShelf:
        b[0] = a * ((a + 1) - (a - 1) * cw + s), b[1] = 2 * a * ((a - 1) - (a + 1) * cw);
        b[2] = a * ((a + 1) - (a - 1) * cw - s);
        d[0] = (a + 1) + (a - 1) * cw + s, d[1] = -2 * ((a - 1) + (a + 1) * cw), d[2] = (a + 1) + (a - 1) * cw - s;
        break;
    case EqFilterType::HighShelf:
        b[0] = a * ((a + 1) + (a - 1) * cw + s), b[1] = -2 * a * ((a - 1) + (a + 1) * cw);
        b[2] = a * ((a + 1) + (a - 1) * cw - s);
        d[0] = (a + 1) - (a - 1) * cw + s, d[1] = 2 * ((a - 1) - (a + 1) * cw), d[2] = (a + 1) - (a - 1) * cw - s;
        break;
    }
    return { b[0] / d[0], b[1] / d[0], b[2] / d[0], d[1] / d[0], d[2] / d[0] };
}

IdealBiquad idealBiquad(EqFilterType type, double f0, double q, double gainDb)
{
    return idealBiquad(type, textbookParameters(f0, q, gainDb));
}

// Numerator and denominator polynomials at z = e^{jω}, ω = 2π·f/fs.
std::complex<double> poly(double c0, double c1, double c2, double f)
{
    const std::complex<double> zi = std::polar(1.0, -2.0 * kPi * f / kFs);
    return c0 + c1 * zi + c2 * zi * zi;
}

double idealDb(const IdealBiquad& c, double f)
{
    return 20.0 * std::log10(std::abs(poly(c.b0, c.b1, c.b2, f) / poly(1.0, c.a1, c.a2, f)));
}

IdealBiquad normalised(const BiquadCoefficients& c, double unity)
{
    return { c.b0 / unity, c.b1 / unity, c.b2 / unity, -c.c1 / unity, -c.c2 / unity };
}

BandDesign design(EqFilterType type, double f0, double q, double gainDb)
{
    return makeBandDesign(f0, gainDb, q, type);
}

double responseAt(const BandDesign& d, double f)
{
    return bandResponse(designBand(d), coefficientUnity(d.type), std::vector<double> { f })[0];
}

} // namespace

class TestFilterDesign : public QObject
{
    Q_OBJECT

private slots:
    void knownCoefficients_data();
    void knownCoefficients();
    void knownResponses_data();
    void knownResponses();
    void matchesDoublePrecisionCookbook_data();
    void matchesDoublePrecisionCookbook();
    void unityBelowMinimumQ_data();
    void unityBelowMinimumQ();
    void zeroGainPeakIsFlat_data();
    void zeroGainPeakIsFlat();
    void quarterSampleRate_data();
    void quarterSampleRate();
    void passFiltersResonateAtHighQ_data();
    void passFiltersResonateAtHighQ();
    void outOfRangeInputsAreClamped_data();
    void outOfRangeInputsAreClamped();
    void sweepOfTheWholeRange();
    void makeBandDesignTruncates_data();
    void makeBandDesignTruncates();
    void frequencyGrid();
    void gridTableMatchesPerPointTrigonometry();
    void summedCurveAddsTheFirstBands();
};

void TestFilterDesign::knownCoefficients_data()
{
    QTest::addColumn<EqFilterType>("type");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("gain");
    QTest::addColumn<QVector<double>>("expected"); // b0, b1, b2, −a1, −a2 as integers
    QTest::addColumn<double>("tolerance"); // in coefficient steps

    // Published to six decimals of 2^28: ±0.5e-6 of 2^28 is ±134 steps.
    const double q28 = 268435456.0;
    QTest::newRow("peak 1 kHz Q 0.7 +6 dB")
        << EqFilterType::Peak << 1000.0 << 0.7 << 6.0
        << QVector<double> { 1.061624 * q28, -1.860115 * q28, 0.814542 * q28, 1.860115 * q28, -0.876166 * q28 }
        << 0.5e-6 * q28;
    QTest::newRow("high-pass 1 kHz Q 60")
        << EqFilterType::HighPass << 1000.0 << 60.0 << 0.0
        << QVector<double> { 266996789, -533993578, 266996789, 531699575, -267852126 } << 0.0;

    // Exact values of the integer recipe from an independent arbitrary-precision evaluation of it,
    // chosen for the paths the two published answers do not take: the square-root cosine at and
    // below 750 Hz, both shelves, the low-pass, the Q31 sine at its limit (12 kHz) and a 64-bit D.
    struct Row {
        const char* tag;
        EqFilterType type;
        double frequency, q, gain;
        QVector<double> expected;
    };
    const Row rows[] = {
        { "peak 750 Hz Q 0.7 +3.5 dB (square-root cosine)", EqFilterType::Peak, 750, 0.7, 3.5,
            { 275647011, -505360603, 232158815, 505360603, -239370359 } },
        // Where the square-root cosine and cos() differ in their last bit:
        { "peak 99.7 Hz Q 0.7 +6 dB", EqFilterType::Peak, 99.7, 0.7, 6.0,
            { 270186979, -533305807, 263164247, 533305807, -264915758 } },
        { "low shelf 37.4 Hz Q 0.7 +6 dB", EqFilterType::LowShelf, 37.4, 0.7, 6.0,
            { 16797590, -33455570, 16658548, 33455712, -16678781 } },
        { "high shelf 123.5 Hz Q 0.7 -6 dB", EqFilterType::HighShelf, 123.5, 0.7, -6.0,
            { 8442255, -16652867, 8213687, 33228495, -16454355 } },
        { "peak 100 Hz Q 3 -12 dB", EqFilterType::Peak, 100, 3.0, -12.0,
            { 267564286, -534498317, 266979825, 534498317, -266108653 } },
        { "peak 12 kHz Q 0.7 +6 dB (sine at its limit)", EqFilterType::Peak, 12000, 0.7, 6.0,
            { 358161072, 0, -1596393, 0, -88129221 } },
        { "low-pass 750 Hz Q 0.7", EqFilterType::LowPass, 750, 0.7, 0.0,
            { 604005, 1208010, 604005, 499326657, -233307215 } },
        { "low-pass 15 Hz Q 0.2", EqFilterType::LowPass, 15, 0.2, 0.0, { 257, 514, 257, 534247553, -265813108 } },
        { "low-pass 20 kHz Q 0.2", EqFilterType::LowPass, 20000, 0.2, 0.0,
            { 111311807, 222623614, 111311807, -206639958, 29828185 } },
        { "high-pass 20 kHz Q 60 (D above 32 bits)", EqFilterType::HighPass, 20000, 60.0, 0.0,
            { 17907153, -35814306, 17907153, -463014619, -266207775 } },
        { "low shelf 750 Hz Q 0.7 +12 dB", EqFilterType::LowShelf, 750, 0.7, 12.0,
            { 17624210, -31775653, 14458950, 31890785, -15190813 } },
        { "low shelf 1 kHz Q 0.7 +6 dB", EqFilterType::LowShelf, 1000, 0.7, 6.0,
            { 17328181, -30828313, 13876558, 30922195, -14333642 } },
        { "low shelf 12 kHz Q 0.7 +6 dB", EqFilterType::LowShelf, 12000, 0.7, 6.0,
            { 23698334, 4756872, 4120439, 3367623, -2917061 } },
        { "high shelf 751 Hz Q 5 -3.5 dB", EqFilterType::HighShelf, 751, 5.0, -3.5,
            { 11245842, -22118952, 11004446, 33127817, -16481938 } },
        { "high shelf 15 Hz Q 60 -12 dB", EqFilterType::HighShelf, 15, 60.0, -12.0,
            { 4214262, -8428298, 4214068, 33554011, -16776829 } },
    };
    for (const Row& r : rows)
        QTest::newRow(r.tag) << r.type << r.frequency << r.q << r.gain << r.expected << 0.0;
}

void TestFilterDesign::knownCoefficients()
{
    QFETCH(EqFilterType, type);
    QFETCH(double, frequency);
    QFETCH(double, q);
    QFETCH(double, gain);
    QFETCH(QVector<double>, expected);
    QFETCH(double, tolerance);

    const BiquadCoefficients c = designBand(design(type, frequency, q, gain));
    const double got[5] = { double(c.b0), double(c.b1), double(c.b2), double(c.c1), double(c.c2) };
    for (int i = 0; i < 5; ++i) {
        if (std::fabs(got[i] - expected[i]) > tolerance)
            QFAIL(qPrintable(QString("coefficient %1: got %2, expected %3")
                                 .arg(i)
                                 .arg(got[i], 0, 'f', 0)
                                 .arg(expected[i], 0, 'f', 0)));
    }
}

void TestFilterDesign::knownResponses_data()
{
    QTest::addColumn<EqFilterType>("type");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("at"); // Hz
    QTest::addColumn<double>("expectedDb");
    QTest::addColumn<double>("toleranceDb");

    QTest::newRow("peak +6 dB at its centre") << EqFilterType::Peak << 1000.0 << 0.7 << 6.0 << 1000.0 << 6.0 << 0.001;
    QTest::newRow("peak -12 dB at its centre")
        << EqFilterType::Peak << 1000.0 << 0.7 << -12.0 << 1000.0 << -12.0 << 0.001;
    // A shelf reaches its full gain far below (low) or above (high) its corner and 0 dB on the
    // other side; at the corner it is half the gain in dB.
    QTest::newRow("low shelf +6 dB at 20 Hz") << EqFilterType::LowShelf << 1000.0 << 0.7 << 6.0 << 20.0 << 6.0 << 0.01;
    QTest::newRow("low shelf +6 dB at 20 kHz")
        << EqFilterType::LowShelf << 1000.0 << 0.7 << 6.0 << 20000.0 << 0.0 << 0.01;
    QTest::newRow("low shelf +6 dB at its corner")
        << EqFilterType::LowShelf << 1000.0 << 0.7 << 6.0 << 1000.0 << 3.0 << 0.001;
    QTest::newRow("high shelf -6 dB at 20 kHz")
        << EqFilterType::HighShelf << 1000.0 << 0.7 << -6.0 << 20000.0 << -6.0 << 0.01;
    QTest::newRow("high shelf -6 dB at 20 Hz")
        << EqFilterType::HighShelf << 1000.0 << 0.7 << -6.0 << 20.0 << 0.0 << 0.01;
    // A Butterworth (Q 1/√2 ≈ 0.707, here 0.7) second-order filter is about 3 dB down at its corner.
    QTest::newRow("low-pass Q 0.7 at its corner")
        << EqFilterType::LowPass << 1000.0 << 0.7 << 0.0 << 1000.0 << 20.0 * std::log10(0.7) << 0.001;
    QTest::newRow("high-pass Q 0.7 at 10 % of its corner")
        << EqFilterType::HighPass << 1000.0 << 0.7 << 0.0 << 100.0 << -40.0 << 0.2;
}

void TestFilterDesign::knownResponses()
{
    QFETCH(EqFilterType, type);
    QFETCH(double, frequency);
    QFETCH(double, q);
    QFETCH(double, gain);
    QFETCH(double, at);
    QFETCH(double, expectedDb);
    QFETCH(double, toleranceDb);

    const double got = responseAt(design(type, frequency, q, gain), at);
    if (!(std::fabs(got - expectedDb) <= toleranceDb))
        QFAIL(qPrintable(QString("%1 dB, expected %2 ± %3").arg(got, 0, 'f', 5).arg(expectedDb).arg(toleranceDb)));
}

void TestFilterDesign::matchesDoublePrecisionCookbook_data()
{
    QTest::addColumn<EqFilterType>("type");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("gain");

    // 750 and 751 Hz sit either side of the switch from the square-root cosine to cos(); 12 kHz
    // is where the Q31 sine saturates.
    const double frequencies[] = { 15, 100, 750, 751, 1000, 5000, 12000, 20000 };
    const double qs[] = { 0.2, 0.7, 5.0, 60.0 };
    const double gains[] = { -12.0, -3.5, 0.0, 6.0, 12.0 };
    for (EqFilterType type : { EqFilterType::Peak, EqFilterType::LowPass, EqFilterType::HighPass,
             EqFilterType::LowShelf, EqFilterType::HighShelf }) {
        const bool hasGain = type != EqFilterType::LowPass && type != EqFilterType::HighPass;
        for (double f : frequencies) {
            for (double q : qs) {
                for (double g : gains) {
                    if (!hasGain && g != 0.0)
                        continue;
                    QTest::addRow("%s %g Hz Q %g %+g dB", typeName(type), f, q, g) << type << f << q << g;
                }
            }
        }
    }
}

// The fixed-point design is not the textbook filter: its integer steps round, and the response
// magnifies that rounding wherever |N| or |D| is small (a Q 60 band at 15 Hz has its poles within
// 1e-7 of the unit circle). The check has three parts.
//
// 1. Coefficients. Each normalised coefficient is within E of the textbook one (the largest errors
//    over a dense table are a third of these or less):
//    - Peak: A is built by up to 120 truncating multiplications by a factor itself rounded to
//      Q8.24, so it is within 120 · 2 · 2^-24 ≈ 1.4e-5 relative; α·A ≤ 5 gives ≈ 7e-5. E = 1e-4.
//    - Low-/high-pass: Q is held in Q16.16 (2^-16 / 0.2 ≈ 8e-5 relative) and scales terms of at
//      most 1; tan² comes from a Q8.24 tangent squared to 32 fraction bits. E = 1e-4.
//    - Shelves: every step is Q8.24; √A's chain gives A within 2 · 1.4e-5 relative and the
//      coefficients reach 2A·(A + 1) ≤ 12, so ≈ 3.4e-4. E = 5e-4.
// 2. Evaluation. The response of the integer coefficients equals an independent complex
//    evaluation of N(z)/D(z) with the same coefficients to 1e-6 dB.
// 3. Response against the textbook, point by point, within the sum of two terms:
//    a. Parameters. The integer design is the textbook design with cos ω, α and A each held to the
//       resolution of its format. The tolerance takes, for each of the three, the larger change of
//       the textbook response when it is moved by that resolution up or down, and doubles the sum
//       for the curvature a linear estimate misses. Resolutions: Peak cos ω 4·2^-31 (Q31),
//       α 2·2^-28 (Q4.28), A 1.5e-5 relative (above). Shelves cos ω 2·2^-24 and α 3·2^-24 (Q8.24),
//       A 3e-5 relative. Pass filters: tan(ω/2) 2^-24 (Q8.24) plus 2^-32/(2·tan) (tan² to 32
//       bits), moved into cos ω; Q 2^-16 absolute (Q16.16), moved into α.
//    b. Rounding that breaks the filter's structure, as a bound on how far |N| and |D| can move.
//       With |z| = 1 an error δ on each of k coefficients moves |N| or |D| by at most k·δ, and
//       20·log10|N'/D'| lies in [20·log10((|N| − ΔN)/(|D| + ΔD)), 20·log10((|N| + ΔN)/(|D| − ΔD))].
//       - Peak: a0 = 1 + α/A is truncated to Q8.24 while the numerator keeps Q4.28, so D moves by
//         a constant up to 2^-24; each output is truncated to Q4.28. ΔN = 4·2^-28,
//         ΔD = 2^-24 + 3·2^-28.
//       - Pass: N is exactly b0·(1 ± z^-1)²: ΔN = |N|·(2^-28/b0 + 4·2^-24/D0) with D0 = Q + t + Q·t²
//         truncated to Q8.24; the feedback pair shares D0's relative error and each is truncated:
//         ΔD = 2·2^-28 + 4·2^-24/D0 · (|D| + 1).
//       - Shelves: P1, P2, M1, M2 each carry two truncated terms, K1 one, and every output is
//         truncated, all in Q8.24: each coefficient is within (6A + 1)·2^-24 (numerator) or
//         7·2^-24 (denominator). ΔN = 3·(6A + 1)·2^-24, ΔD = 2 · 7 · 2^-24.
//       Where |D| ≤ ΔD or |N| ≤ ΔN the bound is unbounded and the point rests on parts 1 and 2;
//       every row still compares at least nine tenths of the grid.
void TestFilterDesign::matchesDoublePrecisionCookbook()
{
    QFETCH(EqFilterType, type);
    QFETCH(double, frequency);
    QFETCH(double, q);
    QFETCH(double, gain);

    const BandDesign d = design(type, frequency, q, gain);
    const double f0 = d.freq10 / 10.0;
    const double q0 = d.q1000 / 1000.0;
    const TextbookParameters p = textbookParameters(f0, q0, d.gain10 / 10.0);
    const IdealBiquad ideal = idealBiquad(type, p);
    const BiquadCoefficients c = designBand(d);
    const IdealBiquad fixed = normalised(c, coefficientUnity(d.type));
    const std::vector<double>& grid = ::frequencyGrid();
    const std::vector<double> got = bandResponse(c, coefficientUnity(d.type), grid);

    const bool pass = type == EqFilterType::LowPass || type == EqFilterType::HighPass;
    const bool shelf = type == EqFilterType::LowShelf || type == EqFilterType::HighShelf;
    const double e = shelf ? 5e-4 : 1e-4;

    // Part 1.
    const double coefficientErrors[5]
        = { fixed.b0 - ideal.b0, fixed.b1 - ideal.b1, fixed.b2 - ideal.b2, fixed.a1 - ideal.a1, fixed.a2 - ideal.a2 };
    for (int k = 0; k < 5; ++k)
        QVERIFY2(std::fabs(coefficientErrors[k]) <= e,
            qPrintable(QString("coefficient %1 off by %2").arg(k).arg(coefficientErrors[k])));

    // Part 3a: the textbook filter with each parameter moved by its resolution.
    const double q31 = std::ldexp(1.0, -31);
    const double q28 = std::ldexp(1.0, -28);
    const double q24 = std::ldexp(1.0, -24);
    double dCos = 4 * q31, dAlpha = 2 * q28, dA = 1.5e-5;
    const double t = std::tan(kPi * f0 / kFs);
    const double d0 = q0 + t + q0 * t * t;
    if (shelf) {
        dCos = 2 * q24, dAlpha = 3 * q24, dA = 3e-5;
    } else if (pass) {
        const double dt = q24 + std::ldexp(1.0, -32) / (2 * t);
        dCos = 4 * t / ((1 + t * t) * (1 + t * t)) * dt; // cos ω = (1 − t²)/(1 + t²)
        dAlpha = p.alpha * std::ldexp(1.0, -16) / q0;
        dA = 0;
    }
    std::vector<IdealBiquad> moved;
    for (double sign : { -1.0, 1.0 }) {
        moved.push_back(idealBiquad(type, { p.cw + sign * dCos, p.alpha, p.a }));
        moved.push_back(idealBiquad(type, { p.cw, p.alpha + sign * dAlpha, p.a }));
        moved.push_back(idealBiquad(type, { p.cw, p.alpha, p.a * (1 + sign * dA) }));
    }

    int compared = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double f = grid[i];
        // Part 2.
        const double exact = idealDb(fixed, f);
        if (!(std::fabs(got[i] - exact) <= 1e-6))
            QFAIL(qPrintable(QString("at %1 Hz: %2 dB, the coefficients give %3 dB").arg(f).arg(got[i]).arg(exact)));

        // Part 3.
        const double textbook = idealDb(ideal, f);
        double parameterTerm = 0;
        for (int k = 0; k < 3; ++k) {
            parameterTerm += 2
                * std::max(std::fabs(idealDb(moved[std::size_t(k)], f) - textbook),
                    std::fabs(idealDb(moved[std::size_t(k + 3)], f) - textbook));
        }
        const double n = std::abs(poly(ideal.b0, ideal.b1, ideal.b2, f));
        const double den = std::abs(poly(1.0, ideal.a1, ideal.a2, f));
        double dn = 4 * q28;
        double dd = q24 + 3 * q28;
        if (pass) {
            dn = n * (q28 / std::fabs(ideal.b0) + 4 * q24 / d0);
            dd = 2 * q28 + 4 * q24 / d0 * (den + 1);
        } else if (shelf) {
            dn = 3 * (6 * p.a + 1) * q24;
            dd = 2 * 7 * q24;
        }
        if (n <= dn || den <= dd)
            continue;
        const double hi = 20.0 * std::log10((n + dn) / (den - dd)) - textbook + parameterTerm + 1e-6;
        const double lo = textbook - 20.0 * std::log10((n - dn) / (den + dd)) + parameterTerm + 1e-6;
        const double diff = got[i] - textbook;
        if (!(diff <= hi && -diff <= lo))
            QFAIL(qPrintable(QString("at %1 Hz: %2 dB, textbook %3 dB, allowed -%4/+%5")
                                 .arg(f)
                                 .arg(got[i], 0, 'f', 4)
                                 .arg(textbook, 0, 'f', 4)
                                 .arg(lo, 0, 'g', 3)
                                 .arg(hi, 0, 'g', 3)));
        ++compared;
    }
    QVERIFY2(compared >= int(grid.size()) * 9 / 10, qPrintable(QString("only %1 points compared").arg(compared)));
}

void TestFilterDesign::unityBelowMinimumQ_data()
{
    QTest::addColumn<EqFilterType>("type");
    QTest::addColumn<int>("q1000");
    QTest::addColumn<bool>("unity");

    for (EqFilterType type : { EqFilterType::Peak, EqFilterType::LowShelf, EqFilterType::HighShelf }) {
        QTest::addRow("%s q1000 0", typeName(type)) << type << 0 << true;
        QTest::addRow("%s q1000 199", typeName(type)) << type << 199 << true;
        QTest::addRow("%s q1000 200", typeName(type)) << type << 200 << false;
    }
    // The pass filters have no minimum Q.
    QTest::addRow("LP q1000 199") << EqFilterType::LowPass << 199 << false;
    QTest::addRow("HP q1000 199") << EqFilterType::HighPass << 199 << false;
}

void TestFilterDesign::unityBelowMinimumQ()
{
    QFETCH(EqFilterType, type);
    QFETCH(int, q1000);
    QFETCH(bool, unity);

    BandDesign d = design(type, 1000.0, 1.0, 6.0);
    d.q1000 = q1000;
    const BiquadCoefficients c = designBand(d);
    const std::int32_t one = coefficientUnity(d.type);
    QCOMPARE(one, (type == EqFilterType::LowShelf || type == EqFilterType::HighShelf) ? kQ24Unity : kQ28Unity);

    const double atCorner = responseAt(d, 1000.0);
    if (unity) {
        QCOMPARE(c, unityCoefficients(d.type));
        for (double db : bandResponse(d))
            QCOMPARE(db, 0.0);
    } else {
        QVERIFY(c != unityCoefficients(d.type));
        // +6 dB at the centre of a peak, +3 dB at a shelf's corner, Q-dependent for the pass filters.
        QVERIFY2(std::fabs(atCorner) > 1.0, qPrintable(QString::number(atCorner)));
    }
}

void TestFilterDesign::zeroGainPeakIsFlat_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("q");

    for (double f : { 15.0, 100.0, 750.0, 751.0, 1000.0, 12000.0, 20000.0 })
        for (double q : { 0.2, 0.7, 5.0, 60.0 })
            QTest::addRow("%g Hz Q %g", f, q) << f << q;
}

// With A = 1 the numerator and denominator share b1 and b2 and differ only by the rounding of
// a0 to Q8.24 in b0: fewer than 16 steps of 2^-28. So the response is 0 dB except for that step
// over |D|, which only matters where |D| itself is of that order (a 15 Hz, Q 60 notch-free bell).
void TestFilterDesign::zeroGainPeakIsFlat()
{
    QFETCH(double, frequency);
    QFETCH(double, q);

    const BandDesign d = design(EqFilterType::Peak, frequency, q, 0.0);
    const BiquadCoefficients c = designBand(d);
    QCOMPARE(c.b1, -c.c1);
    QCOMPARE(c.b2, -c.c2);
    QVERIFY2(c.b0 - kQ28Unity >= 0 && c.b0 - kQ28Unity < 16, qPrintable(QString::number(c.b0 - kQ28Unity)));

    const std::vector<double>& grid = ::frequencyGrid();
    const std::vector<double> got = bandResponse(d);
    const IdealBiquad n = normalised(c, kQ28Unity);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double den = std::abs(poly(1.0, n.a1, n.a2, grid[i]));
        const double allowed = 20.0 * std::log10(1.0 + 16.0 / 268435456.0 / den) + 1e-9;
        if (!(std::fabs(got[i]) <= allowed))
            QFAIL(qPrintable(QString("at %1 Hz: %2 dB, allowed %3").arg(grid[i]).arg(got[i]).arg(allowed)));
    }
    // Away from the extreme corner the curve is flat to a thousandth of a decibel.
    if (frequency >= 100.0) {
        for (double db : got)
            QVERIFY2(std::fabs(db) < 0.01, qPrintable(QString::number(db)));
    }
}

void TestFilterDesign::quarterSampleRate_data()
{
    QTest::addColumn<EqFilterType>("type");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("expectedDb"); // at 12000 Hz

    QTest::newRow("peak +6 dB") << EqFilterType::Peak << 6.0 << 6.0;
    QTest::newRow("peak -12 dB") << EqFilterType::Peak << -12.0 << -12.0;
    QTest::newRow("low shelf +6 dB") << EqFilterType::LowShelf << 6.0 << 3.0;
    QTest::newRow("high shelf -6 dB") << EqFilterType::HighShelf << -6.0 << -3.0;
}

// At a quarter of the sample rate sin ω is exactly 1, one step beyond Q31: the sine is held at
// 2^31 − 1, the cosine is 0, and the band designs like any other.
void TestFilterDesign::quarterSampleRate()
{
    QFETCH(EqFilterType, type);
    QFETCH(double, gain);
    QFETCH(double, expectedDb);

    const BandDesign d = design(type, 12000.0, 0.7, gain);
    const BiquadCoefficients c = designBand(d);
    const IdealBiquad ideal = idealBiquad(type, 12000.0, 0.7, gain);
    const IdealBiquad got = normalised(c, coefficientUnity(d.type));
    const double step = 1.0 / coefficientUnity(d.type);
    QVERIFY2(std::fabs(got.b0 - ideal.b0) < 1e-5, qPrintable(QString::number(got.b0 - ideal.b0)));
    QVERIFY2(std::fabs(got.b1 - ideal.b1) < 1e-5, qPrintable(QString::number(got.b1 - ideal.b1)));
    QVERIFY2(std::fabs(got.b2 - ideal.b2) < 1e-5, qPrintable(QString::number(got.b2 - ideal.b2)));
    QVERIFY2(std::fabs(got.a1 - ideal.a1) < 1e-5, qPrintable(QString::number(got.a1 - ideal.a1)));
    QVERIFY2(std::fabs(got.a2 - ideal.a2) < 1e-5, qPrintable(QString::number(got.a2 - ideal.a2)));
    if (type == EqFilterType::Peak)
        QVERIFY(std::fabs(got.b1) <= step); // −2·cos 90°

    QVERIFY2(
        std::fabs(responseAt(d, 12000.0) - expectedDb) < 0.001, qPrintable(QString::number(responseAt(d, 12000.0))));
}

void TestFilterDesign::passFiltersResonateAtHighQ_data()
{
    QTest::addColumn<EqFilterType>("type");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("toleranceDb");

    // At its corner a pass biquad has |H| = Q. At 15 Hz the Q8.24 tangent (about 16000 steps)
    // squared down to 32 fraction bits loses a few 1e-4, which the Q 60 resonance magnifies to a
    // few hundredths of a decibel.
    for (EqFilterType type : { EqFilterType::LowPass, EqFilterType::HighPass }) {
        QTest::addRow("%s 15 Hz", typeName(type)) << type << 15.0 << 0.05;
        QTest::addRow("%s 1000 Hz", typeName(type)) << type << 1000.0 << 0.001;
        QTest::addRow("%s 12000 Hz", typeName(type)) << type << 12000.0 << 0.001;
        // D exceeds 32 bits here: about 899.4 · 2^24.
        QTest::addRow("%s 20000 Hz", typeName(type)) << type << 20000.0 << 0.001;
    }
}

void TestFilterDesign::passFiltersResonateAtHighQ()
{
    QFETCH(EqFilterType, type);
    QFETCH(double, frequency);
    QFETCH(double, toleranceDb);

    const BandDesign d = design(type, frequency, 60.0, 0.0);
    const double got = responseAt(d, frequency);
    QVERIFY2(std::fabs(got - 20.0 * std::log10(60.0)) < toleranceDb, qPrintable(QString::number(got)));
    for (double db : bandResponse(d))
        QVERIFY(std::isfinite(db));
}

void TestFilterDesign::outOfRangeInputsAreClamped_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("freq10");
    QTest::addColumn<int>("q1000");
    QTest::addColumn<int>("gain10");
    QTest::addColumn<int>("sampleRate");
    // What the same design gives with the inputs at their bounds; all zero means unity.
    QTest::addColumn<int>("sameAsFreq10");
    QTest::addColumn<int>("sameAsQ1000");
    QTest::addColumn<int>("sameAsGain10");

    const int maxInt = std::numeric_limits<int>::max();
    const int minInt = std::numeric_limits<int>::min();
    for (int type = 0; type <= 4; ++type) {
        const char* name = typeName(EqFilterType(type));
        QTest::addRow("%s huge frequency", name) << type << maxInt << 700 << 60 << 48000 << 200000 << 700 << 60;
        QTest::addRow("%s negative frequency", name) << type << minInt << 700 << 60 << 48000 << 0 << 700 << 60;
        QTest::addRow("%s huge Q", name) << type << 10000 << maxInt << 60 << 48000 << 10000 << 60000 << 60;
        QTest::addRow("%s huge gain", name) << type << 10000 << 700 << 32767 << 48000 << 10000 << 700 << 120;
        QTest::addRow("%s most negative gain", name) << type << 10000 << 700 << -32768 << 48000 << 10000 << 700 << -120;
        QTest::addRow("%s no sample rate", name) << type << 10000 << 700 << 60 << 0 << 0 << 0 << 0;
    }
    // No tangent and no Q leave a pass filter nothing to divide by.
    QTest::addRow("LP at 0 Hz with Q 0") << 1 << 0 << 0 << 0 << 48000 << 0 << 0 << 0;
    QTest::addRow("HP at 0 Hz with Q 0") << 2 << 0 << 0 << 0 << 48000 << 0 << 0 << 0;
    QTest::addRow("type 7") << 7 << 10000 << 700 << 60 << 48000 << 0 << 0 << 0;
}

void TestFilterDesign::outOfRangeInputsAreClamped()
{
    QFETCH(int, type);
    QFETCH(int, freq10);
    QFETCH(int, q1000);
    QFETCH(int, gain10);
    QFETCH(int, sampleRate);
    QFETCH(int, sameAsFreq10);
    QFETCH(int, sameAsQ1000);
    QFETCH(int, sameAsGain10);

    BandDesign d;
    d.type = std::uint8_t(type);
    d.freq10 = freq10;
    d.q1000 = q1000;
    d.gain10 = gain10;
    d.sampleRate = sampleRate;
    const BiquadCoefficients got = designBand(d);

    if (sameAsFreq10 == 0 && sameAsQ1000 == 0 && sameAsGain10 == 0) {
        QCOMPARE(got, unityCoefficients(d.type));
        return;
    }
    BandDesign bound = d;
    bound.freq10 = sameAsFreq10;
    bound.q1000 = sameAsQ1000;
    bound.gain10 = sameAsGain10;
    QCOMPARE(got, designBand(bound));
}

// Every type over the band ranges and their edges: under the sanitizer build this finds any
// overflow or bad shift in the integer steps; in every build the response must be finite at the
// band's own frequency and at both ends of the plot. (A pass filter with Q 0 or at 0 Hz passes
// nothing at all, −∞ dB, which the page's ranges never ask for.)
void TestFilterDesign::sweepOfTheWholeRange()
{
    std::vector<int> freq10s = { 150, 7499, 7500, 7501, 119999, 120000, 120001, 199999, 200000 };
    for (double f = 150; f < 200000; f *= 1.05)
        freq10s.push_back(int(f));
    int designs = 0;
    for (int type = 0; type <= 4; ++type) {
        for (int freq10 : freq10s) {
            for (int q1000 : { 199, 200, 201, 700, 1000, 10000, 59999, 60000 }) {
                for (int gain10 : { -120, -119, -1, 0, 1, 119, 120 }) {
                    BandDesign d;
                    d.type = std::uint8_t(type);
                    d.freq10 = freq10;
                    d.q1000 = q1000;
                    d.gain10 = gain10;
                    const std::vector<double> r = ::bandResponse(
                        designBand(d), coefficientUnity(d.type), std::vector<double> { 10.1, freq10 / 10.0, 20629.74 });
                    for (double db : r) {
                        if (!std::isfinite(db))
                            QFAIL(qPrintable(QString("type %1, %2 Hz, q1000 %3, gain10 %4: %5 dB")
                                                 .arg(type)
                                                 .arg(freq10 / 10.0)
                                                 .arg(q1000)
                                                 .arg(gain10)
                                                 .arg(db)));
                    }
                    ++designs;
                }
            }
        }
    }
    QVERIFY(designs > 20000);
}

void TestFilterDesign::makeBandDesignTruncates_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("q");
    QTest::addColumn<int>("freq10");
    QTest::addColumn<int>("gain10");
    QTest::addColumn<int>("q1000");

    QTest::newRow("1 kHz +6 dB Q 0.7") << 1000.0 << 6.0 << 0.7 << 10000 << 60 << 700;
    QTest::newRow("fractions truncate toward zero") << 15.99 << -3.59 << 0.2999 << 159 << -35 << 299;
    QTest::newRow("range ends") << 20000.0 << -12.0 << 60.0 << 200000 << -120 << 60000;
}

void TestFilterDesign::makeBandDesignTruncates()
{
    QFETCH(double, frequency);
    QFETCH(double, gain);
    QFETCH(double, q);
    QFETCH(int, freq10);
    QFETCH(int, gain10);
    QFETCH(int, q1000);

    const BandDesign d = makeBandDesign(frequency, gain, q, EqFilterType::HighShelf);
    QCOMPARE(d.freq10, freq10);
    QCOMPARE(d.gain10, gain10);
    QCOMPARE(d.q1000, q1000);
    QCOMPARE(d.sampleRate, 48000);
    QCOMPARE(int(d.type), 4);
}

void TestFilterDesign::frequencyGrid()
{
    const std::vector<double>& grid = ::frequencyGrid();
    QCOMPARE(grid.size(), std::size_t(767));
    QCOMPARE(grid.size(), kFrequencyGridSize);
    QCOMPARE(grid[0], 10.1);
    QCOMPARE(grid[1], 10.201);
    QVERIFY(grid[765] < 20600.0);
    QVERIFY(grid[766] >= 20600.0);
    QVERIFY(std::fabs(grid[766] - 20629.74) < 0.005);
    for (std::size_t i = 1; i < grid.size(); ++i)
        QVERIFY(std::fabs(grid[i] / grid[i - 1] - 1.01) < 1e-12);
    QCOMPARE(&::frequencyGrid(), &grid); // built once
}

// The grid's cosines and sines come from a table; evaluating on a different grid computes them
// per point. Both must give the same bits.
void TestFilterDesign::gridTableMatchesPerPointTrigonometry()
{
    std::vector<double> longer = ::frequencyGrid();
    longer.push_back(21000.0);
    for (const BandDesign& d : { design(EqFilterType::Peak, 1000.0, 0.7, 6.0),
             design(EqFilterType::HighPass, 37.0, 60.0, 0.0), design(EqFilterType::LowShelf, 15.0, 0.2, -12.0) }) {
        const BiquadCoefficients c = designBand(d);
        const std::vector<double> fromTable = bandResponse(c, coefficientUnity(d.type), ::frequencyGrid());
        const std::vector<double> perPoint = bandResponse(c, coefficientUnity(d.type), longer);
        QCOMPARE(fromTable.size(), kFrequencyGridSize);
        QCOMPARE(perPoint.size(), kFrequencyGridSize + 1);
        QVERIFY(std::equal(fromTable.begin(), fromTable.end(), perPoint.begin()));
    }
}

void TestFilterDesign::summedCurveAddsTheFirstBands()
{
    std::vector<std::vector<double>> bands;
    bands.push_back(bandResponse(design(EqFilterType::Peak, 1000.0, 0.7, 6.0)));
    bands.push_back(bandResponse(design(EqFilterType::LowShelf, 100.0, 0.7, -3.0)));
    bands.push_back({}); // not evaluated yet: adds nothing
    bands.push_back(bandResponse(design(EqFilterType::HighPass, 30.0, 0.7, 0.0)));
    bands.push_back(bandResponse(design(EqFilterType::Peak, 1000.0, 0.7, 6.0)));
    bands.push_back(bandResponse(design(EqFilterType::Peak, 5000.0, 5.0, 12.0))); // an unused slot

    const std::vector<double> total = summedCurve(bands, 5);
    QCOMPARE(total.size(), kFrequencyGridSize);
    for (std::size_t i = 0; i < total.size(); ++i)
        QCOMPARE(total[i], bands[0][i] + bands[1][i] + bands[3][i] + bands[4][i]);

    // Two +6 dB bells at the same place make +12 dB there.
    const std::vector<double> twoBells = summedCurve({ bands[0], bands[4] }, 5);
    const auto at1k = std::lower_bound(::frequencyGrid().begin(), ::frequencyGrid().end(), 1000.0);
    const std::size_t i = std::size_t(at1k - ::frequencyGrid().begin());
    QVERIFY(std::fabs(twoBells[i] - 2 * bands[0][i]) < 1e-12);
    QVERIFY(summedCurve(bands, 0).empty());
}

QTEST_GUILESS_MAIN(TestFilterDesign)
#include "tst_filterdesign.moc"

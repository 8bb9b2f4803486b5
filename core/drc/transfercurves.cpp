// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/drc/transfercurves.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The device's value of pi in its sine-shaped knees.
constexpr double kPi = 3.14159;
// Soft-knee constants, single precision as on the device: 2/pi and pi/2.
constexpr float kLimiterKnee = 0.6366f;
constexpr float kCompressorKnee = 0.6366f;
constexpr float kExpanderKnee = 1.5708f;

// sin(pi/2 * v), with pi as above and the device's order of operations.
double halfPiSine(double v)
{
    return std::sin(v * kPi * 0.5);
}

// 10^(dB/20), rounded to single precision.
float linearSingle(float db)
{
    return static_cast<float>(std::pow(10.0, static_cast<double>(db) / 20.0));
}

double linear(double db)
{
    return std::pow(10.0, db / 20.0);
}

double decibel(double o)
{
    return 20.0 * std::log10(o);
}

float clampSingle(float v, float lo, float hi)
{
    return v > hi ? hi : (v < lo ? lo : v);
}

// 1/d for a slope that may be zero; pow(k, +inf) then gives the limit the device sees.
double reciprocal(float d)
{
    return d == 0.0f ? std::numeric_limits<double>::infinity() : 1.0 / static_cast<double>(d);
}

QVector<double> ramp(double first, double step, int count)
{
    QVector<double> v(count);
    for (int i = 0; i < count; ++i)
        v[i] = first + step * i;
    return v;
}

enum class KneeSide { Above, Below };

// The compressor acts above its knee h with gain (h/g)^d, the expander below it with
// (g/h)^d; a soft knee moves h by kneeFactor^(1/d) and shapes the gain with the half-sine.
// Slope 0 (compressor ratio 1, expander fraction 1 or more) is no compression or expansion:
// the identity, also with a soft knee, whose knee would lie at 0 or at infinity.
void slopeCurve(const QVector<double>& x, QVector<double>& y, float thresholdDb, float slope, float kneeFactor,
    bool soft, KneeSide side)
{
    y.resize(x.size());
    if (slope == 0.0f) {
        for (int i = 0; i < x.size(); ++i)
            y[i] = decibel(linear(x[i]));
        return;
    }
    const float t = clampSingle(thresholdDb, -80.0f, -0.5f);
    const float plain = linearSingle(t);
    float knee = plain;
    if (soft)
        knee = knee * static_cast<float>(std::pow(static_cast<double>(kneeFactor), reciprocal(slope)));
    // A slope close to 0 makes kneeFactor^(1/d) leave single precision's range (0 or
    // infinity). (kneeFactor^(1/d) * p / g)^d is kneeFactor * (p / g)^d, which stays finite.
    const bool kneeOutOfRange = soft && (knee == 0.0f || std::isinf(knee));
    const double h = kneeOutOfRange ? (side == KneeSide::Above ? 0.0 : std::numeric_limits<double>::infinity()) : knee;
    const double d = slope;
    for (int i = 0; i < x.size(); ++i) {
        const double g = linear(x[i]);
        double o = g;
        if (side == KneeSide::Above ? g > h : g < h) {
            double l = kneeOutOfRange
                ? kneeFactor * std::exp(d * std::log(side == KneeSide::Above ? plain / g : g / plain))
                : std::exp(d * std::log(side == KneeSide::Above ? h / g : g / h));
            if (soft)
                l = halfPiSine(l);
            o = g * l;
        }
        y[i] = decibel(o);
    }
}
} // namespace

QVector<double> limiterGrid()
{
    return ramp(-45.0, 1.0, 50);
}

QVector<double> levelGrid()
{
    return ramp(-85.0, 1.0, 90);
}

QVector<double> noiseGateGrid()
{
    return ramp(-105.0, 0.5, 180);
}

void limiterCurve(const QVector<double>& x, QVector<double>& y, float thresholdDb, bool soft)
{
    const float t = clampSingle(thresholdDb, -40.0f, -0.5f);
    float level = linearSingle(t);
    if (soft)
        level = level * kLimiterKnee;
    const double l = level;
    y.resize(x.size());
    for (int i = 0; i < x.size(); ++i) {
        const double g = linear(x[i]);
        double o = g;
        if (g > l)
            o = soft ? g * halfPiSine(l / g) : l;
        y[i] = decibel(o);
    }
}

void compressorCurve(const QVector<double>& x, QVector<double>& y, float thresholdDb, float ratio, bool soft)
{
    float slope;
    if (ratio > 100.0f)
        slope = 0.99f;
    else if (ratio < 1.0f)
        slope = 0.0f;
    else // worked out in double, rounded once to single
        slope = static_cast<float>((static_cast<double>(ratio) - 1.0) / static_cast<double>(ratio));
    slopeCurve(x, y, thresholdDb, slope, kCompressorKnee, soft, KneeSide::Above);
}

void expanderCurve(const QVector<double>& x, QVector<double>& y, float thresholdDb, float fraction, bool soft)
{
    float slope;
    if (fraction > 1.0f)
        slope = 0.0f;
    else if (fraction < 0.01f)
        slope = 99.0f;
    else // worked out in double, rounded once: in single, c = 0.02 would give 49.0000038, not 49
        slope = static_cast<float>((1.0 - static_cast<double>(fraction)) / static_cast<double>(fraction));
    slopeCurve(x, y, thresholdDb, slope, kExpanderKnee, soft, KneeSide::Below);
}

void agcCurve(const QVector<double>& x, QVector<double>& y, float targetDb, float ratio, float maxGainDb)
{
    const float r = clampSingle(ratio, 1.0f, 100.0f);
    const float t = clampSingle(targetDb, -80.0f, -0.5f);
    const float gMax = clampSingle(maxGainDb, 1.0f, 48.0f);
    const double target = linearSingle(t);
    const double gainCeiling = linearSingle(gMax);
    const double k = (static_cast<double>(r) - 1.0) / static_cast<double>(r);
    y.resize(x.size());
    for (int i = 0; i < x.size(); ++i) {
        const double g = linear(x[i]);
        // The gain that moves the input toward the target by the ratio; above the ceiling
        // the device gives no gain at all.
        const double u = std::exp(k * std::log(target / g));
        const double o = u > gainCeiling ? g : u * g;
        y[i] = decibel(o);
    }
}

void noiseGateCurves(
    const QVector<double>& x, QVector<double>& y1, QVector<double>& y2, float thLowDb, float thHighDb, float gateVolDb)
{
    const float lower = clampSingle(std::min(thLowDb, thHighDb), -100.0f, -20.0f);
    const float upper = clampSingle(thHighDb, -100.0f, -20.0f);
    const double l1 = linearSingle(lower);
    const double l2 = linearSingle(upper);
    double gate;
    if (gateVolDb > 0.0f)
        gate = 1.0;
    else if (gateVolDb <= -60.0f)
        gate = 0.0;
    else
        gate = linearSingle(gateVolDb);
    y1.resize(x.size());
    y2.resize(x.size());
    for (int i = 0; i < x.size(); ++i) {
        const double g = linear(x[i]);
        y1[i] = decibel(g < l1 ? g * gate : g);
        y2[i] = decibel(g < l2 ? g * gate : g);
    }
}

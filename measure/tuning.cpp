// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/tuning.h"

#include "core/eq/filterdesign.h"
#include "measure/codecpath.h"
#include "presets/fileaccess.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
QString tr(const char* text)
{
    return QCoreApplication::translate("Tuning", text);
}

// Copies frequency and dB only, dropping phase, so a measurement can be sampled with
// TargetCurve::at like a target.
TargetCurve asCurve(const FrequencyResponse& r)
{
    TargetCurve c;
    c.frequencyHz = r.frequencyHz;
    c.db = r.db;
    return c;
}
} // namespace

TargetCurve tiltTarget(double dbPerOctave)
{
    TargetCurve t;
    // Three points on a log2 line through 1 kHz. For -1 dB/octave: 10 Hz gives about +6.64 dB
    // (log2 0.01 ≈ -6.64), 1 kHz gives 0 and 24 kHz about -4.58 dB.
    for (double f : { 10.0, 1000.0, 24000.0 }) {
        t.frequencyHz.push_back(f);
        t.db.push_back(dbPerOctave * std::log2(f / 1000.0));
    }
    return t;
}

bool targetFromArgument(const QString& settings, TargetCurve* target, QString* error)
{
    // An exact, case-sensitive match.
    if (settings == QLatin1String("flat")) {
        *target = tiltTarget(0.0);
        return true;
    }
    if (settings.startsWith(QLatin1String("tilt:"))) {
        bool ok = false;
        // mid(5) skips "tilt:", so "tilt:-1" reads -1. A non-number, an infinity or a slope beyond
        // ±12 is refused.
        const double slope = settings.mid(5).toDouble(&ok);
        if (!ok || !std::isfinite(slope) || std::abs(slope) > 12.0) {
            *error = tr("tilt needs a slope in dB per octave between -12 and 12, as in tilt:-1");
            return false;
        }
        *target = tiltTarget(slope);
        return true;
    }
    // Anything else is taken as a file name, read up to FileAccess::kMaxTextBytes.
    QString text;
    QString why;
    if (!FileAccess::readTextFile(settings, FileAccess::kMaxTextBytes, &text, &why)) {
        *error = tr("%1: cannot open: %2").arg(settings, why);
        return false;
    }
    if (!parseTargetCurve(text, target, &why)) {
        *error = QStringLiteral("%1: %2").arg(settings, why);
        return false;
    }
    return true;
}

TuneFit fitToTarget(const FrequencyResponse& tunedPath, const RegisterWords& words, EqSet set,
    const TargetCurve& target, const FitOptions& options)
{
    TuneFit t;
    t.bare = withoutSet(tunedPath, words, set, false);
    t.fitTarget.frequencyHz = t.bare.frequencyHz;
    for (size_t i = 0; i < t.bare.frequencyHz.size(); ++i)
        t.fitTarget.db.push_back(target.at(t.bare.frequencyHz[i]) - t.bare.db[i]);
    t.fit = fitBands(t.fitTarget, options);
    // The prediction applies the very words that would be written to bare, so it reflects the
    // bands as stored and not just the fit's own curve.
    t.words = withAllEnable(writeSet(words, set, t.fit.bands), set, true);
    t.predictedDb = withSet(t.bare, t.words, set).db;
    return t;
}

FitScore residual(const FrequencyResponse& measured, const TargetCurve& target)
{
    // Measurement and target are both resampled onto frequencyGrid before scoring, so their own
    // frequency lists need not match.
    const std::vector<double>& f = frequencyGrid();
    return scoreResponse(f, asCurve(measured).at(f), target.at(f), 20.0, 20000.0);
}

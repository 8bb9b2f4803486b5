// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the five bands of a set to published headphone corrections. For every
// "<name>.target.csv" (columns frequency, equalization) with its "<name>.ParametricEQ.txt" in
// the sample folder:
//   - anchor: the text file's first five filters brought to the device (rounded and clamped as
//     an import does), evaluated with the device arithmetic;
//   - fit: fitBands with its default options (largest boost +6 dB);
//   - fit 99: the same with the boost limit lifted;
//   - patient: the same code with ten times the evaluations, more starts and eight seeds, the
//     best RMS any of them reaches over each range, with the limit lifted (the gap of "fit 99" to it is how far the fit
//     stays from the best solution this code finds), and its worst seed's RMS (how far the same
//     search lands from itself with another seed);
//   - previous: the earlier time-bounded fit, for the time ratio. It runs for 1.5 s of wall clock
//     and polishes for up to 0.3 s more, whatever the machine's load; on a loaded machine it gets
//     less processor time in that window. Its cost is therefore its wall-clock time, and the
//     ratio is the present fit's processor time (what it takes on an idle machine) to that.
// Times are processor times except the previous fit's wall-clock time.
// All are scored against the equalization column after their best constant offset, over
// 20 Hz - 10 kHz and 20 Hz - 20 kHz.
//
//   bench_eq_fit [folder] [--quick] [--variants]
//     folder default: $KORVI_AUTOEQ_SAMPLES, else /work/shared/samples/autoeq; --quick skips
//     the patient search and the previous fit; --variants also measures the gap of fit 99 to the
//     patient search on altered copies of each target (levels negated, frequencies × 0.7 and
//     × 1.4, levels × 1.5), which nothing was chosen on: a method that only suits the samples
//     shows there.
//
// Goals: fit <= 0.8 x anchor over 20 Hz - 10 kHz (median), fit <= anchor over 20 Hz - 20 kHz,
// largest boost <= +6 dB, median time <= 0.5 s and <= 0.33 x the previous fit's; fit 99 within
// 2 % of the patient search. The exit code is 0 whatever the figures.

#include "bench/eq_fit/previousfit.h"
#include "presets/eqfit.h"
#include "presets/eqtext.h"
#include "presets/targetcurve.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>

namespace
{
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct Scored {
    double rms10 = 0.0, rms20 = 0.0, boost = 0.0, seconds = 0.0;
};

Scored scoreBands(const TargetCurve& target, const DeviceBands& bands, double seconds)
{
    const std::vector<double>& f = target.frequencyHz;
    const std::vector<double> db = fixedPointResponse(bands, f);
    const std::vector<double> plot = fixedPointResponse(bands, frequencyGrid());
    Scored s;
    s.rms10 = scoreResponse(f, db, target.db, 20.0, 10000.0).rmsDb;
    s.rms20 = scoreResponse(f, db, target.db, 20.0, 20000.0).rmsDb;
    s.boost = *std::max_element(plot.begin(), plot.end());
    s.seconds = seconds;
    return s;
}

Scored timed(const TargetCurve& target, const std::function<FitResult()>& fit, FitResult* out = nullptr,
    double* wallSeconds = nullptr)
{
    const auto wallStart = std::chrono::steady_clock::now();
    // Processor time of this process (the fits run on one thread): on a machine shared with
    // other work it is what the fit costs; wall-clock time would count the others' share.
    const std::clock_t start = std::clock();
    const FitResult r = fit();
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    if (wallSeconds)
        *wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (out)
        *out = r;
    return scoreBands(target, r.bands, seconds);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

// Ten times the evaluations and more first bands, with eight seeds, the limit lifted: the best
// RMS any of them reaches over each range; *worstSeed gets the worst (over 20 Hz - 10 kHz, the
// same search's own spread from seed to seed). Even at ten times the budget the seeds end in
// different sets, up to half again apart; with three seeds the best of one public sample was 13 %
// above what the fourth to eighth find, a reference that flattered the fit.
Scored patientSearch(const TargetCurve& target, double* worstSeed = nullptr)
{
    Scored patient;
    patient.rms10 = patient.rms20 = std::numeric_limits<double>::max();
    if (worstSeed)
        *worstSeed = 0.0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        FitOptions o;
        o.maxBoostDb = 99.0;
        o.seed = seed;
        o.maxEvaluations = 10 * FitOptions::kDefaultEvaluations;
        o.firstBands = 12;
        const Scored s = timed(target, [&] { return fitBands(target, o); });
        patient.seconds += s.seconds;
        patient.rms10 = std::min(patient.rms10, s.rms10);
        if (worstSeed)
            *worstSeed = std::max(*worstSeed, s.rms10);
        patient.rms20 = std::min(patient.rms20, s.rms20);
        patient.boost = std::max(patient.boost, s.boost);
    }
    return patient;
}

void printWorst(const char* what, const std::vector<double>& v)
{
    std::printf("  %-30s %.3f (%.3f)\n", what, median(v), *std::max_element(v.begin(), v.end()));
}

void printRow(const char* what, const Scored& s)
{
    std::printf("  %-9s %8.3f %8.3f %+7.1f %8.2f\n", what, s.rms10, s.rms20, s.boost, s.seconds);
}
} // namespace

int main(int argc, char* argv[])
{
    QString folder = qEnvironmentVariable("KORVI_AUTOEQ_SAMPLES");
    bool quick = false, variants = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (qstrcmp(argv[i], "--variants") == 0)
            variants = true;
        else
            folder = QString::fromLocal8Bit(argv[i]);
    }
    if (folder.isEmpty())
        folder = QStringLiteral("/work/shared/samples/autoeq");
    const QStringList targets = QDir(folder).entryList({ QStringLiteral("*.target.csv") }, QDir::Files, QDir::Name);
    if (targets.isEmpty()) {
        std::fprintf(stderr, "bench_eq_fit: no *.target.csv in %s\n", qPrintable(folder));
        return 1;
    }
    std::vector<double> ratio10, ratio20, gap10, gap20, times, timeRatios, boosts, variantGap10, variantGap20,
        seedSpread;
    for (const QString& file : targets) {
        const QString name = file.left(file.size() - int(qstrlen(".target.csv")));
        TargetCurve target;
        EqText text;
        QString error;
        if (!parseTargetCurve(readText(QDir(folder).filePath(file)), &target, &error)
            || !parseEqText(
                readText(QDir(folder).filePath(name + QStringLiteral(".ParametricEQ.txt"))), &text, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
            continue;
        }
        DeviceBands anchorBands;
        QVector<EqChange> changes;
        for (int j = 0; j < 5 && j < text.filters.size(); ++j)
            anchorBands[size_t(j)] = deviceBandFromText(text.filters.at(j), j, &changes);

        std::printf("%s\n  %-9s %8s %8s %7s %8s\n", qPrintable(name), "", "RMS 10k", "RMS 20k", "boost", "cpu s");
        const Scored anchor = scoreBands(target, anchorBands, 0.0);
        printRow("anchor", anchor);
        FitResult fitResult;
        const Scored fit = timed(
            target, [&] { return fitBands(target); }, &fitResult);
        printRow("fit", fit);
        FitOptions lifted;
        lifted.maxBoostDb = 99.0;
        const Scored fit99 = timed(target, [&] { return fitBands(target, lifted); });
        printRow("fit 99", fit99);
        ratio10.push_back(fit.rms10 / anchor.rms10);
        ratio20.push_back(fit.rms20 / anchor.rms20);
        times.push_back(fit.seconds);
        boosts.push_back(fit.boost);
        if (!quick) {
            double worstSeed = 0.0;
            const Scored patient = patientSearch(target, &worstSeed);
            printRow("patient", patient);
            std::printf("  %-9s %8.3f  (the patient's worst seed)\n", "", worstSeed);
            seedSpread.push_back(worstSeed / patient.rms10);
            gap10.push_back(fit99.rms10 / patient.rms10);
            gap20.push_back(fit99.rms20 / patient.rms20);
            FitOptions old;
            old.timeBudgetSeconds = 1.5;
            double previousWall = 0.0;
            const Scored previous = timed(
                target, [&] { return previousFitBands(target, old); }, nullptr, &previousWall);
            printRow("previous", previous);
            std::printf("  %-9s %33.2f (wall clock)\n", "", previousWall);
            timeRatios.push_back(fit.seconds / previousWall);
        }
        if (variants) {
            struct Variant {
                const char* name;
                double frequencyFactor, levelFactor;
            };
            for (const Variant& v : { Variant { "negated", 1.0, -1.0 }, Variant { "f x 0.7", 0.7, 1.0 },
                     Variant { "f x 1.4", 1.4, 1.0 }, Variant { "dB x 1.5", 1.0, 1.5 } }) {
                TargetCurve altered = target;
                for (double& f : altered.frequencyHz)
                    f *= v.frequencyFactor;
                for (double& db : altered.db)
                    db *= v.levelFactor;
                const Scored alteredFit = timed(altered, [&] { return fitBands(altered, lifted); });
                const Scored alteredPatient = patientSearch(altered);
                std::printf("  %-9s fit 99 %.3f / %.3f, patient %.3f / %.3f\n", v.name, alteredFit.rms10,
                    alteredFit.rms20, alteredPatient.rms10, alteredPatient.rms20);
                variantGap10.push_back(alteredFit.rms10 / alteredPatient.rms10);
                variantGap20.push_back(alteredFit.rms20 / alteredPatient.rms20);
            }
        }
        for (size_t j = 0; j < fitResult.bands.size(); ++j) {
            const DeviceBand& b = fitResult.bands[j];
            std::printf("    band %zu: %-9s %5d Hz %+5.1f dB Q %4.1f\n", j + 1, qPrintable(filterTypeName(b.type)),
                b.frequencyHz, b.gainDb(), b.q());
        }
    }
    std::printf("\nmedian over %zu samples (worst in brackets):\n", times.size());
    std::printf("  fit / anchor RMS 20 Hz-10 kHz  %.3f (%.3f)\n", median(ratio10),
        *std::max_element(ratio10.begin(), ratio10.end()));
    std::printf("  fit / anchor RMS 20 Hz-20 kHz  %.3f (%.3f)\n", median(ratio20),
        *std::max_element(ratio20.begin(), ratio20.end()));
    std::printf("  largest boost                  %+.1f dB (%+.1f)\n", median(boosts),
        *std::max_element(boosts.begin(), boosts.end()));
    std::printf("  fit processor time             %.2f s (%.2f)\n", median(times),
        *std::max_element(times.begin(), times.end()));
    if (!quick) {
        std::printf("  fit 99 / patient RMS 20-10k    %.3f (%.3f)\n", median(gap10),
            *std::max_element(gap10.begin(), gap10.end()));
        std::printf("  fit 99 / patient RMS 20-20k    %.3f (%.3f)\n", median(gap20),
            *std::max_element(gap20.begin(), gap20.end()));
        printWorst("patient worst / best seed 10k", seedSpread);
        std::printf("  fit cpu / previous fit wall    %.3f (%.3f)\n", median(timeRatios),
            *std::max_element(timeRatios.begin(), timeRatios.end()));
    }
    if (variants) {
        printWorst("altered: fit 99 / patient 10k", variantGap10);
        printWorst("altered: fit 99 / patient 20k", variantGap20);
    }
    return 0;
}

// Fitting the five bands of a set to published headphone corrections. For every
// "<name>.target.csv" (columns frequency, equalization) with its "<name>.ParametricEQ.txt" in
// the sample folder, the reference is the text file's first five filters brought to the device
// (rounded and clamped as an import does) and evaluated with the device arithmetic; our fit of
// the same target is evaluated the same way. Both are scored against the equalization column
// after their best constant offset, over 20 Hz - 10 kHz and over 20 Hz - 20 kHz.
//
//   bench_eq_fit [folder]     (default: $KORVI_AUTOEQ_SAMPLES, else /work/shared/samples/autoeq)
//
// Goals: RMS(fit) <= 0.8 x RMS(reference) over 20 Hz - 10 kHz, RMS(fit) <= RMS(reference) over
// 20 Hz - 20 kHz, at most 2 s per fit. The exit code is 0 whatever the figures.

#include "presets/eqfit.h"
#include "presets/eqtext.h"
#include "presets/targetcurve.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

int main(int argc, char* argv[])
{
    QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("KORVI_AUTOEQ_SAMPLES");
    if (folder.isEmpty())
        folder = QStringLiteral("/work/shared/samples/autoeq");
    const QStringList targets = QDir(folder).entryList({ QStringLiteral("*.target.csv") }, QDir::Files, QDir::Name);
    if (targets.isEmpty()) {
        std::fprintf(stderr, "bench_eq_fit: no *.target.csv in %s\n", qPrintable(folder));
        return 1;
    }
    std::printf("%-22s %28s %28s %8s\n", "", "RMS dB 20 Hz-10 kHz", "RMS / max dB 20 Hz-20 kHz", "");
    std::printf(
        "%-22s %9s %9s %8s %14s %14s %8s\n", "headphone", "reference", "fit", "ratio", "reference", "fit", "time s");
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
        DeviceBands reference;
        QVector<EqChange> changes;
        for (int j = 0; j < 5 && j < text.filters.size(); ++j)
            reference[size_t(j)] = deviceBandFromText(text.filters.at(j), j, &changes);

        const auto start = std::chrono::steady_clock::now();
        const FitResult fit = fitBands(target);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        const std::vector<double>& f = target.frequencyHz;
        const std::vector<double> refDb = fixedPointResponse(reference, f);
        const std::vector<double> fitDb = fixedPointResponse(fit.bands, f);
        const FitScore ref10 = scoreResponse(f, refDb, target.db, 20.0, 10000.0);
        const FitScore fit10 = scoreResponse(f, fitDb, target.db, 20.0, 10000.0);
        const FitScore ref20 = scoreResponse(f, refDb, target.db, 20.0, 20000.0);
        const FitScore fit20 = scoreResponse(f, fitDb, target.db, 20.0, 20000.0);
        std::printf("%-22s %9.3f %9.3f %8.3f %6.3f / %5.2f %6.3f / %5.2f %8.2f\n", qPrintable(name), ref10.rmsDb,
            fit10.rmsDb, fit10.rmsDb / ref10.rmsDb, ref20.rmsDb, ref20.maxDb, fit20.rmsDb, fit20.maxDb, seconds);
        for (size_t j = 0; j < fit.bands.size(); ++j) {
            const DeviceBand& b = fit.bands[j];
            std::printf("    band %zu: %-9s %5d Hz %+5.1f dB Q %4.1f\n", j + 1, qPrintable(filterTypeName(b.type)),
                b.frequencyHz, b.gainDb(), b.q());
        }
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement's math on signals with known answers: the sweep's deconvolution, the
// latency, known filters measured back, the minimum-phase transducer filter, smoothing, the
// level checks and the response files.
#include "core/eq/idealresponse.h"
#include "measure/codecpath.h"
#include "measure/impulseanalysis.h"
#include "measure/measurement.h"
#include "measure/minimumphase.h"
#include "measure/responsefile.h"
#include "measure/sweep.h"

#include <QtTest>
#include <cmath>

// The slots are declared here and defined below, after the helpers.
class TestMeasureMath : public QObject
{
    Q_OBJECT

private slots:
    void deconvolvesDelayAndGain_data();
    void deconvolvesDelayAndGain();
    void measuresAKnownFilter_data();
    void measuresAKnownFilter();
    void minimumPhaseFollowsTheCurve();
    void smoothingAveragesPower();
    void levelCheck_data();
    void levelCheck();
    void responseFileRoundTrip_data();
    void responseFileRoundTrip();
    void responseFileErrors_data();
    void responseFileErrors();
};

namespace
{
// A sweep of 32768 samples followed by a tail of 16384; every other setting keeps its default.
SweepSettings shortSweep()
{
    SweepSettings s;
    s.sweepSamples = 1 << 15;
    s.tailSamples = 1 << 14;
    return s;
}

// Shifts x right by a non-negative number of samples and scales it; the first "delay" samples are
// zero and the length stays the same, so the end of x is dropped. With delay 123 and gain 0.5,
// y[123] = 0.5 × x[0].
std::vector<double> delayed(const std::vector<double>& x, int delay, double gain)
{
    std::vector<double> y(x.size(), 0.0);
    for (size_t i = size_t(delay); i < x.size(); ++i)
        y[i] = gain * x[i - size_t(delay)];
    return y;
}

// Largest |a − b| over 20 Hz – 20 kHz.
double maxError(const std::vector<double>& f, const std::vector<double>& a, const std::vector<double>& b)
{
    double worst = 0.0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] >= 20.0 && f[i] <= 20000.0)
            worst = std::max(worst, std::abs(a[i] - b[i]));
    }
    return worst;
}
} // namespace

// Registers IdealBiquad as a metatype so it can be used as a QTest data column.
Q_DECLARE_METATYPE(IdealBiquad)

void TestMeasureMath::deconvolvesDelayAndGain_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<double>("gain");
    QTest::newRow("no delay, unity") << 0 << 1.0;
    QTest::newRow("123 samples, -6 dB") << 123 << 0.5;
    // Only |gain| shows in dB, so the sign inversion shows only in the impulse response.
    QTest::newRow("4000 samples, inverted") << 4000 << -0.25;
}

void TestMeasureMath::deconvolvesDelayAndGain()
{
    QFETCH(int, delay);
    QFETCH(double, gain);
    const ExpSweep sweep(shortSweep());
    // The deconvolver is sized to the sweep's own length.
    const SweepDeconvolver deconvolver(sweep, sweep.signal().size());
    const std::vector<double> ir = deconvolver.impulseResponse(delayed(sweep.signal(), delay, gain));
    // A pure delay puts the impulse response's peak exactly at the delay's sample.
    QCOMPARE(findPeak(ir), delay);
    // A pure delay: flat to 0.001 dB over the band, at the level of the gain.
    const FrequencyResponse r = responseOf(ir, 48000, delay, ResponseWindow(), responseGrid());
    // The level 20·log10|gain| is 0 dB, −6.02 dB and −12.04 dB for the three rows.
    const std::vector<double> expected(r.db.size(), 20.0 * std::log10(std::abs(gain)));
    QVERIFY2(maxError(r.frequencyHz, r.db, expected) < 0.001,
        qPrintable(QString::number(maxError(r.frequencyHz, r.db, expected))));
}

void TestMeasureMath::measuresAKnownFilter_data()
{
    QTest::addColumn<IdealBiquad>("filter");
    // All filters are designed at 48 kHz, the rate the response is analysed at.
    QTest::newRow("peak 1 kHz +6 dB Q 0.7") << idealBiquad(EqFilterType::Peak, 1000, 6, 0.7, 48000);
    QTest::newRow("peak 40 Hz -10 dB Q 2") << idealBiquad(EqFilterType::Peak, 40, -10, 2, 48000);
    QTest::newRow("high shelf 8 kHz +9 dB") << idealBiquad(EqFilterType::HighShelf, 8000, 9, 0.7, 48000);
    QTest::newRow("high-pass 30 Hz Q 0.7") << idealBiquad(EqFilterType::HighPass, 30, 0, 0.7, 48000);
}

void TestMeasureMath::measuresAKnownFilter()
{
    QFETCH(IdealBiquad, filter);
    const ExpSweep sweep(shortSweep());
    const SweepDeconvolver deconvolver(sweep, sweep.signal().size());
    // The sweep is delayed 300 samples before the filter runs over it in place.
    std::vector<double> y = delayed(sweep.signal(), 300, 1.0);
    runCascade({ filter }, &y);
    const std::vector<double> ir = deconvolver.impulseResponse(y);
    const int peak = findPeak(ir);
    // The filter's own response can move the peak a little past the 300-sample delay, so up to 99
    // samples later is accepted.
    QVERIFY(peak >= 300 && peak < 400);
    const FrequencyResponse r = responseOf(ir, 48000, peak, ResponseWindow(), responseGrid());
    // The exact magnitude of the filter, evaluated at the frequencies the measurement returned.
    const std::vector<double> truth = magnitudeDb({ filter }, r.frequencyHz);
    const double error = maxError(r.frequencyHz, r.db, truth);
    QVERIFY2(error < 0.01, qPrintable(QString::number(error)));
}

void TestMeasureMath::minimumPhaseFollowsTheCurve()
{
    TargetCurve curve;
    curve.frequencyHz = { 20, 100, 1000, 3000, 8000, 20000 };
    curve.db = { -10, 0, 0, 6, -3, -12 };
    const std::vector<double> h = minimumPhaseFir(curve, 48000);
    const std::vector<double> f = responseGrid();
    // The filter's complex response at the grid frequencies, turned into dB below.
    const std::vector<std::complex<double>> r = firResponse(h, 48000, f);
    std::vector<double> db;
    for (const auto& x : r)
        db.push_back(20.0 * std::log10(std::abs(x)));
    // curve.at(f) gives the target's level at each grid frequency.
    const double error = maxError(f, db, curve.at(f));
    QVERIFY2(error < 0.05, qPrintable(QString::number(error)));
    // Minimum phase: the energy comes first (99.9 % in the first eighth of the taps).
    double early = 0.0;
    double total = 0.0;
    // Taps below h.size()/8 (integer division) count as early; the test requires more than 99.9 %
    // of the energy there.
    for (size_t i = 0; i < h.size(); ++i) {
        total += h[i] * h[i];
        if (i < h.size() / 8)
            early += h[i] * h[i];
    }
    QVERIFY(early / total > 0.999);
}

void TestMeasureMath::smoothingAveragesPower()
{
    std::vector<double> f;
    std::vector<double> db;
    // 48 points per octave from 100 Hz up to just below 10 kHz.
    for (double x = 100; x < 10000; x *= std::pow(2.0, 1.0 / 48))
        f.push_back(x);
    for (size_t i = 0; i < f.size(); ++i)
        db.push_back(i == f.size() / 2 ? 10.0 : 0.0);
    // 1/1 octave around the spike: 49 points (24 each side), one of them +10 dB in power.
    const std::vector<double> smooth = smoothDb(f, db, 1);
    // A width of 0 returns the input unchanged.
    QCOMPARE(smoothDb(f, db, 0), db);
    const size_t c = f.size() / 2;
    // Averaging power, 48 points of power 1 and one of power 10 give 10·log10(58/49) ≈ 0.73 dB.
    QVERIFY(std::abs(smooth[c] - 10.0 * std::log10((48.0 + 10.0) / 49.0)) < 1e-9);
    // 30 points are 30/48 of an octave away, beyond the half octave each side, so the spike is
    // outside the window and the level is 0.
    QVERIFY(std::abs(smooth[c + 30]) < 1e-12); // farther than half an octave
}

void TestMeasureMath::levelCheck_data()
{
    QTest::addColumn<float>("peak");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("why");
    // An amplitude of 0.25 is −12.04 dBFS, within range; 0.001 is −60 dBFS, below the −50 dBFS
    // threshold used below.
    QTest::newRow("-12 dBFS") << 0.25f << true << QString();
    QTest::newRow("full scale clips") << 1.0f << false << QStringLiteral("clipped");
    QTest::newRow("-60 dBFS too low") << 0.001f << false << QStringLiteral("too low");
}

void TestMeasureMath::levelCheck()
{
    QFETCH(float, peak);
    QFETCH(bool, accepted);
    QFETCH(QString, why);
    std::vector<float> recorded(1000, 0.0f);
    // A single negative sample, so the peak is taken by magnitude.
    recorded[500] = -peak;
    double peakDbfs = 0.0;
    QString error;
    // −50.0 is the lowest peak level accepted.
    QCOMPARE(checkLevel(recorded, -50.0, &peakDbfs, &error), accepted);
    // An empty "why" is contained in any text, so the accepted row puts no constraint on the error
    // string.
    QVERIFY2(error.contains(why), qPrintable(error));
    // The peak level is reported even when the recording is rejected.
    QVERIFY(std::abs(peakDbfs - 20.0 * std::log10(peak)) < 1e-4);
}

void TestMeasureMath::responseFileRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("phase");
    QTest::newRow("text export") << QStringLiteral("m.txt") << QStringLiteral("* Freq(Hz) SPL(dB) Phase(degrees)")
                                 << true;
    // The upper-case ".CSV" extension still selects the CSV format.
    QTest::newRow("csv") << QStringLiteral("m.CSV") << QStringLiteral("frequency,raw") << false;
}

void TestMeasureMath::responseFileRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, header);
    QFETCH(bool, phase);
    FrequencyResponse r;
    r.frequencyHz = { 20.0, 1000.0, 20000.0 };
    r.db = { -3.25, 0.0, 1.5 };
    r.phaseDegrees = { 10.0, -45.5, -720.25 };
    const QString text = formatResponse(r, responseFormatFor(name));
    QVERIFY2(text.contains(header + QLatin1Char('\n')), qPrintable(text));
    FrequencyResponse back;
    QString error;
    QVERIFY2(parseResponse(text, &back, &error), qPrintable(error));
    QCOMPARE(back.frequencyHz, r.frequencyHz);
    QCOMPARE(back.db, r.db);
    // Only the text format carries phase; a parsed CSV gives no phase values.
    QCOMPARE(back.phaseDegrees, phase ? r.phaseDegrees : std::vector<double>());
}

void TestMeasureMath::responseFileErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("falling frequency") << QStringLiteral("100 1\n50 2\n") << QStringLiteral("line 2: frequencies");
    QTest::newRow("no level") << QStringLiteral("frequency,raw\n100\n200,1\n") << QStringLiteral("line 2: expected");
    QTest::newRow("word after data") << QStringLiteral("100 1\n200 1\nabc 3\n")
                                     << QStringLiteral("line 3: not a frequency");
    QTest::newRow("empty") << QString() << QStringLiteral("fewer than two");
}

void TestMeasureMath::responseFileErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    FrequencyResponse r;
    QString why;
    // Parsing must fail, and the reason must start with the expected prefix.
    QVERIFY(!parseResponse(text, &r, &why));
    QVERIFY2(why.startsWith(error), qPrintable(why));
}

QTEST_GUILESS_MAIN(TestMeasureMath)
#include "tst_measuremath.moc"

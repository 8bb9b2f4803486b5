// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring through the virtual codec's audio path: the response found is the path being
// tuned (the other set removed) to the stated accuracy, with and without noise; the latency is
// found; averaging lowers the noise; a known nonlinearity's harmonics are measured back.
#include "device/virtualcodec.h"
#include "measure/codecpath.h"
#include "measure/measurement.h"
#include "measure/virtualcodecaudio.h"

#include <QtTest>
#include <cmath>

class TestVirtualMeasure : public QObject
{
    Q_OBJECT

private slots:
    void responseOfTheTunedPath_data();
    void responseOfTheTunedPath();
    void harmonicsOfAKnownNonlinearity();
};

namespace
{
// Both sets with bands that do something, and digital gains off 0 dB.
RegisterWords tunedWords()
{
    RegisterWords w = VirtualCodec::factoryWords();
    DeviceBands dac;
    dac[0] = { EqFilterType::LowShelf, 80, 40, 7 };
    dac[1] = { EqFilterType::Peak, 1000, -60, 20 };
    dac[2] = { EqFilterType::Peak, 3500, 35, 10 };
    dac[3] = { EqFilterType::HighShelf, 9000, -30, 7 };
    dac[4] = { EqFilterType::Peak, 150, 0, 7 };
    DeviceBands adc;
    adc[0] = { EqFilterType::HighPass, 25, 0, 7 };
    adc[1] = { EqFilterType::Peak, 500, 50, 15 };
    adc[2] = { EqFilterType::Peak, 6000, -40, 30 };
    adc[3] = { EqFilterType::Peak, 12000, 20, 7 };
    adc[4] = { EqFilterType::Peak, 60, -20, 7 };
    w = writeSet(w, EqSet::Dac, dac);
    w = writeSet(w, EqSet::Adc, adc);
    w = withDigitalGain(w, EqSet::Dac, -3.0);
    w = withDigitalGain(w, EqSet::Adc, 1.5);
    return w;
}

MeasureSettings settings(int sweeps)
{
    MeasureSettings s;
    s.sweep.sweepSamples = 1 << 16;
    s.sweep.tailSamples = 1 << 14;
    s.sweeps = sweeps;
    return s;
}
} // namespace

void TestVirtualMeasure::responseOfTheTunedPath_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<double>("noiseDbfs");
    QTest::addColumn<int>("sweeps");
    QTest::addColumn<int>("latency");
    QTest::addColumn<double>("tolerance");
    const double quiet = -std::numeric_limits<double>::infinity();
    QTest::newRow("DAC path, no noise") << int(EqSet::Dac) << quiet << 1 << 480 << 0.05;
    QTest::newRow("ADC path, no noise, 2 ms late") << int(EqSet::Adc) << quiet << 1 << 96 << 0.05;
    QTest::newRow("DAC path, noise -70 dBFS, one sweep") << int(EqSet::Dac) << -70.0 << 1 << 480 << 0.2;
    QTest::newRow("DAC path, noise -50 dBFS, four sweeps") << int(EqSet::Dac) << -50.0 << 4 << 2000 << 0.5;
}

void TestVirtualMeasure::responseOfTheTunedPath()
{
    QFETCH(int, set);
    QFETCH(double, noiseDbfs);
    QFETCH(int, sweeps);
    QFETCH(int, latency);
    QFETCH(double, tolerance);
    const RegisterWords words = tunedWords();
    VirtualAudioOptions options;
    options.transducer = defaultTransducer();
    options.noiseDbfs = noiseDbfs;
    options.latencySamples = latency;
    VirtualCodecAudio audio([&] { return words; }, options);

    MeasureResult result;
    QString error;
    QVERIFY2(measure(audio, settings(sweeps), {}, nullptr, &result, &error), qPrintable(error));
    // The peak of the impulse response: the latency plus the first sample or two of the
    // transducer's and the bands' own responses.
    QVERIFY2(result.peak >= latency && result.peak <= latency + 2, qPrintable(QString::number(result.peak)));
    QCOMPARE(result.latencyMs, result.peak / 48.0);

    // The set not tuned, with its gain, is removed; what is left is the tuned set, its gain
    // and the transducer.
    const EqSet tuned = EqSet(set);
    const EqSet other = tuned == EqSet::Dac ? EqSet::Adc : EqSet::Dac;
    const FrequencyResponse path = withoutSet(result.response, words, other, true);
    const std::vector<std::complex<double>> transducer = audio.path().transducerResponse(path.frequencyHz);
    const std::vector<std::complex<double>> bands = setResponse(words, tuned, path.frequencyHz, true);
    double worst = 0.0;
    double at = 0.0;
    for (size_t i = 0; i < path.frequencyHz.size(); ++i) {
        const double f = path.frequencyHz[i];
        if (f < 20.0 || f > 20000.0)
            continue;
        const double truth = 20.0 * std::log10(std::abs(transducer[i] * bands[i]));
        if (std::abs(path.db[i] - truth) > worst) {
            worst = std::abs(path.db[i] - truth);
            at = f;
        }
    }
    qInfo("largest error %.4f dB at %.1f Hz; noise floor %.1f dBFS RMS", worst, at, result.noiseRmsDbfs);
    QVERIFY2(worst <= tolerance, qPrintable(QStringLiteral("%1 dB at %2 Hz").arg(worst).arg(at)));
    if (std::isfinite(noiseDbfs))
        QVERIFY(std::abs(result.noiseRmsDbfs - (noiseDbfs + 1.5)) < 1.0); // through the ADC gain
}

void TestVirtualMeasure::harmonicsOfAKnownNonlinearity()
{
    // A flat path with y = x + a2·x² + a3·x³: a sine of amplitude A gives a second harmonic
    // of a2·A²/2 and a third of a3·A³/4 next to the fundamental A (+ 3·a3·A³/4).
    RegisterWords words = VirtualCodec::factoryWords();
    VirtualAudioOptions options;
    options.secondOrder = 0.1;
    options.thirdOrder = 0.2;
    VirtualCodecAudio audio([&] { return words; }, options);
    MeasureSettings s = settings(1);
    s.sweep.levelDbfs = -6.0;
    MeasureResult result;
    QString error;
    QVERIFY2(measure(audio, s, {}, nullptr, &result, &error), qPrintable(error));
    const double a = std::pow(10.0, -6.0 / 20.0);
    const double fundamental = a + 0.75 * 0.2 * a * a * a;
    const double hd2 = 20.0 * std::log10(0.1 * a * a / 2.0 / fundamental);
    const double hd3 = 20.0 * std::log10(0.2 * a * a * a / 4.0 / fundamental);
    QCOMPARE(result.distortion.size(), size_t(4));
    for (size_t i = 0; i < result.response.frequencyHz.size(); ++i) {
        const double f = result.response.frequencyHz[i];
        if (f < 100.0 || f > 5000.0)
            continue;
        QVERIFY2(std::abs(result.distortion[0].db[i] - hd2) < 1.0,
            qPrintable(
                QStringLiteral("HD2 at %1 Hz: %2 dB, expected %3").arg(f).arg(result.distortion[0].db[i]).arg(hd2)));
        QVERIFY2(std::abs(result.distortion[1].db[i] - hd3) < 1.0,
            qPrintable(
                QStringLiteral("HD3 at %1 Hz: %2 dB, expected %3").arg(f).arg(result.distortion[1].db[i]).arg(hd3)));
        QVERIFY(result.distortion[2].db[i] < hd3 - 40.0); // no fourth harmonic
    }
}

QTEST_GUILESS_MAIN(TestVirtualMeasure)
#include "tst_virtualmeasure.moc"

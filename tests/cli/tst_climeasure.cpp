// SPDX-License-Identifier: GPL-3.0-or-later
// "korvi-cli measure" and "korvi-cli tune" against the virtual codec: the response written is
// the transducer plus the DAC set, the loop's measured residual meets its prediction, and
// every failure ends with its exit code and message.
#include "measure/codecpath.h"
#include "measure/responsefile.h"
#include "presets/presetfile.h"
#include "presets/targetcurve.h"
#include "tests/cli/clirun.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestCliMeasure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void measureReturnsTransducerPlusDacSet();
    void tuneMeetsItsPrediction();
    void exitCodes_data();
    void exitCodes();

private:
    using Run = CliRun;
    // The tests pass bare names such as T.csv and then open the results through path(), so they
    // rely on runCli running the tool in m_dir; 120000 is passed to runCli unchanged.
    Run run(const QStringList& args);
    void write(const QString& name, const QByteArray& bytes);
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Shared by every slot of one run: initTestCase fills it, and QTemporaryDir removes it with
    // its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

TestCliMeasure::Run TestCliMeasure::run(const QStringList& args)
{
    return runCli(m_dir.path(), args, 120000);
}

void TestCliMeasure::write(const QString& name, const QByteArray& bytes)
{
    QFile f(path(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each step reads the file the step before wrote: base.json is what read returns from the virtual
// device, dac.json is that with dac.txt imported into the DAC set, and --save stores it on the
// codec; the measure slot expects this DAC set in its response.
void TestCliMeasure::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A transducer made up here, and a DAC set that does something, saved in the codec's flash.
    write("T.csv", "frequency,raw\n15,-9\n30,-2.5\n60,0\n500,1.5\n1500,-1\n4000,4.5\n8000,-2\n14000,3\n20000,-7\n");
    // Three active filters, a low shelf, a peak and a high shelf, so the DAC set bends the
    // response in several places and a response without it would fail the 0.1 dB check.
    write("dac.txt",
        "Filter 1: ON LS Fc 100 Hz Gain 4 dB Q 0.7\nFilter 2: ON PK Fc 2500 Hz Gain -5 dB Q 2\n"
        "Filter 3: ON HS Fc 10000 Hz Gain 3 dB Q 0.7\n");
    Run r = run({ "read", "--virtual-device", "-o", "base.json" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    r = run({ "eq", "import", "dac.txt", "--set", "dac", "-i", "base.json", "-o", "dac.json" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    r = run({ "apply", "dac.json", "--save", "--virtual-device" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
}

// Compares the measured curve with the transducer plus the DAC set's computed response; a constant
// offset between them is allowed, removed as the mean before the worst deviation is judged.
void TestCliMeasure::measureReturnsTransducerPlusDacSet()
{
    const Run r = run(
        { "measure", "--virtual-device", "--virtual-transducer", "T.csv", "--sweep-seconds", "1.4", "-o", "m.csv" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QFile f(path("m.csv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    FrequencyResponse m;
    QString error;
    QVERIFY2(parseResponse(QString::fromUtf8(f.readAll()), &m, &error), qPrintable(error));
    Preset preset;
    QVERIFY2(PresetFile::load(path("dac.json"), &preset, &error), qPrintable(error));
    TargetCurve t;
    QFile tf(path("T.csv"));
    QVERIFY(tf.open(QIODevice::ReadOnly));
    QVERIFY(parseTargetCurve(QString::fromUtf8(tf.readAll()), &t, &error));

    // Evaluated on m.frequencyHz itself, so dac[i] lines up with m.db[i] without any
    // interpolation.
    const std::vector<std::complex<double>> dac = setResponse(preset.words, EqSet::Dac, m.frequencyHz, false);
    std::vector<double> difference;
    double mean = 0.0;
    for (size_t i = 0; i < m.frequencyHz.size(); ++i) {
        if (m.frequencyHz[i] < 20.0 || m.frequencyHz[i] > 20000.0)
            continue;
        // Example: a point with m.db 3.0, t.at 1.5 and |dac| 1.2589 (2.0 dB) gives a difference of
        // -0.5 dB.
        difference.push_back(m.db[i] - t.at(m.frequencyHz[i]) - 20.0 * std::log10(std::abs(dac[i])));
        mean += difference.back();
    }
    mean /= double(difference.size());
    double worst = 0.0;
    // Worst distance from the mean, so a steady offset costs nothing: differences 1.9, 2.0 and 2.1
    // give mean 2.0 and worst 0.1.
    for (double d : difference)
        worst = std::max(worst, std::abs(d - mean));
    qInfo("measured - (T + DAC set): %.4f dB at most after an offset of %.3f dB", worst, mean);
    QVERIFY2(worst <= 0.1, qPrintable(QString::number(worst)));
}

// Runs the whole loop with a gentle tilt and --verify, then reads the tool's report from stdout;
// measured and predicted residuals must agree within 0.1 dB, so 0.42 against 0.35 passes.
void TestCliMeasure::tuneMeetsItsPrediction()
{
    const Run r = run({ "tune", "--virtual-device", "--virtual-transducer", "T.csv", "--sweep-seconds", "1.4",
        "--target", "tilt:-0.5", "--set", "dac", "--apply", "--verify", "-o", "tuned.json" });
    QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    static const QRegularExpression line(QStringLiteral("measured residual ([0-9.]+) dB RMS, predicted ([0-9.]+)"));
    const QRegularExpressionMatch match = line.match(r.out);
    QVERIFY2(match.hasMatch(), qPrintable(r.out));
    qInfo("%s", qPrintable(match.captured(0)));
    QVERIFY(std::abs(match.captured(1).toDouble() - match.captured(2).toDouble()) <= 0.1);
    QVERIFY(QFile::exists(path("tuned.json")));
}

// Each row pairs arguments with an exit code and a piece of stderr: 2 for bad or conflicting
// options, 3 for an input that cannot be opened, 1 for clipping or no device, 4 for a residual
// worse than predicted, 5 for a missing output folder.
void TestCliMeasure::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Appended to most rows so they reach the virtual device with a short sweep; rows without it
    // fail on their options first or, in the no-device row, find no device.
    const QStringList v { "--virtual-device", "--sweep-seconds", "0.5" };
    QTest::newRow("measure without -o") << QStringList { "measure", "--virtual-device" } << 2 << "needs -o";
    QTest::newRow("transducer without the virtual device")
        << QStringList { "measure", "--virtual-transducer", "T.csv", "-o", "x.csv" } << 2 << "goes with";
    QTest::newRow("bad sweep count") << QStringList { "measure", "--sweeps", "0", "-o", "x.csv" } + v << 2
                                     << "--sweeps";
    QTest::newRow("missing transducer") << QStringList { "measure", "--virtual-transducer", "no.csv", "-o", "x.csv" }
            + v << 3 << "no.csv: cannot open";
    // The message is empty, and contains with an empty string is always true, so this row checks
    // only the exit code.
    QTest::newRow("output folder missing") << QStringList { "measure", "-o", "no/such/m.csv" } + v << 5 << "";
    QTest::newRow("input clips") << QStringList { "measure", "--level", "-1", "-o", "x.csv" } + v << 1 << "clipped";
    QTest::newRow("tune without a set") << QStringList { "tune", "--target", "flat" } + v << 2 << "--set adc|dac";
    QTest::newRow("verify without apply")
        << QStringList { "tune", "--target", "flat", "--set", "dac", "--verify" } + v << 2 << "pass both";
    QTest::newRow("bad tilt") << QStringList { "tune", "--target", "tilt:steep", "--set", "dac" } + v << 2
                              << "tilt needs";
    QTest::newRow("missing target file") << QStringList { "tune", "--target", "none.csv", "--set", "dac" } + v << 3
                                         << "none.csv: cannot open";
    QTest::newRow("tune with no device") << QStringList { "tune", "--target", "flat", "--set", "adc" } << 1
                                         << "no device";
    // Loud noise: the fit follows the first take's noise, the second take has other noise.
    QTest::newRow("residual worse than predicted") << QStringList {
        "tune", "--target", "flat", "--set", "dac", "--apply", "--verify", "--virtual-noise", "-20", "--margin", "0"
    } + v << 4 << "worse than predicted";
}

void TestCliMeasure::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const Run r = run(args);
    QVERIFY2(r.code == code, qPrintable(QStringLiteral("exit %1: %2").arg(r.code).arg(r.err)));
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestCliMeasure)
#include "tst_climeasure.moc"

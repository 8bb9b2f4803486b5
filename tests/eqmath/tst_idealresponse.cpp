// SPDX-License-Identifier: GPL-3.0-or-later
// The double-precision twin of the band designs, phase and group delay.
#include "core/eq/idealresponse.h"
#include "tests/support/banddesignfromvalues.h"

#include <QtTest>
#include <cmath>

// Registering EqFilterType as a metatype lets the data tables hold it in a column and lets QFETCH
// read it back.
Q_DECLARE_METATYPE(EqFilterType)

class TestIdealResponse : public QObject
{
    Q_OBJECT

private slots:
    void fixedPointStaysCloseToIdeal_data();
    void fixedPointStaysCloseToIdeal();
    void quantisedCoefficientsGiveThePlotCurve();
    void groupDelayIsTheSlopeOfThePhase_data();
    void groupDelayIsTheSlopeOfThePhase();
    void knownValues();
};

void TestIdealResponse::fixedPointStaysCloseToIdeal_data()
{
    // Each row is one band design; the low-pass and high-pass rows pass a gain of 0 alongside
    // their frequency and Q.
    QTest::addColumn<EqFilterType>("type");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("q");
    QTest::newRow("peak 1 kHz +6 dB Q 0.7") << EqFilterType::Peak << 1000.0 << 6.0 << 0.7;
    QTest::newRow("peak 15 kHz -12 dB Q 4") << EqFilterType::Peak << 15000.0 << -12.0 << 4.0;
    QTest::newRow("low shelf 100 Hz +12 dB Q 0.7") << EqFilterType::LowShelf << 100.0 << 12.0 << 0.7;
    QTest::newRow("high shelf 8 kHz -6 dB Q 1") << EqFilterType::HighShelf << 8000.0 << -6.0 << 1.0;
    QTest::newRow("low-pass 5 kHz Q 0.7") << EqFilterType::LowPass << 5000.0 << 0.0 << 0.7;
    QTest::newRow("high-pass 200 Hz Q 2") << EqFilterType::HighPass << 200.0 << 0.0 << 2.0;
}

void TestIdealResponse::fixedPointStaysCloseToIdeal()
{
    QFETCH(EqFilterType, type);
    QFETCH(double, frequency);
    QFETCH(double, gain);
    QFETCH(double, q);
    const std::vector<double> grid { 100.0, 1000.0, 3000.0, 12000.0 };
    // compareWithIdeal evaluates the cascade on the grid and returns the ideal curve in idealDb,
    // one value per grid point, together with maxDifferenceDb, the largest gap to the fixed-point
    // curve.
    const IdealComparison c = compareWithIdeal({ makeBandDesign(frequency, gain, q, type) }, grid);
    QCOMPARE(c.idealDb.size(), grid.size());
    // Away from the stop bands the integer steps move the curve by far less than 0.1 dB.
    QVERIFY2(c.maxDifferenceDb < 0.1, qPrintable(QString::number(c.maxDifferenceDb)));
    // This rebuilds the ideal curve straight from idealBiquad at kEqSampleRate. Agreement to 1e-9
    // shows that the ideal side of compareWithIdeal is this same double-precision evaluation.
    const std::vector<double> ideal = magnitudeDb({ idealBiquad(type, frequency, gain, q, kEqSampleRate) }, grid);
    for (size_t i = 0; i < grid.size(); ++i)
        QVERIFY(qAbs(ideal[i] - c.idealDb[i]) < 1e-9);
}

void TestIdealResponse::quantisedCoefficientsGiveThePlotCurve()
{
    const BandDesign d = makeBandDesign(1000, 6, 0.7, EqFilterType::Peak);
    const BiquadCoefficients c = designBand(d);
    const std::vector<double> grid { 50.0, 1000.0, 10000.0 };
    // bandResponse on the designed integer coefficients gives the plotted curve. quantisedBiquad
    // turns the same coefficients into double form, so both paths must produce identical decibels.
    const std::vector<double> plot = bandResponse(c, coefficientUnity(d.type), grid);
    const std::vector<double> again = magnitudeDb({ quantisedBiquad(c, coefficientUnity(d.type)) }, grid);
    for (size_t i = 0; i < grid.size(); ++i)
        QVERIFY(qAbs(plot[i] - again[i]) < 1e-9);
}

void TestIdealResponse::groupDelayIsTheSlopeOfThePhase_data()
{
    // Reuses the six designs from the fixed-point test so that every filter type is checked again.
    fixedPointStaysCloseToIdeal_data();
}

void TestIdealResponse::groupDelayIsTheSlopeOfThePhase()
{
    QFETCH(EqFilterType, type);
    QFETCH(double, frequency);
    QFETCH(double, gain);
    QFETCH(double, q);
    // A second peak at 300 Hz makes this a cascade, so the summed phase and the summed delay are
    // compared rather than those of one filter.
    const std::vector<IdealBiquad> cascade { idealBiquad(type, frequency, gain, q, kEqSampleRate),
        idealBiquad(EqFilterType::Peak, 300, -4, 2, kEqSampleRate) };
    for (double f : { 60.0, 700.0, 2500.0, 9000.0 }) {
        // The step scales with frequency, so the central difference stays proportionate: at 700
        // Hz, h is 0.007 Hz and the two samples lie 0.014 Hz apart.
        const double h = f * 1e-5;
        const std::vector<double> phase = phaseDegrees(cascade, { f - h, f + h });
        // Group delay is minus the phase slope. Degrees divided by 360 give cycles, cycles per Hz
        // give seconds, and multiplying by 1000 gives milliseconds.
        const double slope = -(phase[1] - phase[0]) / 360.0 / (2 * h) * 1000.0; // ms
        const double delay = groupDelayMs(cascade, { f }).front();
        // The tolerance is relative for large delays and about 1e-4 ms absolute near zero delay.
        QVERIFY2(qAbs(slope - delay) < 1e-4 * (1.0 + qAbs(delay)),
            qPrintable(QStringLiteral("%1 Hz: %2 vs %3 ms").arg(f).arg(slope).arg(delay)));
    }
}

void TestIdealResponse::knownValues()
{
    // A set's fixed-point filters delay the midrange as their ideal twins do.
    const std::vector<BandDesign> set { makeBandDesign(100, 6, 0.7, EqFilterType::LowShelf),
        makeBandDesign(2000, -3, 2, EqFilterType::Peak) };
    // The same two bands are built once as ideal biquads and once as quantised ones, then compared
    // at 1 kHz.
    const double idealDelay = groupDelayMs(idealCascade(set), { 1000.0 }).front();
    const double deviceDelay = groupDelayMs(quantisedCascade(set), { 1000.0 }).front();
    QVERIFY2(
        qAbs(idealDelay - deviceDelay) < 1e-3, qPrintable(QStringLiteral("%1 %2").arg(idealDelay).arg(deviceDelay)));

    // A peak shows its gain at its centre and no phase shift there; a flat cascade does nothing.
    const IdealBiquad peak = idealBiquad(EqFilterType::Peak, 1000, 6, 0.7, kEqSampleRate);
    QVERIFY(qAbs(magnitudeDb({ peak }, { 1000.0 }).front() - 6.0) < 1e-9);
    QVERIFY(qAbs(phaseDegrees({ peak }, { 1000.0 }).front()) < 1e-9);
    // An empty cascade yields a delay of exactly 0 rather than failing.
    QCOMPARE(groupDelayMs({}, { 1000.0 }).front(), 0.0);
    // Below Q 0.2 the fixed-point peak is pass-through; so is its twin.
    const IdealBiquad unity = idealBiquad(makeBandDesign(1000, 6, 0.19, EqFilterType::Peak));
    QCOMPARE(unity.b0, 1.0);
    QCOMPARE(unity.a1, 0.0);
}

// GUILESS_MAIN starts a QCoreApplication, which is enough for these pure-math tests.
QTEST_GUILESS_MAIN(TestIdealResponse)
#include "tst_idealresponse.moc"

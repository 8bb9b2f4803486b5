// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting five bands to a target: the result always stays within the device's limits, and a
// target the device can reach is found again.
#include "presets/eqfit.h"

#include <QtTest>
#include <random>

class TestEqFit : public QObject
{
    Q_OBJECT

private slots:
    void scoreRemovesTheOffset();
    void neverLeavesTheLimits_data();
    void neverLeavesTheLimits();
    void findsAReachableTarget();
    void sameAnswerEveryTime();
    void keepsTheBoostLimit_data();
    void keepsTheBoostLimit();
    void prefersCutsAtEqualError();
    void reportsRangeAndGainBeyondReach();
    void highShelfMovesToBandOne_data();
    void highShelfMovesToBandOne();
};

namespace
{
TargetCurve curve(const std::function<double(double)>& level)
{
    TargetCurve c;
    for (double f = 10.0; f < 24000.0; f *= 1.02) {
        c.frequencyHz.push_back(f);
        c.db.push_back(level(f));
    }
    return c;
}
} // namespace

Q_DECLARE_METATYPE(TargetCurve)

void TestEqFit::scoreRemovesTheOffset()
{
    const std::vector<double> f { 10, 100, 1000, 10000, 30000 };
    const std::vector<double> target { 50, 1, 2, 3, 50 };
    const std::vector<double> response { 0, -2, -1, 1, 0 };
    const FitScore s = scoreResponse(f, response, target, 20.0, 20000.0);
    // Within 20 Hz - 20 kHz the differences are 3, 3, 2: offset 8/3.
    QCOMPARE(s.offsetDb, 8.0 / 3.0);
    QVERIFY(qAbs(s.maxDb - 2.0 / 3.0) < 1e-12);
    QVERIFY(qAbs(s.rmsDb - std::sqrt((1.0 / 9 + 1.0 / 9 + 4.0 / 9) / 3.0)) < 1e-12);
}

void TestEqFit::neverLeavesTheLimits_data()
{
    QTest::addColumn<TargetCurve>("target");
    QTest::newRow("flat") << curve([](double) { return 0.0; });
    QTest::newRow("40 dB bass boost") << curve([](double f) { return f < 100 ? 40.0 : 0.0; });
    QTest::newRow("-30 dB treble cut") << curve([](double f) { return f > 15000 ? -30.0 : 0.0; });
    QTest::newRow("narrow 20 dB spike") << curve(
        [](double f) { return std::abs(std::log(f / 3000.0)) < 0.01 ? 20.0 : 0.0; });
    QTest::newRow("jagged +-15 dB") << [] {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> level(-15.0, 15.0);
        return curve([&](double) { return level(random); });
    }();
    TargetCurve two;
    two.frequencyHz = { 1000, 2000 };
    two.db = { -5, 5 };
    QTest::newRow("two points in the midrange") << two;
}

void TestEqFit::neverLeavesTheLimits()
{
    QFETCH(TargetCurve, target);
    FitOptions options;
    options.timeBudgetSeconds = 600.0;
    options.maxEvaluations = 5000;
    const FitResult fit = fitBands(target, options);
    for (const DeviceBand& b : fit.bands) {
        QVERIFY2(b.withinLimits(),
            qPrintable(QStringLiteral("%1 %2 Hz %3 dB Q %4")
                           .arg(filterTypeName(b.type))
                           .arg(b.frequencyHz)
                           .arg(b.gainDb())
                           .arg(b.q())));
        if (b.type == EqFilterType::LowPass || b.type == EqFilterType::HighPass)
            QCOMPARE(b.gain10, 0); // they have no gain; none may be stored for them
    }
    QVERIFY(std::isfinite(fit.score.rmsDb) && std::isfinite(fit.score.maxDb));
    QVERIFY(fit.suggestedGainDb >= -60.0 && fit.suggestedGainDb <= 12.0);
}

void TestEqFit::findsAReachableTarget()
{
    // A target made by the device itself: the fit must come close to it on the device's own curve.
    const DeviceBands made { { { EqFilterType::LowShelf, 90, 45, 7 }, { EqFilterType::Peak, 300, 15, 10 },
        { EqFilterType::Peak, 1200, -30, 14 }, { EqFilterType::Peak, 3500, 25, 30 },
        { EqFilterType::HighShelf, 9000, -40, 7 } } };
    TargetCurve target;
    target.frequencyHz = frequencyGrid();
    target.db = fixedPointResponse(made, target.frequencyHz);
    FitOptions options;
    options.weightAbove = 1.0;
    // Bounded by evaluations, not by time, so the result is the same on a slow build.
    options.timeBudgetSeconds = 600.0;
    options.maxEvaluations = 60000;
    const FitResult fit = fitBands(target, options);
    QVERIFY2(fit.score.rmsDb < 0.15, qPrintable(QString::number(fit.score.rmsDb)));
    // The reported score is the one of the bands returned, on the plot's arithmetic.
    std::vector<double> grid;
    for (double f : frequencyGrid()) {
        if (f >= 20.0 && f <= 20000.0)
            grid.push_back(f);
    }
    const FitScore again = scoreResponse(grid, fixedPointResponse(fit.bands, grid), target.at(grid), 20.0, 20000.0);
    QCOMPARE(again.rmsDb, fit.score.rmsDb);
}

namespace
{
// A small budget: these tests are about the rules the fit keeps, not how close it gets.
FitOptions quick()
{
    FitOptions options;
    options.maxEvaluations = 3000;
    return options;
}

double largestLift(const DeviceBands& bands)
{
    const std::vector<double> db = fixedPointResponse(bands, frequencyGrid());
    return *std::max_element(db.begin(), db.end());
}
} // namespace

void TestEqFit::sameAnswerEveryTime()
{
    // Bounded by evaluations with a fixed seed: the same input gives the same bands, and
    // another seed is a different search.
    const TargetCurve target = curve([](double f) { return 4.0 * std::sin(std::log(f)) + (f > 5000 ? -3.0 : 0.0); });
    const FitResult a = fitBands(target, quick());
    const FitResult b = fitBands(target, quick());
    QVERIFY(a.bands == b.bands);
    QCOMPARE(a.evaluations, b.evaluations);
    QCOMPARE(a.score.rmsDb, b.score.rmsDb);
}

void TestEqFit::keepsTheBoostLimit_data()
{
    QTest::addColumn<TargetCurve>("target");
    QTest::addColumn<double>("limit");
    const TargetCurve bass = curve([](double f) { return f < 100 ? 14.0 : 0.0; });
    const TargetCurve spikes = curve([](double f) {
        return 10.0 * std::exp(-std::pow(std::log(f / 200.0) * 4, 2))
            + 9.0 * std::exp(-std::pow(std::log(f / 4000.0) * 6, 2));
    });
    QTest::newRow("bass, cuts only") << bass << 0.0;
    QTest::newRow("bass, +3 dB") << bass << 3.0;
    QTest::newRow("two spikes, cuts only") << spikes << 0.0;
    QTest::newRow("two spikes, +6 dB") << spikes << 6.0;
}

void TestEqFit::keepsTheBoostLimit()
{
    QFETCH(TargetCurve, target);
    QFETCH(double, limit);
    FitOptions options = quick();
    options.maxBoostDb = limit;
    const FitResult fit = fitBands(target, options);
    // On the device's own curve at every frequency of the plot, as reported.
    const double lift = largestLift(fit.bands);
    QVERIFY2(lift <= limit + 1e-9, qPrintable(QString::number(lift)));
    QCOMPARE(fit.maxBoostDb, lift);
    if (limit == 0.0) {
        for (const DeviceBand& b : fit.bands)
            QVERIFY(b.gain10 <= 0);
    }
    // The limit leaves room to fit: clearly better than a flat set.
    const std::vector<double> flat(target.frequencyHz.size(), 0.0);
    QVERIFY(fit.score.rmsDb < 0.7 * scoreResponse(target.frequencyHz, flat, target.db, 20.0, 20000.0).rmsDb);
}

void TestEqFit::prefersCutsAtEqualError()
{
    // A low shelf's +8 dB is, with the offset, a high shelf's -8 dB: the same error, and the fit
    // takes the cut even with no limit.
    DeviceBands made;
    made[0] = { EqFilterType::LowShelf, 300, 80, 7 };
    TargetCurve target;
    target.frequencyHz = frequencyGrid();
    target.db = fixedPointResponse(made, target.frequencyHz);
    FitOptions options = quick();
    options.maxBoostDb = 99.0;
    const FitResult fit = fitBands(target, options);
    QVERIFY2(fit.maxBoostDb < 1.0, qPrintable(QString::number(fit.maxBoostDb)));
    QVERIFY2(fit.score.rmsDb < 0.2, qPrintable(QString::number(fit.score.rmsDb)));
}

void TestEqFit::reportsRangeAndGainBeyondReach()
{
    // A target from 100 Hz to 10 kHz, 30 dB above the bands' level: the score covers only its
    // range, and the gain it needs is beyond the digital gain's +12 dB.
    TargetCurve target;
    for (double f = 100.0; f <= 10000.0; f *= 1.05) {
        target.frequencyHz.push_back(f);
        target.db.push_back(30.0 + (f > 2000 ? -2.0 : 0.0));
    }
    const FitResult fit = fitBands(target, quick());
    QCOMPARE(fit.scoredFromHz, 100.0);
    QCOMPARE(fit.scoredToHz, target.frequencyHz.back());
    QCOMPARE(fitFrequencyText(fit.scoredFromHz), QStringLiteral("100 Hz"));
    QCOMPARE(fitFrequencyText(20000.0), QStringLiteral("20 kHz"));
    QCOMPARE(fitFrequencyText(19955.54), QStringLiteral("19.96 kHz"));
    QVERIFY(fit.gainOutOfRange());
    QCOMPARE(fit.suggestedGainDb, 12.0);
    QVERIFY2(fit.neededGainDb > 25.0, qPrintable(QString::number(fit.neededGainDb)));
    // A level within reach is not flagged.
    for (double& db : target.db)
        db -= 25.0;
    QVERIFY(!fitBands(target, quick()).gainOutOfRange());
}

void TestEqFit::highShelfMovesToBandOne_data()
{
    QTest::addColumn<TargetCurve>("target");
    // Treble cut and bass boost: shelves at both ends are what fits.
    QTest::newRow("shelves") << curve([](double f) { return (f < 80 ? 5.0 : 0.0) + (f > 6000 ? -7.0 : 0.0); });
    // Two separate treble steps: more than one high shelf would fit; only one may be used.
    QTest::newRow("two treble steps") << curve(
        [](double f) { return (f > 1500 ? -5.0 : 0.0) + (f > 9000 ? -6.0 : 0.0); });
}

void TestEqFit::highShelfMovesToBandOne()
{
    QFETCH(TargetCurve, target);
    const FitResult fit = fitBands(target, quick());
    for (size_t k = 1; k < fit.bands.size(); ++k)
        QVERIFY2(fit.bands[k].type != EqFilterType::HighShelf, qPrintable(QString::number(k + 1)));

    // The rule itself: the shelf moves to band 1, the response stays; two cannot both be there.
    DeviceBands bands { { { EqFilterType::Peak, 200, -30, 10 }, { EqFilterType::LowShelf, 80, 20, 7 },
        { EqFilterType::HighShelf, 8000, -40, 7 }, { EqFilterType::Peak, 3000, 15, 20 },
        { EqFilterType::LowPass, 18000, 0, 7 } } };
    const std::vector<double> before = fixedPointResponse(bands, frequencyGrid());
    QVERIFY(highShelfOnBandOne(&bands));
    QCOMPARE(bands[0].type, EqFilterType::HighShelf);
    QCOMPARE(bands[1].frequencyHz, 200);
    QCOMPARE(bands[3].frequencyHz, 3000);
    const std::vector<double> after = fixedPointResponse(bands, frequencyGrid());
    for (size_t i = 0; i < after.size(); ++i)
        QVERIFY(std::abs(after[i] - before[i]) < 1e-9);
    bands[4].type = EqFilterType::HighShelf;
    QVERIFY(!highShelfOnBandOne(&bands));
}

QTEST_GUILESS_MAIN(TestEqFit)
#include "tst_eqfit.moc"

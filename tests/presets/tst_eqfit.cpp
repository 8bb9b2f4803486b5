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

QTEST_GUILESS_MAIN(TestEqFit)
#include "tst_eqfit.moc"

#include "drcfields.h"
#include "markergeometry.h"
#include "transfercurves.h"

#include <QtTest>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(DrcField)

namespace
{
enum class Curve { Limiter, Compressor, Expander, Agc, GateLow, GateHigh };

const double kInf = std::numeric_limits<double>::infinity();
} // namespace
Q_DECLARE_METATYPE(Curve)

class TestDrcCore : public QObject
{
    Q_OBJECT

private slots:
    void fieldsRoundTrip_data();
    void fieldsRoundTrip();
    void limiterPointWholeDb_data();
    void limiterPointWholeDb();

    void grids();
    void curveEdgeCases_data();
    void curveEdgeCases();
    void softKneeCurvesAreFinite_data();
    void softKneeCurvesAreFinite();
    void softLimiterStaysBelowPoint();
    void noiseGateCurvesDifferOnlyBetweenThresholds();

    void nearestPixelRoundsHalvesUp();
    void grabWindowIsStrict_data();
    void grabWindowIsStrict();
    void noiseGatePick_data();
    void noiseGatePick();
};

void TestDrcCore::fieldsRoundTrip_data()
{
    QTest::addColumn<DrcField>("field");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("isSigned");

    QTest::newRow("noise gate enable 113:31") << DrcField::NoiseGateEnable << 113 << 31 << 1 << false;
    QTest::newRow("THlow 113:0-7") << DrcField::NoiseGateThLow << 113 << 0 << 8 << true;
    QTest::newRow("THhigh 113:8-15") << DrcField::NoiseGateThHigh << 113 << 8 << 8 << true;
    QTest::newRow("GateVol 113:16-23") << DrcField::NoiseGateGateVol << 113 << 16 << 8 << true;
    QTest::newRow("noise gate AT 114:0-15") << DrcField::NoiseGateAttack << 114 << 0 << 16 << false;
    QTest::newRow("noise gate RT 114:16-31") << DrcField::NoiseGateRelease << 114 << 16 << 16 << false;
    QTest::newRow("noiseT 115:16-31") << DrcField::NoiseGateDetectTime << 115 << 16 << 16 << false;
    QTest::newRow("limiter enable 120:31") << DrcField::LimiterEnable << 120 << 31 << 1 << false;
    QTest::newRow("limiter soft 120:30") << DrcField::LimiterSoft << 120 << 30 << 1 << false;
    QTest::newRow("limiter point 120:0-7") << DrcField::LimiterPoint << 120 << 0 << 8 << true;
    QTest::newRow("limiter AT 121:0-15") << DrcField::LimiterAttack << 121 << 0 << 16 << false;
    QTest::newRow("limiter RT 121:16-31") << DrcField::LimiterRelease << 121 << 16 << 16 << false;
}

// Every value of the field's range lands in exactly its bits and comes back; all other bits
// of the word keep what they held.
void TestDrcCore::fieldsRoundTrip()
{
    QFETCH(DrcField, field);
    QFETCH(int, word);
    QFETCH(int, shift);
    QFETCH(int, width);
    QFETCH(bool, isSigned);

    QCOMPARE(drcFieldLayout(field).word, word);
    const uint32_t mask = ((uint64_t(1) << width) - 1) << shift;
    const int lo = isSigned ? -(1 << (width - 1)) : 0;
    const int hi = isSigned ? (1 << (width - 1)) - 1 : (1 << width) - 1;
    for (uint32_t background : { 0u, 0xFFFFFFFFu, 0xA5C3961Eu }) {
        for (int v = lo; v <= hi; ++v) {
            const uint32_t w = withDrcField(background, field, v);
            if ((w & ~mask) != (background & ~mask) || ((w & mask) >> shift) != (uint32_t(v) & (mask >> shift))
                || drcFieldValue(w, field) != v)
                QFAIL(qPrintable(QStringLiteral("value %1 on background %2 gives %3")
                                     .arg(v)
                                     .arg(background, 8, 16, QLatin1Char('0'))
                                     .arg(w, 8, 16, QLatin1Char('0'))));
        }
    }
}

void TestDrcCore::limiterPointWholeDb_data()
{
    QTest::addColumn<double>("point");
    QTest::addColumn<int>("byte");

    QTest::newRow("-12.7 truncates to -12") << -12.7 << 0xF4;
    QTest::newRow("-0.5 truncates to 0") << -0.5 << 0x00;
    QTest::newRow("-0.9 truncates to 0") << -0.9 << 0x00;
    QTest::newRow("-1.0 is -1") << -1.0 << 0xFF;
    QTest::newRow("-40.0 is 0xD8") << -40.0 << 0xD8;
    QTest::newRow("-39.9 truncates to -39") << -39.9 << 0xD9;
    // Beyond the control's range the whole-dB value saturates at the 8-bit field's ends.
    QTest::newRow("+127.9 truncates to 127") << 127.9 << 0x7F;
    QTest::newRow("+128 saturates at 127") << 128.0 << 0x7F;
    QTest::newRow("-129 saturates at -128") << -129.0 << 0x80;
    QTest::newRow("+1e300 saturates at 127") << 1e300 << 0x7F;
    QTest::newRow("-1e300 saturates at -128") << -1e300 << 0x80;
    QTest::newRow("+inf saturates at 127") << std::numeric_limits<double>::infinity() << 0x7F;
    QTest::newRow("-inf saturates at -128") << -std::numeric_limits<double>::infinity() << 0x80;
    QTest::newRow("NaN gives 0") << std::nan("") << 0x00;
}

void TestDrcCore::limiterPointWholeDb()
{
    QFETCH(double, point);
    QFETCH(int, byte);
    QCOMPARE(withDrcField(0, DrcField::LimiterPoint, ::limiterPointWholeDb(point)), uint32_t(byte));
}

void TestDrcCore::grids()
{
    const QVector<double> limiter = limiterGrid();
    QCOMPARE(limiter.size(), 50);
    QCOMPARE(limiter.first(), -45.0);
    QCOMPARE(limiter.last(), 4.0);
    const QVector<double> level = levelGrid();
    QCOMPARE(level.size(), 90);
    QCOMPARE(level.first(), -85.0);
    QCOMPARE(level.last(), 4.0);
    const QVector<double> gate = noiseGateGrid();
    QCOMPARE(gate.size(), 180);
    QCOMPARE(gate.first(), -105.0);
    QCOMPARE(gate.at(1), -104.5);
    QCOMPARE(gate.last(), -15.5);
}

// Each row checks one stretch of one curve against y = offset + slope * x; an offset of
// -inf or NaN means every point of the stretch must be exactly that.
void TestDrcCore::curveEdgeCases_data()
{
    QTest::addColumn<Curve>("curve");
    QTest::addColumn<float>("a"); // limiter/compressor/expander/AGC: threshold; gate: THlow
    QTest::addColumn<float>("b"); // compressor/AGC ratio, expander fraction; gate: THhigh
    QTest::addColumn<float>("c"); // AGC maximum gain; gate: GateVol
    QTest::addColumn<bool>("soft");
    QTest::addColumn<double>("fromX");
    QTest::addColumn<double>("toX");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("tolerance");

    const float none = 0.0f;
    QTest::newRow("limiter -20: identity up to the point")
        << Curve::Limiter << -20.0f << none << none << false << -45.0 << -20.0 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("limiter -20: flat above the point")
        << Curve::Limiter << -20.0f << none << none << false << -19.0 << 4.0 << -20.0 << 0.0 << 1e-5;
    QTest::newRow("limiter -40: flat at -40 from -40 up")
        << Curve::Limiter << -40.0f << none << none << false << -40.0 << 4.0 << -40.0 << 0.0 << 1e-5;
    QTest::newRow("limiter -60 clamps to -40")
        << Curve::Limiter << -60.0f << none << none << false << -39.0 << 4.0 << -40.0 << 0.0 << 1e-5;
    QTest::newRow("limiter 0 clamps to -0.5")
        << Curve::Limiter << 0.0f << none << none << false << 0.0 << 4.0 << -0.5 << 0.0 << 1e-5;
    QTest::newRow("compressor ratio 1: identity")
        << Curve::Compressor << -30.0f << 1.0f << none << false << -85.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    // Slope 0 puts the soft knee at 0 or at infinity; the curve is then the identity.
    QTest::newRow("compressor ratio 1 soft: identity")
        << Curve::Compressor << -30.0f << 1.0f << none << true << -85.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("compressor ratio below 1 soft: identity")
        << Curve::Compressor << -30.0f << 0.5f << none << true << -85.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("expander 100 % soft: identity")
        << Curve::Expander << -30.0f << 1.0f << none << true << -85.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("expander 150 % soft: identity")
        << Curve::Expander << -30.0f << 1.5f << none << true << -85.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("expander 150 %: identity")
        << Curve::Expander << -30.0f << 1.5f << none << false << -85.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("compressor ratio 99: identity below")
        << Curve::Compressor << -40.0f << 99.0f << none << false << -85.0 << -41.0 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("compressor ratio 99: 1/99 dB per dB above")
        << Curve::Compressor << -40.0f << 99.0f << none << false << -39.0 << 4.0 << (-40.0 + 40.0 / 99.0)
        << (1.0 / 99.0) << 1e-4;
    QTest::newRow("compressor ratio 4: T + (x - T)/4 above")
        << Curve::Compressor << -20.0f << 4.0f << none << false << -19.0 << 4.0 << -15.0 << 0.25 << 1e-4;
    QTest::newRow("expander 1 %: 100 dB per dB below")
        << Curve::Expander << -40.0f << 0.01f << none << false << -85.0 << -41.0 << 3960.0 << 100.0 << 1e-2;
    QTest::newRow("expander 1 %: identity from the threshold")
        << Curve::Expander << -40.0f << 0.01f << none << false << -40.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    // (1 - c)/c in double before rounding: d = 49 exactly, not 49.0000038 as in single.
    QTest::newRow("expander 2 %: 50 dB per dB below")
        << Curve::Expander << -40.0f << 0.02f << none << false << -85.0 << -60.0 << 1960.0 << 50.0 << 2e-5;
    QTest::newRow("expander 99 %: 1.0101 dB per dB below") << Curve::Expander << -40.0f << 0.99f << none << false
                                                           << -85.0 << -41.0 << (40.0 / 99.0) << (100.0 / 99.0) << 1e-3;
    QTest::newRow("AGC ratio 1: identity")
        << Curve::Agc << -20.0f << 1.0f << 48.0f << false << -85.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("AGC -20 ratio 2 gain 10: halfway to the target from -40")
        << Curve::Agc << -20.0f << 2.0f << 10.0f << false << -40.0 << 4.0 << -10.0 << 0.5 << 1e-5;
    QTest::newRow("AGC -20 ratio 2 gain 10: identity below -40")
        << Curve::Agc << -20.0f << 2.0f << 10.0f << false << -85.0 << -41.0 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("gate -60 dB: silence below THlow")
        << Curve::GateLow << -70.0f << -50.0f << -60.0f << false << -105.0 << -70.5 << -kInf << 0.0 << 0.0;
    QTest::newRow("gate -60 dB: identity from THlow")
        << Curve::GateLow << -70.0f << -50.0f << -60.0f << false << -69.5 << -15.5 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("gate -60 dB: silence below THhigh")
        << Curve::GateHigh << -70.0f << -50.0f << -60.0f << false << -105.0 << -50.5 << -kInf << 0.0 << 0.0;
    QTest::newRow("gate -20 dB: 20 dB down below THhigh")
        << Curve::GateHigh << -70.0f << -50.0f << -20.0f << false << -105.0 << -50.5 << -20.0 << 1.0 << 1e-5;
    QTest::newRow("gate THlow above THhigh: curve 1 follows THhigh")
        << Curve::GateLow << -40.0f << -60.0f << -20.0f << false << -105.0 << -60.5 << -20.0 << 1.0 << 1e-5;
    QTest::newRow("gate THlow above THhigh: curve 1 identity from THhigh")
        << Curve::GateLow << -40.0f << -60.0f << -20.0f << false << -59.5 << -15.5 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("gate THlow above THhigh: curve 2 the same")
        << Curve::GateHigh << -40.0f << -60.0f << -20.0f << false << -105.0 << -60.5 << -20.0 << 1.0 << 1e-5;
    QTest::newRow("gate GateVol 0: curve 1 identity")
        << Curve::GateLow << -70.0f << -50.0f << 0.0f << false << -105.0 << -15.5 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("gate GateVol 0: curve 2 identity")
        << Curve::GateHigh << -70.0f << -50.0f << 0.0f << false << -105.0 << -15.5 << 0.0 << 1.0 << 1e-9;
}

void TestDrcCore::curveEdgeCases()
{
    QFETCH(Curve, curve);
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(float, c);
    QFETCH(bool, soft);
    QFETCH(double, fromX);
    QFETCH(double, toX);
    QFETCH(double, offset);
    QFETCH(double, slope);
    QFETCH(double, tolerance);

    QVector<double> x;
    QVector<double> y;
    QVector<double> y2;
    switch (curve) {
    case Curve::Limiter:
        x = limiterGrid();
        limiterCurve(x, y, a, soft);
        break;
    case Curve::Compressor:
        x = levelGrid();
        compressorCurve(x, y, a, b, soft);
        break;
    case Curve::Expander:
        x = levelGrid();
        expanderCurve(x, y, a, b, soft);
        break;
    case Curve::Agc:
        x = levelGrid();
        agcCurve(x, y, a, b, c);
        break;
    case Curve::GateLow:
    case Curve::GateHigh:
        x = noiseGateGrid();
        noiseGateCurves(x, y, y2, a, b, c);
        if (curve == Curve::GateHigh)
            y = y2;
        break;
    }
    QCOMPARE(y.size(), x.size());

    int checked = 0;
    for (int i = 0; i < x.size(); ++i) {
        if (x[i] < fromX || x[i] > toX)
            continue;
        ++checked;
        const QString where = QStringLiteral("x = %1 gives y = %2").arg(x[i]).arg(y[i], 0, 'g', 12);
        if (std::isnan(offset))
            QVERIFY2(std::isnan(y[i]), qPrintable(where));
        else if (std::isinf(offset))
            QVERIFY2(y[i] == offset, qPrintable(where));
        else
            QVERIFY2(std::fabs(y[i] - (offset + slope * x[i])) <= tolerance, qPrintable(where));
    }
    QVERIFY(checked > 0);
}

// A slope so close to 0 that the single-precision soft knee underflows to 0 (compressor) or
// overflows to infinity (expander) still gives a finite curve, bounded by the input.
void TestDrcCore::softKneeCurvesAreFinite_data()
{
    QTest::addColumn<Curve>("curve");
    QTest::addColumn<float>("threshold");
    QTest::addColumn<float>("b");
    QTest::newRow("compressor ratio 1.0001") << Curve::Compressor << -30.0f << 1.0001f;
    QTest::newRow("compressor ratio 1.001") << Curve::Compressor << -0.5f << 1.001f;
    QTest::newRow("compressor ratio 2") << Curve::Compressor << -80.0f << 2.0f;
    QTest::newRow("compressor ratio 1e9") << Curve::Compressor << -30.0f << 1e9f;
    QTest::newRow("compressor ratio inf") << Curve::Compressor << -30.0f << std::numeric_limits<float>::infinity();
    QTest::newRow("expander 99.99 %") << Curve::Expander << -30.0f << 0.9999f;
    QTest::newRow("expander 99.9 %") << Curve::Expander << -80.0f << 0.999f;
    QTest::newRow("expander 50 %") << Curve::Expander << -0.5f << 0.5f;
    QTest::newRow("expander 0.001 %") << Curve::Expander << -30.0f << 0.00001f;
}

void TestDrcCore::softKneeCurvesAreFinite()
{
    QFETCH(Curve, curve);
    QFETCH(float, threshold);
    QFETCH(float, b);
    const QVector<double> x = levelGrid();
    QVector<double> y;
    if (curve == Curve::Compressor)
        compressorCurve(x, y, threshold, b, true);
    else
        expanderCurve(x, y, threshold, b, true);
    QCOMPARE(y.size(), x.size());
    for (int i = 0; i < x.size(); ++i) {
        const QString where = QStringLiteral("x = %1 gives y = %2").arg(x[i]).arg(y[i]);
        QVERIFY2(std::isfinite(y[i]) || (curve == Curve::Expander && y[i] == -kInf), qPrintable(where));
        QVERIFY2(y[i] <= x[i] + 1e-9, qPrintable(where));
    }
}

void TestDrcCore::softLimiterStaysBelowPoint()
{
    const QVector<double> x = limiterGrid();
    QVector<double> y;
    limiterCurve(x, y, -10.0f, true);
    // The knee starts where g = 0.6366 * 10^(-10/20), about 3.9 dB below the point.
    for (int i = 0; i < x.size(); ++i) {
        if (x[i] <= -14.0)
            QCOMPARE(y[i], x[i]);
        else
            QVERIFY2(y[i] < x[i] && y[i] < -10.0, qPrintable(QString::number(x[i])));
        if (i > 0)
            QVERIFY(y[i] > y[i - 1]);
    }
    QVERIFY(y.last() > -10.1);
}

void TestDrcCore::noiseGateCurvesDifferOnlyBetweenThresholds()
{
    const QVector<double> x = noiseGateGrid();
    QVector<double> y1;
    QVector<double> y2;
    noiseGateCurves(x, y1, y2, -80.0f, -40.0f, -30.0f);
    for (int i = 0; i < x.size(); ++i) {
        if (x[i] > -79.9 && x[i] < -40.1)
            QVERIFY2(y1[i] != y2[i], qPrintable(QString::number(x[i])));
        else if (x[i] < -80.1 || x[i] > -39.9)
            QCOMPARE(y1[i], y2[i]);
    }
}

void TestDrcCore::nearestPixelRoundsHalvesUp()
{
    QCOMPARE(nearestPixel(10.5), 11.0);
    QCOMPARE(nearestPixel(10.49), 10.0);
    QCOMPARE(nearestPixel(-10.5), -10.0);
    QCOMPARE(nearestPixel(-10.51), -11.0);
}

void TestDrcCore::grabWindowIsStrict_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<bool>("grabs");

    QTest::newRow("on the marker") << 0.0 << 0.0 << true;
    QTest::newRow("4.99 dB right and below") << 4.99 << -4.99 << true;
    QTest::newRow("exactly 5 dB right") << 5.0 << 0.0 << false;
    QTest::newRow("exactly 5 dB below") << 0.0 << -5.0 << false;
    QTest::newRow("6 dB left") << -6.0 << 1.0 << false;
}

void TestDrcCore::grabWindowIsStrict()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(bool, grabs);
    QCOMPARE(withinGrabWindow(-20.0 + dx, -20.0 + dy, -20.0, -20.0), grabs);
}

void TestDrcCore::noiseGatePick_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("lowDb");
    QTest::addColumn<double>("highDb");
    QTest::addColumn<int>("picked");

    QTest::newRow("on THlow") << -70.0 << -70.0 << -70.0 << -50.0 << 0;
    QTest::newRow("on THhigh") << -50.0 << -50.0 << -70.0 << -50.0 << 1;
    // Plain distance would take THhigh here; weighting x by 1/x lets y decide.
    QTest::newRow("nearer THhigh in x, nearer THlow in y") << -66.5 << -69.0 << -70.0 << -66.0 << 0;
    QTest::newRow("halfway in y: x decides") << -52.0 << -60.0 << -70.0 << -50.0 << 1;
    QTest::newRow("exactly halfway: THlow") << -60.0 << -60.0 << -70.0 << -50.0 << 0;
}

void TestDrcCore::noiseGatePick()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, lowDb);
    QFETCH(double, highDb);
    QFETCH(int, picked);
    const double mx[2] = { lowDb, highDb };
    QCOMPARE(pickNoiseGateMarker(x, y, mx, mx), picked);
}

QTEST_GUILESS_MAIN(TestDrcCore)
#include "tst_drccore.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/drc/drcfields.h"
#include "core/drc/drcload.h"
#include "core/drc/markergeometry.h"
#include "core/drc/transfercurves.h"

#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

// These declarations let QTest::addColumn and QFETCH carry the DRC types through the data tables.
Q_DECLARE_METATYPE(DrcField)
Q_DECLARE_METATYPE(DrcWords)
Q_DECLARE_METATYPE(DrcControls)

namespace
{
// Selects the curve a curveEdgeCases row checks; GateLow and GateHigh pick the first or the second
// of the two outputs of noiseGateCurves.
enum class Curve { Limiter, Compressor, Expander, Agc, GateLow, GateHigh };

// In curveEdgeCases an offset of -kInf demands exact silence; in load_data kNaN marks a marker
// that must stay unset.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sets only words 113, 114, 115, 120 and 121, the words that the field layouts in
// fieldsRoundTrip_data name.
DrcWords drcWords(uint32_t w113, uint32_t w114, uint32_t w115, uint32_t w120, uint32_t w121)
{
    DrcWords w;
    w.setWord(113, w113);
    w.setWord(114, w114);
    w.setWord(115, w115);
    w.setWord(120, w120);
    w.setWord(121, w121);
    return w;
}

// The ranges of the page's form.
DrcRanges formRanges()
{
    // Both thresholds span -100..-20 dB, the third range -60..0 is the one GateVol clamps to in
    // load_data, the seventh range -40..-0.5 is the one the limiter point clamps to, and each time
    // spans 0..65535.
    const DrcRange threshold { -100, -20 };
    const DrcRange ms { 0, 65535 };
    return { threshold, threshold, { -60, 0 }, ms, ms, ms, { -40, -0.5 }, ms, ms };
}

// What a freshly built page shows, with `change` applied.
DrcControls shows(const std::function<void(DrcControls&)>& change = {})
{
    // Only the thresholds and the limiter point are set here; every other control keeps the
    // default of DrcControls.
    DrcControls c;
    c.thLow = -70;
    c.thHigh = -50;
    c.limiterPoint = -0.5;
    // An empty std::function means no change, so shows() alone is the fresh page.
    if (change)
        change(c);
    return c;
}

QString describe(const DrcControls& c)
{
    // Used in the QVERIFY2 messages in load, so a mismatch prints every control at once.
    return QStringLiteral("EN %1 THlow %2 THhigh %3 GateVol %4 AT %5 RT %6 noiseT %7 | EN %8 SOFT %9 point %10 AT %11 "
                          "RT %12")
        .arg(c.noiseGateEnable)
        .arg(c.thLow)
        .arg(c.thHigh)
        .arg(c.gateVol)
        .arg(c.noiseGateAttack)
        .arg(c.noiseGateRelease)
        .arg(c.detectTime)
        .arg(c.limiterEnable)
        .arg(c.limiterSoft)
        .arg(c.limiterPoint)
        .arg(c.limiterAttack)
        .arg(c.limiterRelease);
}

QString describe(const DrcWords& w)
{
    QStringList out;
    // Each index in DrcWords::kIndices is printed as eight zero-padded hex digits.
    for (int index : DrcWords::kIndices)
        out << QStringLiteral("%1: %2").arg(index).arg(w.word(index), 8, 16, QLatin1Char('0'));
    return out.join(QLatin1String(", "));
}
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

    void load_data();
    void load();
};

void TestDrcCore::fieldsRoundTrip_data()
{
    QTest::addColumn<DrcField>("field");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("isSigned");

    // Each row gives the word, lowest bit, width and signedness that the layout must report;
    // 113:0-7 means bits 0 to 7 of word 113.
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
    // The shift is done in 64 bits so that (1 << width) would stay defined even for width 32; for
    // example width 16 and shift 16 give 0xFFFF0000.
    const uint32_t mask = ((uint64_t(1) << width) - 1) << shift;
    // A signed 8-bit field covers -128..127, an unsigned 16-bit field 0..65535 and a flag 0..1,
    // and every value in the range is tried.
    const int lo = isSigned ? -(1 << (width - 1)) : 0;
    const int hi = isSigned ? (1 << (width - 1)) - 1 : (1 << width) - 1;
    // All zeros, all ones and a mixed pattern show that the neighbouring bits survive and that the
    // field's own old bits are overwritten.
    for (uint32_t background : { 0u, 0xFFFFFFFFu, 0xA5C3961Eu }) {
        for (int v = lo; v <= hi; ++v) {
            const uint32_t w = withDrcField(background, field, v);
            // Three checks: the bits outside the mask are unchanged, the field holds the low width
            // bits of v (so -1 at width 8 becomes 0xFF), and reading back gives v.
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

    // -12 in 8-bit two's complement is 0xF4; the conversion truncates toward zero rather than
    // rounding, so -12.7 does not become -13.
    QTest::newRow("-12.7 truncates to -12") << -12.7 << 0xF4;
    // The top of the control's range, -0.5, therefore stores 0 dB.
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
    // NaN has no whole-dB value, and the field gets 0.
    QTest::newRow("NaN gives 0") << std::nan("") << 0x00;
}

void TestDrcCore::limiterPointWholeDb()
{
    QFETCH(double, point);
    QFETCH(int, byte);
    // The leading :: selects the free function, because inside this slot the unqualified name
    // would find the slot of the same name.
    QCOMPARE(withDrcField(0, DrcField::LimiterPoint, ::limiterPointWholeDb(point)), uint32_t(byte));
}

void TestDrcCore::grids()
{
    const QVector<double> limiter = limiterGrid();
    // 50 points from -45 to 4 make a 1 dB step, and the level grid's 90 points from -85 to 4 do
    // too.
    QCOMPARE(limiter.size(), 50);
    QCOMPARE(limiter.first(), -45.0);
    QCOMPARE(limiter.last(), 4.0);
    const QVector<double> level = levelGrid();
    QCOMPARE(level.size(), 90);
    QCOMPARE(level.first(), -85.0);
    QCOMPARE(level.last(), 4.0);
    const QVector<double> gate = noiseGateGrid();
    // The gate grid steps by 0.5 dB: 180 points from -105 end at -105 + 179 * 0.5 = -15.5.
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
    // Grid points fall on whole dB, so -19 is the first point past a -20 point; a row checking one
    // side of a bend leaves out the bend itself.
    QTest::newRow("limiter -20: identity up to the point")
        << Curve::Limiter << -20.0f << none << none << false << -45.0 << -20.0 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("limiter -20: flat above the point")
        << Curve::Limiter << -20.0f << none << none << false << -19.0 << 4.0 << -20.0 << 0.0 << 1e-5;
    QTest::newRow("limiter -40: flat at -40 from -40 up")
        << Curve::Limiter << -40.0f << none << none << false << -40.0 << 4.0 << -40.0 << 0.0 << 1e-5;
    // A point outside -40..-0.5 is clamped before use, so -60 behaves like -40, and in the next
    // row 0 behaves like -0.5.
    QTest::newRow("limiter -60 clamps to -40")
        << Curve::Limiter << -60.0f << none << none << false << -39.0 << 4.0 << -40.0 << 0.0 << 1e-5;
    QTest::newRow("limiter 0 clamps to -0.5")
        << Curve::Limiter << 0.0f << none << none << false << 0.0 << 4.0 << -0.5 << 0.0 << 1e-5;
    QTest::newRow("compressor ratio 1: identity")
        << Curve::Compressor << -30.0f << 1.0f << none << false << -85.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    // Slope 0 puts the soft knee at 0 or at infinity; the curve is then the identity.
    QTest::newRow("compressor ratio 1 soft: identity")
        << Curve::Compressor << -30.0f << 1.0f << none << true << -85.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    // A ratio below 1, or an expander fraction of 1 or more, also means no change, whether the
    // knee is soft or hard.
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
    // At the threshold the output equals T, and above it y = T + (x - T)/99, which gives offset T
    // - T/99 = -40 + 40/99 and slope 1/99.
    QTest::newRow("compressor ratio 99: 1/99 dB per dB above")
        << Curve::Compressor << -40.0f << 99.0f << none << false << -39.0 << 4.0 << (-40.0 + 40.0 / 99.0)
        << (1.0 / 99.0) << 1e-4;
    // With T = -20 and ratio 4, y = -20 + (x + 20)/4 = -15 + 0.25x, so x = 0 gives -15.
    QTest::newRow("compressor ratio 4: T + (x - T)/4 above")
        << Curve::Compressor << -20.0f << 4.0f << none << false << -19.0 << 4.0 << -15.0 << 0.25 << 1e-4;
    // Fraction c gives slope 1/c below the threshold: y = -40 + 100(x + 40) = 3960 + 100x, so x =
    // -41 gives -140.
    QTest::newRow("expander 1 %: 100 dB per dB below")
        << Curve::Expander << -40.0f << 0.01f << none << false << -85.0 << -41.0 << 3960.0 << 100.0 << 1e-2;
    QTest::newRow("expander 1 %: identity from the threshold")
        << Curve::Expander << -40.0f << 0.01f << none << false << -40.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    // (1 - c)/c in double before rounding: d = 49 exactly, not 49.0000038 as in single.
    QTest::newRow("expander 2 %: 50 dB per dB below")
        << Curve::Expander << -40.0f << 0.02f << none << false << -85.0 << -60.0 << 1960.0 << 50.0 << 2e-5;
    // The slope is 1/0.99 = 100/99, and y = -40 + (100/99)(x + 40) has offset -40 + 4000/99 =
    // 40/99.
    QTest::newRow("expander 99 %: 1.0101 dB per dB below") << Curve::Expander << -40.0f << 0.99f << none << false
                                                           << -85.0 << -41.0 << (40.0 / 99.0) << (100.0 / 99.0) << 1e-3;
    QTest::newRow("AGC ratio 1: identity")
        << Curve::Agc << -20.0f << 1.0f << 48.0f << false << -85.0 << 4.0 << 0.0 << 1.0 << 1e-9;
    // The output goes halfway from x to the target -20, y = x + (-20 - x)/2 = -10 + 0.5x; the
    // gain, y - x, reaches its maximum of 10 exactly at x = -40.
    QTest::newRow("AGC -20 ratio 2 gain 10: halfway to the target from -40")
        << Curve::Agc << -20.0f << 2.0f << 10.0f << false << -40.0 << 4.0 << -10.0 << 0.5 << 1e-5;
    // Below -40 the halfway gain would exceed 10, and the curve must then be the identity rather
    // than a capped gain.
    QTest::newRow("AGC -20 ratio 2 gain 10: identity below -40")
        << Curve::Agc << -20.0f << 2.0f << 10.0f << false << -85.0 << -41.0 << 0.0 << 1.0 << 1e-9;
    // GateVol -60 is the bottom of its range, and it gives exact -inf below THlow instead of a 60
    // dB cut.
    QTest::newRow("gate -60 dB: silence below THlow")
        << Curve::GateLow << -70.0f << -50.0f << -60.0f << false << -105.0 << -70.5 << -kInf << 0.0 << 0.0;
    QTest::newRow("gate -60 dB: identity from THlow")
        << Curve::GateLow << -70.0f << -50.0f << -60.0f << false << -69.5 << -15.5 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("gate -60 dB: silence below THhigh")
        << Curve::GateHigh << -70.0f << -50.0f << -60.0f << false << -105.0 << -50.5 << -kInf << 0.0 << 0.0;
    // GateVol -20 gives y = x - 20 up to the last grid point below THhigh.
    QTest::newRow("gate -20 dB: 20 dB down below THhigh")
        << Curve::GateHigh << -70.0f << -50.0f << -20.0f << false << -105.0 << -50.5 << -20.0 << 1.0 << 1e-5;
    // When THlow lies above THhigh, both curves switch at THhigh alone, so the two outputs agree
    // everywhere.
    QTest::newRow("gate THlow above THhigh: curve 1 follows THhigh")
        << Curve::GateLow << -40.0f << -60.0f << -20.0f << false << -105.0 << -60.5 << -20.0 << 1.0 << 1e-5;
    QTest::newRow("gate THlow above THhigh: curve 1 identity from THhigh")
        << Curve::GateLow << -40.0f << -60.0f << -20.0f << false << -59.5 << -15.5 << 0.0 << 1.0 << 1e-9;
    QTest::newRow("gate THlow above THhigh: curve 2 the same")
        << Curve::GateHigh << -40.0f << -60.0f << -20.0f << false << -105.0 << -60.5 << -20.0 << 1.0 << 1e-5;
    // GateVol 0 removes the attenuation, so both curves are the identity over the whole grid.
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
        // Each curve function fills y for the given x; only the limiter, compressor and expander
        // take the soft flag.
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
        // The call fills both outputs: y for the curve that switches at THlow and y2 for the one
        // at THhigh; a GateHigh row checks the second by copying it into y.
        noiseGateCurves(x, y, y2, a, b, c);
        if (curve == Curve::GateHigh)
            y = y2;
        break;
    }
    QCOMPARE(y.size(), x.size());

    // Counting the checked points catches a row whose fromX..toX holds no grid point, which would
    // otherwise pass without checking anything.
    int checked = 0;
    for (int i = 0; i < x.size(); ++i) {
        if (x[i] < fromX || x[i] > toX)
            continue;
        ++checked;
        const QString where = QStringLiteral("x = %1 gives y = %2").arg(x[i]).arg(y[i], 0, 'g', 12);
        // An infinite expectation is compared exactly, because y - (offset + slope * x) would be
        // -inf - -inf = NaN and would fail every tolerance.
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
    // An infinite ratio and, further down, an expander fraction of 0.00001 test the extremes
    // beyond the form's ranges.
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
        // Only the expander may reach -inf, far below its threshold; the compressor must stay
        // finite at every point.
        QVERIFY2(std::isfinite(y[i]) || (curve == Curve::Expander && y[i] == -kInf), qPrintable(where));
        // Neither curve may raise the level; 1e-9 allows for rounding.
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
        // Grid points at or below -14 lie under the knee and must pass unchanged; above them the
        // output must stay under both the input and the point.
        if (x[i] <= -14.0)
            QCOMPARE(y[i], x[i]);
        else
            QVERIFY2(y[i] < x[i] && y[i] < -10.0, qPrintable(QString::number(x[i])));
        // The output must rise strictly with the input, so the knee never flattens completely.
        if (i > 0)
            QVERIFY(y[i] > y[i - 1]);
    }
    // At the top of the grid, 4 dB, the output must come within 0.1 dB of the point.
    QVERIFY(y.last() > -10.1);
}

void TestDrcCore::noiseGateCurvesDifferOnlyBetweenThresholds()
{
    const QVector<double> x = noiseGateGrid();
    QVector<double> y1;
    QVector<double> y2;
    noiseGateCurves(x, y1, y2, -80.0f, -40.0f, -30.0f);
    for (int i = 0; i < x.size(); ++i) {
        // The 0.1 dB margins leave out the two threshold points, where neither check applies;
        // strictly between them the two curves must differ.
        if (x[i] > -79.9 && x[i] < -40.1)
            QVERIFY2(y1[i] != y2[i], qPrintable(QString::number(x[i])));
        else if (x[i] < -80.1 || x[i] > -39.9)
            QCOMPARE(y1[i], y2[i]);
    }
}

void TestDrcCore::nearestPixelRoundsHalvesUp()
{
    // Halves round toward +infinity: 10.5 gives 11 but -10.5 gives -10, whereas std::round would
    // give -11.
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

    // The marker sits at (-20, -20); a point grabs it only if it lies strictly less than 5 dB away
    // in both x and y.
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
    // y = -60 is 10 dB from both markers, so x decides, and -52 is nearer to -50, giving THhigh
    // (1).
    QTest::newRow("halfway in y: x decides") << -52.0 << -60.0 << -70.0 << -50.0 << 1;
    // A full tie goes to THlow, index 0.
    QTest::newRow("exactly halfway: THlow") << -60.0 << -60.0 << -70.0 << -50.0 << 0;
}

void TestDrcCore::noiseGatePick()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, lowDb);
    QFETCH(double, highDb);
    QFETCH(int, picked);
    // One array serves as both the x and the y of the markers, because each marker sits on the
    // diagonal at its threshold.
    const double mx[2] = { lowDb, highDb };
    QCOMPARE(pickNoiseGateMarker(x, y, mx, mx), picked);
}

void TestDrcCore::load_data()
{
    QTest::addColumn<DrcWords>("stored");
    QTest::addColumn<DrcControls>("shown");
    QTest::addColumn<uint32_t>("w113"); // words 113 and 120 afterwards; the others never change
    QTest::addColumn<uint32_t>("w120");
    QTest::addColumn<DrcControls>("controls");
    QTest::addColumn<double>("thLowMarker"); // NaN: stays
    QTest::addColumn<double>("thHighMarker");
    QTest::addColumn<QVector<int>>("gateDrawn"); // THlow, THhigh, GateVol of the last drawing; empty: none
    QTest::addColumn<double>("limiterMarker"); // NaN: neither moved nor drawn

    const QVector<int> notDrawn;
    const uint32_t gate = 0x7F00CEBAu; // THlow -70, THhigh -50, GateVol 0: what a fresh page shows
    // THhigh 0 dB clamps to -20 and is taken (0xEC in bits 8-15); THlow 0 dB also clamps to -20
    // but is refused, so its byte stays 0, its marker stays and the drawing keeps the old -70,
    // though the control shows -20.
    QTest::newRow("all zero into a fresh page: THhigh -20 taken, THlow -20 refused")
        << drcWords(0, 0, 0, 0, 0) << shows() << 0x0000EC00u << 0u
        << shows([](DrcControls& c) { c.thLow = c.thHigh = -20; }) << kNaN << -20.0 << QVector<int> { -70, -20, 0 }
        << kNaN;
    // 0x80 is -128, which clamps to -40 and is written back as 0xD8; the upper bits of word 120
    // pass through.
    QTest::newRow("limiter 0x80 into a fresh page shows -40 and is rewritten 0xD8")
        << drcWords(gate, 0, 0, 0x3FFFFF80u, 0) << shows() << gate << 0x3FFFFFD8u
        << shows([](DrcControls& c) { c.limiterPoint = -40.0; }) << kNaN << kNaN << notDrawn << -40.0;
    // When the clamped value equals the shown one, no edit happens, so the stored 0x80 stays and
    // no marker moves.
    QTest::newRow("limiter 0x80 where -40 is shown keeps 0x80")
        << drcWords(gate, 0, 0, 0x3FFFFF80u, 0) << shows([](DrcControls& c) { c.limiterPoint = -40.0; }) << gate
        << 0x3FFFFF80u << shows([](DrcControls& c) { c.limiterPoint = -40.0; }) << kNaN << kNaN << notDrawn << kNaN;
    // +5 clamps to -0.5, which a fresh page already shows, so the word keeps 5.
    QTest::newRow("limiter +5 dB where -0.5 is shown keeps 5")
        << drcWords(gate, 0, 0, 0x00000005u, 0) << shows() << gate << 0x00000005u << shows() << kNaN << kNaN << notDrawn
        << kNaN;
    // Here the clamped -0.5 differs from the shown -12.3, so the edit writes the whole-dB value of
    // -0.5, which is 0, and moves the marker.
    QTest::newRow("limiter +5 dB where -12.3 is shown is rewritten 0")
        << drcWords(gate, 0, 0, 0x00000005u, 0) << shows([](DrcControls& c) { c.limiterPoint = -12.3; }) << gate << 0u
        << shows() << kNaN << kNaN << notDrawn << -0.5;
    // 0xF4 is -12 and 0x40000000 the soft bit; the shown value moves from -12.7 to -12.0, so the
    // marker moves, yet -12.0 truncates back to the same 0xF4.
    QTest::newRow("limiter -12 where -12.7 is shown: -12.0, same bits")
        << drcWords(gate, 0, 0, 0x400000F4u, 0) << shows([](DrcControls& c) { c.limiterPoint = -12.7; }) << gate
        << 0x400000F4u << shows([](DrcControls& c) {
               c.limiterPoint = -12.0;
               c.limiterSoft = true;
           })
        << kNaN << kNaN << notDrawn << -12.0;
    // The THhigh byte 0 means 0 dB, which clamps to -20 and is refused against the shown THlow
    // -20, so the byte stays 0; the THlow byte 0xE2 (-30) is taken, and the drawing shows -30 and
    // -20.
    QTest::newRow("THhigh 0 refused against THlow -20 keeps its bits; THlow -30 taken") << drcWords(0x000000E2u, 0, 0,
        0, 0) << shows([](DrcControls& c) { c.thLow = -20; }) << 0x000000E2u << 0u << shows([](DrcControls& c) {
        c.thLow = -30;
        c.thHigh = -20;
    }) << -30.0 << kNaN << QVector<int> { -30, -20, 0 } << kNaN;
    // 0x80 is -128, which clamps to the range's -100 and is written back as 0x9C; THhigh 0xCE
    // (-50) and GateVol 0 already match the page.
    QTest::newRow("THlow -128 clamps to -100, taken as 0x9C")
        << drcWords(0x7F00CE80u, 0, 0, 0, 0) << shows() << 0x7F00CE9Cu << 0u
        << shows([](DrcControls& c) { c.thLow = -100; }) << -100.0 << kNaN << QVector<int> { -100, -50, 0 } << kNaN;
    // 0x0A is +10 and 0xF6 is -10, and both clamp to -20; THhigh is rewritten as 0xEC while the
    // THlow byte keeps 0xF6.
    QTest::newRow("THhigh +10 taken as -20, THlow -10 clamps to -20 and is refused: drawn with the old THlow")
        << drcWords(0x00000AF6u, 0, 0, 0, 0) << shows() << 0x0000ECF6u << 0u
        << shows([](DrcControls& c) { c.thLow = c.thHigh = -20; }) << kNaN << -20.0 << QVector<int> { -70, -20, 0 }
        << kNaN;
    // 0x0A is +10, which clamps to 0, the value already shown, so nothing is written and nothing
    // is drawn.
    QTest::newRow("GateVol +10 where 0 is shown keeps 10")
        << drcWords(0x7F0ACEBAu, 0, 0, 0, 0) << shows() << 0x7F0ACEBAu << 0u << shows() << kNaN << kNaN << notDrawn
        << kNaN;
    QTest::newRow("GateVol +10 where -30 is shown is rewritten 0")
        << drcWords(0x7F0ACEBAu, 0, 0, 0, 0) << shows([](DrcControls& c) { c.gateVol = -30; }) << 0x7F00CEBAu << 0u
        << shows() << kNaN << kNaN << QVector<int> { -70, -50, 0 } << kNaN;
    // 0x9C is -100, which clamps to -60, is written back as 0xC4 and redraws the gate with -60.
    QTest::newRow("GateVol -100 clamps to -60, 0xC4")
        << drcWords(0x7F9CCEBAu, 0, 0, 0, 0) << shows() << 0x7FC4CEBAu << 0u
        << shows([](DrcControls& c) { c.gateVol = -60; }) << kNaN << kNaN << QVector<int> { -70, -50, -60 } << kNaN;
    // Word 113 holds THlow 0xC4 (-60), THhigh 0xE2 (-30) and GateVol 0xF6 (-10); 114 holds AT 1
    // and RT 2; the top half of 115 holds noiseT 0x64 = 100; 120 holds point 0xF6 (-10); 121 holds
    // AT 3 and RT 4.
    QTest::newRow("in-range fields, times and kept bits pass through")
        << drcWords(0x7FF6E2C4u, 0x00020001u, 0x0064FFFFu, 0x3FFFFFF6u, 0x00040003u) << shows() << 0x7FF6E2C4u
        << 0x3FFFFFF6u << shows([](DrcControls& c) {
               c.thLow = -60;
               c.thHigh = -30;
               c.gateVol = -10;
               c.noiseGateAttack = 1;
               c.noiseGateRelease = 2;
               c.detectTime = 100;
               c.limiterPoint = -10.0;
               c.limiterAttack = 3;
               c.limiterRelease = 4;
           })
        << -60.0 << -30.0 << QVector<int> { -60, -30, -10 } << -10.0;
    // Bit 31 of word 113 and bits 31 and 30 of word 120 set the enable and soft flags; they change
    // controls but move no marker and draw nothing.
    QTest::newRow("enable and soft bits alone draw nothing")
        << drcWords(0xFF00CEBAu, 0, 0, 0xC0000000u, 0) << shows() << 0xFF00CEBAu << 0xC0000000u
        << shows([](DrcControls& c) { c.noiseGateEnable = c.limiterEnable = c.limiterSoft = true; }) << kNaN << kNaN
        << notDrawn << kNaN;
}

// Loading the stored words into the controls gives the same words, controls, marker moves
// and drawings as the controls' edit rules running on every changed value; loading the
// result once more changes nothing.
void TestDrcCore::load()
{
    QFETCH(DrcWords, stored);
    QFETCH(DrcControls, shown);
    QFETCH(uint32_t, w113);
    QFETCH(uint32_t, w120);
    QFETCH(DrcControls, controls);
    QFETCH(double, thLowMarker);
    QFETCH(double, thHighMarker);
    QFETCH(QVector<int>, gateDrawn);
    QFETCH(double, limiterMarker);

    // A NaN in the table stands for an empty optional.
    const auto optional = [](double v) { return std::isnan(v) ? std::optional<double>() : std::optional<double>(v); };
    const DrcLoad load = loadDrcControls(stored, shown, formRanges());

    // Only words 113 and 120 may be rewritten, so every other word must come back as stored.
    DrcWords expected = stored;
    expected.setWord(113, w113);
    expected.setWord(120, w120);
    QVERIFY2(load.words == expected, qPrintable(describe(load.words)));
    QVERIFY2(load.controls == controls, qPrintable(describe(load.controls)));
    // The threshold markers are turned into optional<double> so that they compare directly with
    // the table's value.
    QCOMPARE(load.thLowMarker ? std::optional<double>(*load.thLowMarker) : std::nullopt, optional(thLowMarker));
    QCOMPARE(load.thHighMarker ? std::optional<double>(*load.thHighMarker) : std::nullopt, optional(thHighMarker));
    QCOMPARE(load.limiterMarker, optional(limiterMarker));
    QCOMPARE(bool(load.noiseGateDrawn), !gateDrawn.isEmpty());
    if (load.noiseGateDrawn) {
        const NoiseGateDrawing& d = *load.noiseGateDrawn;
        QCOMPARE((QVector<int> { d.thLow, d.thHigh, d.gateVol }), gateDrawn);
    }

    // Feeding the result back as both the words and the shown controls must change nothing and
    // report no marker move or drawing.
    const DrcLoad again = loadDrcControls(load.words, load.controls, formRanges());
    QVERIFY(again.words == load.words);
    QVERIFY(again.controls == load.controls);
    QVERIFY(!again.thLowMarker && !again.thHighMarker && !again.noiseGateDrawn && !again.limiterMarker);
}

QTEST_GUILESS_MAIN(TestDrcCore)
#include "tst_drccore.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The equalizer's widget-free pieces: band word encoding, the frequency display rule and
// band picking, and the design inputs the curve takes from the stored fields.
#include "core/eq/bandpick.h"
#include "core/eq/eqbanddesign.h"
#include "core/eq/eqregisters.h"
#include "core/eq/eqsetload.h"
#include "core/eq/frequencydisplay.h"

#include <QtTest>

using namespace EqRegisters;

// Qt Test runs each private slot as a test, and a slot named X_data supplies the rows that slot X
// reads with QFETCH, one run per row.
class TestEqRegisters : public QObject
{
    Q_OBJECT

private slots:
    void wordIndices_data();
    void wordIndices();
    void fieldsKeepOtherBits();
    void gainRoundTripsOverWholeRange();
    void frequencyRoundTripsOverWholeRange();
    void qRoundTripsOverWholeRange();
    void encodedFields_data();
    void encodedFields();
    void typeField_data();
    void typeField();
    void designUsesStoredFields_data();
    void designUsesStoredFields();
    void frequencyDisplay_data();
    void frequencyDisplay();
    void pick_data();
    void pick();
    void loadNormalisesSet_data();
    void loadNormalisesSet();
    void normalisedBandsStayPut();
};

void TestEqRegisters::wordIndices_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("header");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // The rows show the layout. Set s has its header at 24 + 12·s, and band b's words follow at
    // header + 2 + 2·b and the next index. For example, DAC band 2 is 36 + 2 + 4 = 42, then 43.
    QTest::newRow("ADC band 0") << 0 << 0 << 24 << 26 << 27;
    QTest::newRow("ADC band 4") << 0 << 4 << 24 << 34 << 35;
    QTest::newRow("DAC band 0") << 1 << 0 << 36 << 38 << 39;
    QTest::newRow("DAC band 2") << 1 << 2 << 36 << 42 << 43;
    QTest::newRow("DAC band 4") << 1 << 4 << 36 << 46 << 47;
}

void TestEqRegisters::wordIndices()
{
    QFETCH(int, set);
    QFETCH(int, band);
    QFETCH(int, header);
    QFETCH(int, first);
    QFETCH(int, second);
    QCOMPARE(headerWord(set), header);
    QCOMPARE(gainFrequencyWord(set, band), first);
    QCOMPARE(qTypeWord(set, band), second);
}

void TestEqRegisters::fieldsKeepOtherBits()
{
    // Every encoder must leave all bits outside its field exactly as they were.
    for (uint32_t background : { 0x00000000u, 0xFFFFFFFFu, 0xA5A5A5A5u, 0x5A5A5A5Au }) {
        // Each background is tried with each encoder, so a stray write or clear of any outside bit
        // shows up under at least one of the four patterns.
        QCOMPARE(withAllEnable(background, true) & ~kAllEnableMask, background & ~kAllEnableMask);
        QCOMPARE(withAllEnable(background, false) & ~kAllEnableMask, background & ~kAllEnableMask);
        QCOMPARE(withGain(background, -7.3) & ~kGainMask, background & ~kGainMask);
        QCOMPARE(withFrequency(background, 4321.9) & ~kFrequencyMask, background & ~kFrequencyMask);
        QCOMPARE(withQ(background, 4.2) & ~kQMask, background & ~kQMask);
        QCOMPARE(withType(background, 3) & ~kTypeMask, background & ~kTypeMask);
    }
    // These two checks pin the enable flag to bit 0: setting it turns FFFFFFFE into FFFFFFFF, and
    // clearing it turns FFFFFFFF into FFFFFFFE.
    QCOMPARE(withAllEnable(0xFFFFFFFEu, true), 0xFFFFFFFFu);
    QCOMPARE(withAllEnable(0xFFFFFFFFu, false), 0xFFFFFFFEu);
}

void TestEqRegisters::gainRoundTripsOverWholeRange()
{
    for (int tenths = -120; tenths <= 120; ++tenths) {
        // The gain is rounded, not truncated, into tenths. A double such as -0.3 that is not exact
        // still lands on -3, and the upper half 0x1234 must come through unchanged.
        const uint32_t word = withGain(0x12340000u, tenths * 0.1);
        QCOMPARE(word >> 16, 0x1234u);
        // The low half holds signed tenths of a dB in two's complement. The int16_t cast reads
        // -3.5 dB (0xFFDD) back as -35.
        QCOMPARE(int(int16_t(word & 0xFFFF)), tenths);
        QCOMPARE(qRound(gainOf(word) * 10.0), tenths);
    }
}

void TestEqRegisters::frequencyRoundTripsOverWholeRange()
{
    for (int hz = 15; hz <= 20000; ++hz) {
        // A value with hundredths, as a drag in kilohertz mode leaves it, stores whole Hz.
        const uint32_t word = withFrequency(0x0000BEEFu, hz + 0.99);
        QCOMPARE(word & 0xFFFF, 0xBEEFu);
        QCOMPARE(frequencyOf(word), double(hz));
    }
}

void TestEqRegisters::qRoundTripsOverWholeRange()
{
    // Every Q the control can hold (0.2 .. 60.0 in steps of 0.1) survives store and load.
    for (int tenths = 2; tenths <= 600; ++tenths) {
        const double q = tenths / 10.0;
        const uint32_t word = withQ(0xFFFF0000u, q);
        QCOMPARE(word >> 16, 0xFFFFu);
        // Q is stored in thousandths in the low half, so Q 0.7 is 700 and Q 60.0 is 60000
        // (0xEA60). It still fits in 16 bits.
        QCOMPARE(int(word & 0xFFFF), tenths * 100);
        QCOMPARE(qRound(qOf(word) * 10.0), tenths);
    }
}

void TestEqRegisters::encodedFields_data()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<uint32_t>("word");
    // Worked example: +3.5 dB is 35 = 0x0023 in the low half, and 1000 Hz is 0x03E8 in the high
    // half. -3.5 dB becomes 0xFFDD.
    QTest::newRow("+3.5 dB at 1000 Hz") << 3.5 << 1000.0 << 0x03E80023u;
    QTest::newRow("-3.5 dB at 1000 Hz") << -3.5 << 1000.0 << 0x03E8FFDDu;
    QTest::newRow("-12.0 dB at 15 Hz") << -12.0 << 15.0 << 0x000FFF88u;
    QTest::newRow("+12.0 dB at 20000 Hz") << 12.0 << 20000.0 << 0x4E200078u;
    // 3.46 dB is 34.6 tenths, which rounds to 35 (0x23). 1230.9999 Hz truncates to 1230 (0x4CE).
    QTest::newRow("gain rounds, frequency truncates") << 3.46 << 1230.9999 << 0x04CE0023u;
    // -34.6 tenths rounds to -35 (0xFFDD), away from zero like the positive case. 61 Hz is 0x3D.
    QTest::newRow("negative gain rounds to nearest") << -3.46 << 61.0 << 0x003DFFDDu;
}

void TestEqRegisters::encodedFields()
{
    QFETCH(double, gain);
    QFETCH(double, frequency);
    QFETCH(uint32_t, word);
    // The gain and frequency fields do not overlap, so encoding them one after the other on a zero
    // word yields exactly the expected word.
    QCOMPARE(withFrequency(withGain(0, gain), frequency), word);
}

void TestEqRegisters::typeField_data()
{
    QTest::addColumn<double>("type");
    QTest::addColumn<uint32_t>("expected");
    // The type sits in bits 16 to 18 of the Q/type word. The encoder cuts the double down to an
    // integer and keeps three bits, so 3.9 gives 3 and 9 gives 9 & 7 = 1.
    QTest::newRow("Peak") << 0.0 << 0u;
    QTest::newRow("HighShelf") << 4.0 << 4u;
    QTest::newRow("fraction truncates") << 3.9 << 3u;
    QTest::newRow("masked to three bits") << 9.0 << 1u;
}

void TestEqRegisters::typeField()
{
    QFETCH(double, type);
    QFETCH(uint32_t, expected);
    // 0xFFF8EA60 has Q 60000 below and every bit above set, except the three type bits. OR-ing the
    // expected type in at bit 16 must then reproduce the word.
    const uint32_t word = withType(0xFFF8EA60u, type);
    QCOMPARE(word, 0xFFF8EA60u | (expected << 16));
    QCOMPARE(uint32_t(typeOf(word)), expected);
}

void TestEqRegisters::designUsesStoredFields_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("q");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("freq10");
    QTest::addColumn<int>("gain10");
    QTest::addColumn<int>("q1000");

    // Rows where truncating the control's value (what the curve once took) differs from the
    // stored field, and plain rows that must not move.
    QTest::newRow("Q 32.3 stored as 32300, not 32299") << 1000.0 << 6.0 << 32.3 << 0 << 10000 << 60 << 32300;
    QTest::newRow("Q 0.7 stored as 700") << 1000.0 << 6.0 << 0.7 << 0 << 10000 << 60 << 700;
    QTest::newRow("Q 60 range end") << 1000.0 << 0.0 << 60.0 << 2 << 10000 << 0 << 60000;
    QTest::newRow("1234.56 Hz from a kHz drag runs at 1234 Hz") << 1234.56 << 0.0 << 1.0 << 0 << 12340 << 0 << 1000;
    QTest::newRow("15.99 Hz runs at 15 Hz") << 15.99 << 0.0 << 1.0 << 3 << 150 << 0 << 1000;
    QTest::newRow("20000 Hz range end") << 20000.0 << 0.0 << 1.0 << 4 << 200000 << 0 << 1000;
    QTest::newRow("gain -3.46 dB rounds to -3.5") << 1000.0 << -3.46 << 1.0 << 0 << 10000 << -35 << 1000;
    QTest::newRow("gain 5.96 dB rounds to 6.0") << 1000.0 << 5.96 << 1.0 << 0 << 10000 << 60 << 1000;
    QTest::newRow("gain -12 dB range end") << 1000.0 << -12.0 << 1.0 << 1 << 10000 << -120 << 1000;
}

void TestEqRegisters::designUsesStoredFields()
{
    QFETCH(double, frequency);
    QFETCH(double, gain);
    QFETCH(double, q);
    QFETCH(int, type);
    QFETCH(int, freq10);
    QFETCH(int, gain10);
    QFETCH(int, q1000);

    // fromBandValues must give each design input exactly as the encoders store it: Hz·10 from the
    // truncated whole Hz, gain in rounded tenths, and Q in rounded thousandths.
    const BandDesign d = EqBandDesign::fromBandValues(frequency, gain, q, type);
    QCOMPARE(d.freq10, freq10);
    QCOMPARE(d.gain10, gain10);
    QCOMPARE(d.q1000, q1000);
    QCOMPARE(int(d.type), type);
    QCOMPARE(d.sampleRate, kEqSampleRate);

    // The same inputs come from the words a store writes, whatever else they hold.
    const uint32_t gainFrequency = withFrequency(withGain(0xFFFFFFFFu, gain), frequency);
    // The upper bits are set everywhere except the type field, so the decoder's masking is
    // exercised. The type is written after Q because both encoders touch only their own bits.
    const uint32_t qType = withType(withQ(0xFFF80000u, q), type);
    const BandDesign fromWords = EqBandDesign::fromWords(gainFrequency, qType);
    QCOMPARE(fromWords.freq10, freq10);
    QCOMPARE(fromWords.gain10, gain10);
    QCOMPARE(fromWords.q1000, q1000);
    QCOMPARE(int(fromWords.type), type);
}

void TestEqRegisters::frequencyDisplay_data()
{
    QTest::addColumn<double>("controlValue");
    QTest::addColumn<bool>("kiloHertz");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<bool>("showKiloHertz");
    QTest::addColumn<double>("shownValue");
    // In Hz mode the control value is the frequency itself. In kHz mode it is multiplied by 1000
    // and 0.0001 Hz is added (0.5 kHz gives 500.0001). The result is then clamped to 15 to 20000
    // Hz, which removes the bias at either end.
    QTest::newRow("1500 Hz goes to kHz") << 1500.0 << false << 1500.0 << true << 1.5;
    QTest::newRow("0.5 kHz goes to Hz") << 0.5 << true << 500.0001 << false << 500.0001;
    QTest::newRow("0 kHz clamps to 15 Hz") << 0.0 << true << 15.0 << false << 15.0;
    QTest::newRow("300 kHz clamps to 20000 Hz") << 300.0 << true << 20000.0 << true << 20.0;
    QTest::newRow("1.00 kHz stays in kHz") << 1.0 << true << 1000.0001 << true << 1.0000001;
    // The switch to kHz display happens at 1000 Hz: 999 Hz stays in Hz and 1000 Hz moves to kHz.
    // In kHz the shown value is the frequency over 1000, so 1000.0001 shows as 1.0000001.
    QTest::newRow("999 Hz stays in Hz") << 999.0 << false << 999.0 << false << 999.0;
    QTest::newRow("1000 Hz goes to kHz") << 1000.0 << false << 1000.0 << true << 1.0;
    QTest::newRow("1.23 kHz keeps its bias") << 1.23 << true << 1230.0001 << true << 1.2300001;
}

void TestEqRegisters::frequencyDisplay()
{
    QFETCH(double, controlValue);
    QFETCH(bool, kiloHertz);
    QFETCH(double, frequency);
    QFETCH(bool, showKiloHertz);
    QFETCH(double, shownValue);
    const double f = FrequencyDisplay::frequencyFromControl(controlValue, kiloHertz);
    // The comparison uses a 1e-9 tolerance because 0.5·1000 + 0.0001 and similar sums are not
    // exact in binary.
    QVERIFY2(qAbs(f - frequency) < 1e-9, qPrintable(QString::number(f, 'f', 10)));
    const FrequencyDisplay::Mode mode = FrequencyDisplay::modeFor(f);
    QCOMPARE(mode.kiloHertz, showKiloHertz);
    QVERIFY(qAbs(mode.value - shownValue) < 1e-9);
    QCOMPARE(QString::fromLatin1(mode.suffix), mode.kiloHertz ? QStringLiteral(" kHz") : QStringLiteral(" Hz"));
    // Each unit carries its own control settings: two decimals and a minimum of 0 in kHz, no
    // decimals and a minimum of 15 in Hz.
    QCOMPARE(mode.decimals, mode.kiloHertz ? 2 : 0);
    QCOMPARE(mode.minimum, mode.kiloHertz ? 0.0 : 15.0);
}

void TestEqRegisters::pick_data()
{
    // Bands as the page holds them: five in use, ten unused slots at frequency 0.
    QTest::addColumn<QVector<double>>("frequencies");
    QTest::addColumn<QVector<double>>("gains");
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("gy");
    QTest::addColumn<int>("picked");
    // The rows bracket the reach. About 4 % off in frequency with 1 dB off in gain is picked.
    // About 6 % off, or 1.6 dB off at the same frequency, returns -1.
    QVector<double> f { 61, 122, 1000, 4000, 10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    QVector<double> g(15, 0.0);
    g[2] = 3.0;
    QTest::newRow("on the point") << f << g << 1000.0 << 3.0 << 2;
    QTest::newRow("4 % above, 1 dB above") << f << g << 1000.0 / 0.96 << 4.0 << 2;
    QTest::newRow("4 % below, 1 dB below") << f << g << 1000.0 / 1.04 << 2.0 << 2;
    QTest::newRow("6 % away, same gain") << f << g << 1000.0 / 0.94 << 3.0 << -1;
    QTest::newRow("6 % away, other side") << f << g << 1000.0 / 1.06 << 3.0 << -1;
    QTest::newRow("1.6 dB away") << f << g << 1000.0 << 4.6 << -1;
    QTest::newRow("far from everything") << f << g << 300.0 << 0.0 << -1;
    QTest::newRow("cursor at the low end") << f << g << 10.0 << 0.0 << -1;
    QVector<double> same = f;
    same[1] = 1000.0;
    QVector<double> sameGain = g;
    sameGain[1] = 3.0;
    // Bands 1 and 2 coincide at 1000 Hz and 3 dB. The lower index wins the tie.
    QTest::newRow("two points in one place: lower band") << same << sameGain << 1010.0 << 3.2 << 1;
    // The nearer of two candidates wins even when both are within reach.
    QVector<double> close = f;
    close[3] = 1030.0;
    QVector<double> closeGain = g;
    closeGain[3] = 3.0;
    // The cursor at 1025 Hz is 0.5 % from band 3 at 1030 Hz and 2.5 % from band 2 at 1000 Hz, so
    // band 3 is returned.
    QTest::newRow("nearer of two neighbours") << close << closeGain << 1025.0 << 3.0 << 3;
    // Unused slots sit at frequency 0, yet a cursor at 0 Hz still picks nothing.
    QTest::newRow("zero cursor frequency") << f << g << 0.0 << 0.0 << -1;
}

void TestEqRegisters::pick()
{
    QFETCH(QVector<double>, frequencies);
    QFETCH(QVector<double>, gains);
    QFETCH(double, fx);
    QFETCH(double, gy);
    QFETCH(int, picked);
    // pickBand takes parallel arrays and a count, and returns the chosen index or -1.
    QCOMPARE(pickBand(fx, gy, frequencies.constData(), gains.constData(), frequencies.size()), picked);
}

void TestEqRegisters::loadNormalisesSet_data()
{
    // One band's two words as stored and as showing the set leaves them (the words the page
    // stored back when its controls echoed a load), with the values the controls show.
    QTest::addColumn<int>("band");
    QTest::addColumn<uint32_t>("first");
    QTest::addColumn<uint32_t>("second");
    QTest::addColumn<uint32_t>("normalFirst");
    QTest::addColumn<uint32_t>("normalSecond");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("q");
    QTest::addColumn<int>("type");
    QTest::newRow("Q 707 shows 0.7, becomes 700")
        << 3 << 0x03E80023u << 0x000102C3u << 0x03E80023u << 0x000102BCu << 1000.0 << 3.5 << 0.7 << 1;
    QTest::newRow("Q 750 rounds up to 0.8")
        << 0 << 0x01F40000u << 750u << 0x01F40000u << 800u << 500.0 << 0.0 << 0.8 << 0;
    QTest::newRow("Q 249 rounds down to 0.2")
        << 1 << 0x01F40000u << 249u << 0x01F40000u << 200u << 500.0 << 0.0 << 0.2 << 0;
    QTest::newRow("Q 32299 shows 32.3, becomes 32300")
        << 2 << 0x01F40000u << 32299u << 0x01F40000u << 32300u << 500.0 << 0.0 << 32.3 << 0;
    QTest::newRow("Q 0.1 clamps to 0.2") << 4 << 0x01F40000u << 100u << 0x01F40000u << 200u << 500.0 << 0.0 << 0.2 << 0;
    // The normalised fields clamp to the control ranges. Q goes to 0.2 to 60 (0xEA60), frequency
    // to 15 to 20000 Hz (0x000F to 0x4E20), and gain to ±12 dB (0x0078 and 0xFF88).
    QTest::newRow("Q 65.535 clamps to 60")
        << 3 << 0x01F40000u << 0x0000FFFFu << 0x01F40000u << 0x0000EA60u << 500.0 << 0.0 << 60.0 << 0;
    QTest::newRow("Q 60.0 stays") << 3 << 0x01F40000u << 0x0000EA60u << 0x01F40000u << 0x0000EA60u << 500.0 << 0.0
                                  << 60.0 << 0;
    QTest::newRow("all zero: 15 Hz, Q 0.2")
        << 0 << 0x00000000u << 0x00000000u << 0x000F0000u << 200u << 15.0 << 0.0 << 0.2 << 0;
    QTest::newRow("14 Hz becomes 15") << 1 << 0x000E0000u << 700u << 0x000F0000u << 700u << 15.0 << 0.0 << 0.7 << 0;
    QTest::newRow("30000 Hz clamps to 20000")
        << 3 << 0x75300000u << 700u << 0x4E200000u << 700u << 20000.0 << 0.0 << 0.7 << 0;
    QTest::newRow("65535 Hz clamps to 20000")
        << 3 << 0xFFFF0000u << 700u << 0x4E200000u << 700u << 20000.0 << 0.0 << 0.7 << 0;
    QTest::newRow("+20 dB clamps to +12")
        << 3 << 0x01F400C8u << 700u << 0x01F40078u << 700u << 500.0 << 12.0 << 0.7 << 0;
    QTest::newRow("-25.6 dB clamps to -12")
        << 3 << 0x01F4FF00u << 700u << 0x01F4FF88u << 700u << 500.0 << -12.0 << 0.7 << 0;
    QTest::newRow("most negative gain field clamps to -12")
        << 2 << 0x01F48000u << 700u << 0x01F4FF88u << 700u << 500.0 << -12.0 << 0.7 << 0;
    QTest::newRow("-12.0 dB stays") << 3 << 0x01F4FF88u << 700u << 0x01F4FF88u << 700u << 500.0 << -12.0 << 0.7 << 0;
    // Only Q, frequency and gain are changed. The type field keeps 6 or 7, and the upper bits of
    // the second word (for example 0xABC4, whose low three bits give type 4) are kept as stored.
    QTest::newRow("type 6 keeps the field")
        << 3 << 0x01F40000u << 0x000602BCu << 0x01F40000u << 0x000602BCu << 500.0 << 0.0 << 0.7 << 6;
    QTest::newRow("type 7 with device bits keeps both")
        << 3 << 0x01F40000u << 0xFFFF02BCu << 0x01F40000u << 0xFFFF02BCu << 500.0 << 0.0 << 0.7 << 7;
    QTest::newRow("device bits kept while Q changes")
        << 4 << 0x3A980000u << 0xABC402C3u << 0x3A980000u << 0xABC402BCu << 15000.0 << 0.0 << 0.7 << 4;
    QTest::newRow("15 kHz, Q 2.0, low shelf stays")
        << 3 << 0x3A980000u << 0x000307D0u << 0x3A980000u << 0x000307D0u << 15000.0 << 0.0 << 2.0 << 3;
}

void TestEqRegisters::loadNormalisesSet()
{
    QFETCH(int, band);
    QFETCH(uint32_t, first);
    QFETCH(uint32_t, second);
    QFETCH(uint32_t, normalFirst);
    QFETCH(uint32_t, normalSecond);
    QFETCH(double, frequency);
    QFETCH(double, gain);
    QFETCH(double, q);
    QFETCH(int, type);

    const EqSetLoad::ShownBand shown = EqSetLoad::shownBand(first, second);
    QCOMPARE(shown.frequencyHz, frequency);
    QCOMPARE(shown.gainDb, gain);
    QCOMPARE(shown.q, q);
    QCOMPARE(shown.type, type);

    // The band among others that are already as the controls hold them; the header and the
    // spare word belong to the device beyond bit 0 and are never touched.
    QVector<uint32_t> set { 0xFEDCBA99u, 0x5A5A1234u };
    // The filler bands (61 Hz, -3.5 dB; Q 0.7, type 0, upper bits set) are already in normal form,
    // so any change outside the tested band shows as a mismatch.
    for (int j = 0; j < kBandsPerSet; ++j)
        set << 0x003DFFDDu << (0xFFF80000u | 700u);
    // Band b's two words sit at 2 + 2·b and 3 + 2·b, after the header at 0 and the spare word at
    // 1.
    set[2 + 2 * band] = first;
    set[3 + 2 * band] = second;
    QVector<uint32_t> expected = set;
    expected[2 + 2 * band] = normalFirst;
    expected[3 + 2 * band] = normalSecond;
    QCOMPARE(EqSetLoad::normalisedSet(set), expected);
    // Normalising twice changes nothing more.
    QCOMPARE(EqSetLoad::normalisedSet(expected), expected);
}

void TestEqRegisters::normalisedBandsStayPut()
{
    // Every value the controls can hold is stored so that showing it again gives the same
    // words: gain over its whole range in 0.1 dB steps, Q over its whole range in 0.1 steps.
    for (int tenths = -120; tenths <= 120; ++tenths) {
        // Every gain step from -12.0 to +12.0 dB at 1000 Hz must already be normal, so loading and
        // storing it again rewrites nothing.
        const uint32_t word = withFrequency(withGain(0, tenths / 10.0), 1000.0);
        QCOMPARE(EqSetLoad::normalisedGainFrequency(word), word);
    }
    for (int tenths = 2; tenths <= 600; ++tenths) {
        // The upper bits 0x0003 mean type 3. Q is checked in thousandths, and it must decode back
        // to the same tenths value the control held.
        const uint32_t word = withQ(0x00030000u, tenths / 10.0);
        QCOMPARE(EqSetLoad::normalisedQType(word), word);
        QCOMPARE(EqSetLoad::shownBand(0, word).q, tenths / 10.0);
    }
    // A short list is not a set: nothing to normalise.
    const QVector<uint32_t> shortList { 0u, 0u, 0u };
    // A three-word list is too short for the set layout, and it comes back unchanged.
    QCOMPARE(EqSetLoad::normalisedSet(shortList), shortList);
}

// QTEST_GUILESS_MAIN builds main without a GUI application object. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestEqRegisters)
#include "tst_eqregisters.moc"

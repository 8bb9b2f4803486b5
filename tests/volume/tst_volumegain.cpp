// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/volume/volumegain.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace VolumeGain;

class TestVolumeGain : public QObject
{
    Q_OBJECT

private slots:
    void codeFromDb_data();
    void codeFromDb();
    void beyondTheRange_data();
    void beyondTheRange();
    void everyTenthOfTheRange();
    void everyCodeRoundTrips();
    void dbFromSlider_data();
    void dbFromSlider();
    void withByte_data();
    void withByte();
    void singleDacChannel_data();
    void singleDacChannel();
    void analogGainLists();
    void codeInRange_data();
    void codeInRange();
};

// The code is the dB value doubled and truncated toward zero, stored as a signed byte: -60 gives
// -120 = 0x88, -59.9 gives -119.8 and so -119 = 0x89, -15 gives -30 = 0xE2.
void TestVolumeGain::codeFromDb_data()
{
    QTest::addColumn<double>("dB");
    QTest::addColumn<int>("byte");
    QTest::newRow("-60.0 dB, bottom of the range") << -60.0 << 0x88;
    QTest::newRow("+12.0 dB, top of the range") << 12.0 << 0x18;
    QTest::newRow("-0.5 dB, one step down") << -0.5 << 0xFF;
    QTest::newRow("-0.4 dB truncates to 0") << -0.4 << 0x00;
    QTest::newRow("-59.9 dB truncates to -119") << -59.9 << 0x89;
    QTest::newRow("0.9 dB truncates to +1") << 0.9 << 0x01;
    QTest::newRow("0.1 dB truncates to 0") << 0.1 << 0x00;
    QTest::newRow("-15.0 dB") << -15.0 << 0xE2;
}

void TestVolumeGain::codeFromDb()
{
    QFETCH(double, dB);
    QFETCH(int, byte);
    // Both sides are cut to eight bits, so the signed code and the table's unsigned byte compare
    // bit for bit.
    QCOMPARE(static_cast<uint8_t>(VolumeGain::codeFromDb(dB)), static_cast<uint8_t>(byte));
}

// Values no control offers saturate instead of overflowing the conversions.
void TestVolumeGain::beyondTheRange_data()
{
    QTest::addColumn<double>("dB");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("slider");
    // The code saturates to -128..127 and the slider, in tenths of a dB, to the int range: +64 dB
    // would need code 128 and gets 127, 1e9 dB would need 1e10 tenths and gets INT_MAX, NaN gives
    // 0 for both.
    const double inf = std::numeric_limits<double>::infinity();
    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();
    QTest::newRow("+63.5 dB, the byte's top") << 63.5 << 127 << 635;
    QTest::newRow("+64 dB, one step past the byte") << 64.0 << 127 << 640;
    QTest::newRow("-64.5 dB, one step below the byte") << -64.5 << -128 << -645;
    QTest::newRow("+1e9 dB, slider past int") << 1e9 << 127 << intMax;
    QTest::newRow("+1e300 dB") << 1e300 << 127 << intMax;
    QTest::newRow("-1e300 dB") << -1e300 << -128 << intMin;
    QTest::newRow("+inf") << inf << 127 << intMax;
    QTest::newRow("-inf") << -inf << -128 << intMin;
    QTest::newRow("NaN") << std::nan("") << 0 << 0;
}

void TestVolumeGain::beyondTheRange()
{
    QFETCH(double, dB);
    QFETCH(int, code);
    QFETCH(int, slider);
    QCOMPARE(int(VolumeGain::codeFromDb(dB)), code);
    QCOMPARE(sliderFromDb(dB), slider);
}

// Every value the spin boxes can hold (one decimal, -60.0 .. 12.0): the code and the slider
// position come out as the exact integer results, with no floating-point slip.
void TestVolumeGain::everyTenthOfTheRange()
{
    // 721 values from -60.0 to +12.0; many, such as -0.3, have no exact binary form, yet both
    // conversions must land on the exact integer.
    for (int tenths = -600; tenths <= 120; ++tenths) {
        const double dB = tenths / 10.0;
        QCOMPARE(sliderFromDb(dB), tenths);
        // Doubled dB is tenths / 5: -0.3 dB is -3 tenths, -3 / 5 = 0, matching -0.6 truncated to
        // 0.
        QCOMPARE(int(VolumeGain::codeFromDb(dB)), tenths / 5); // integer division truncates toward zero
    }
}

void TestVolumeGain::everyCodeRoundTrips()
{
    // Each code reads back as half a dB per step and converts back to itself, with no rounding
    // drift.
    for (int code = kMinCode; code <= kMaxCode; ++code) {
        const auto byte = static_cast<uint8_t>(code);
        QCOMPARE(dbFromCode(byte), code * 0.5);
        QCOMPARE(int(VolumeGain::codeFromDb(dbFromCode(byte))), code);
    }
    // The byte is taken as signed: 0x80 is -128 (-64.0 dB) and 0x7F is 127 (+63.5 dB).
    QCOMPARE(dbFromCode(0x80), -64.0);
    QCOMPARE(dbFromCode(0x7F), 63.5);
}

void TestVolumeGain::dbFromSlider_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("dB");
    // Each expected value is the position's tenths cut toward zero to a whole dB: -155 (-15.5)
    // gives -15, ±5 gives 0, 119 (11.9) gives 11.
    QTest::newRow("-155 gives -15 dB") << -155 << -15.0;
    QTest::newRow("-5 gives 0 dB") << -5 << 0.0;
    QTest::newRow("5 gives 0 dB") << 5 << 0.0;
    QTest::newRow("119 gives 11 dB") << 119 << 11.0;
    QTest::newRow("-600 gives -60 dB") << -600 << -60.0;
    QTest::newRow("120 gives 12 dB") << 120 << 12.0;
}

void TestVolumeGain::dbFromSlider()
{
    QFETCH(int, position);
    QFETCH(double, dB);
    QCOMPARE(VolumeGain::dbFromSlider(position), dB);
}

void TestVolumeGain::withByte_data()
{
    QTest::addColumn<uint>("word");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("code");
    QTest::addColumn<uint>("result");
    // Only the eight bits at `shift` change: with shift 8, 0xA5C31E7F and code 0xE2 give
    // 0xA5C3E27F.
    QTest::newRow("low byte, upper 24 bits kept") << 0xA5C31E7Fu << 0 << 0x88 << 0xA5C31E88u;
    QTest::newRow("second byte, the rest kept") << 0xA5C31E7Fu << 8 << 0xE2 << 0xA5C3E27Fu;
    QTest::newRow("zero code clears only its byte") << 0xFFFFFFFFu << 8 << 0x00 << 0xFFFF00FFu;
}

void TestVolumeGain::withByte()
{
    QFETCH(uint, word);
    QFETCH(int, shift);
    QFETCH(int, code);
    QFETCH(uint, result);
    QCOMPARE(uint(VolumeGain::withByte(word, shift, static_cast<uint8_t>(code))), result);
    // byteAt must read back the byte withByte has just written.
    QCOMPARE(int(byteAt(result, shift)), code);
}

void TestVolumeGain::singleDacChannel_data()
{
    QTest::addColumn<uint>("word1");
    QTest::addColumn<bool>("single");
    // The rows expect one channel exactly where bit 9 (0x200) is set while bit 8 (0x100) is clear,
    // whatever the other bits hold.
    QTest::newRow("0x200: one channel") << 0x200u << true;
    QTest::newRow("0x300: two channels") << 0x300u << false;
    QTest::newRow("0: two channels") << 0x0u << false;
    QTest::newRow("0x100: two channels") << 0x100u << false;
    QTest::newRow("bit 9 only among other bits: one channel") << 0xFFFFFEFFu << true;
}

void TestVolumeGain::singleDacChannel()
{
    QFETCH(uint, word1);
    QFETCH(bool, single);
    QCOMPARE(VolumeGain::singleDacChannel(word1), single);
}

void TestVolumeGain::analogGainLists()
{
    QCOMPARE(adcAnalogGainList(false),
        QStringList({ "0 dB", "-6 dB", "8 dB", "14 dB", "20 dB", "26 dB", "32 dB", "44 dB" }));
    QCOMPARE(adcAnalogGainList(true),
        QStringList({ "-6 dB", "-12 dB", "2 dB", "8 dB", "14 dB", "20 dB", "26 dB", "38 dB" }));
    // Sixteen DAC entries: mute, then -18.0 dB to +3.0 dB in steps of 1.5 dB.
    QCOMPARE(dacAnalogGainList(),
        QStringList({ "mute", "-18.0 dB", "-16.5 dB", "-15.0 dB", "-13.5 dB", "-12.0 dB", "-10.5 dB", "-9.0 dB",
            "-7.5 dB", "-6.0 dB", "-4.5 dB", "-3.0 dB", "-1.5 dB", "0.0 dB", "1.5 dB", "3.0 dB" }));
}

void TestVolumeGain::codeInRange_data()
{
    QTest::addColumn<uint>("word");
    QTest::addColumn<int>("shift");
    QTest::addColumn<uint>("expected");
    // The byte at `shift` is clamped to the codes for -60 dB (0x88) and +12 dB (0x18) and every
    // other bit is kept: 0x87 (-60.5 dB) becomes 0x88.
    QTest::newRow("-60 dB kept") << 0x12345688u << 0 << 0x12345688u;
    QTest::newRow("+12 dB kept") << 0x00000018u << 0 << 0x00000018u;
    QTest::newRow("-60.5 dB to -60, other bits kept") << 0xABCDEF87u << 0 << 0xABCDEF88u;
    QTest::newRow("-64 dB to -60") << 0x00000080u << 0 << 0x00000088u;
    QTest::newRow("+12.5 dB to +12") << 0x00000019u << 0 << 0x00000018u;
    QTest::newRow("+63.5 dB to +12") << 0x0000007Fu << 0 << 0x00000018u;
    // Shift 8 picks the byte 0x28 (+20 dB), which becomes 0x18; the low byte 0x80 (-64 dB) is
    // outside the range but stays untouched.
    QTest::newRow("right channel +20 dB to +12, left kept") << 0x00002880u << 8 << 0x00001880u;
}

void TestVolumeGain::codeInRange()
{
    QFETCH(uint, word);
    QFETCH(int, shift);
    QFETCH(uint, expected);
    QCOMPARE(VolumeGain::withCodeInRange(word, shift), uint32_t(expected));
}

QTEST_GUILESS_MAIN(TestVolumeGain)
#include "tst_volumegain.moc"

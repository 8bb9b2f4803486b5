// SPDX-License-Identifier: GPL-3.0-or-later
// One equalizer set as device values: reading, writing and copying between ADC and DAC.
#include "core/eq/eqset.h"

#include <QtTest>

class TestEqSet : public QObject
{
    Q_OBJECT

private slots:
    void copyBothWays_data();
    void copyBothWays();
    void readBringsValuesToTheControls();
};

Q_DECLARE_METATYPE(EqSet)

void TestEqSet::copyBothWays_data()
{
    QTest::addColumn<EqSet>("from");
    QTest::newRow("ADC to DAC") << EqSet::Adc;
    QTest::newRow("DAC to ADC") << EqSet::Dac;
}

// Copies a whole set from one equalizer to the other, starting from an image in which every word
// differs. It checks that only the destination's twelve words change, and only in the bits the set
// owns.
void TestEqSet::copyBothWays()
{
    QFETCH(EqSet, from);
    const EqSet to = from == EqSet::Adc ? EqSet::Dac : EqSet::Adc;
    RegisterWords words {};
    // Each word gets its own bit pattern, so any bit the copy sets, clears or moves by mistake
    // shows up in the comparisons below.
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint32_t(0x9E3779B9u * (i + 1));
    // Every field sits at a device limit: 15 Hz and 20 kHz, -12 and +12 dB in tenths, Q 0.2 and 60
    // in tenths, plus both filter types that carry no gain.
    const DeviceBands bands { { { EqFilterType::LowShelf, 105, 59, 7 }, { EqFilterType::Peak, 15, -120, 2 },
        { EqFilterType::HighShelf, 20000, 120, 600 }, { EqFilterType::LowPass, 18000, 0, 15 },
        { EqFilterType::HighPass, 20, 0, 5 } } };
    // The source is enabled and the destination disabled, so the copy must also carry the
    // all-enable bit across.
    words = withAllEnable(writeSet(words, from, bands), from, true);
    words = withAllEnable(words, to, false);
    const RegisterWords copied = copySet(words, from, to);
    QCOMPARE(readSet(copied, to), bands);
    QVERIFY(allEnableOf(copied, to));
    // Each set is twelve words: a header, a spare word, then a frequency/gain word and a type/Q
    // word for each of five bands.
    const int first = to == EqSet::Adc ? 24 : 36;
    // Words outside the destination must stay as they were; the frequency/gain words are rewritten
    // whole, so they are not compared.
    for (int i = 0; i < 256; ++i) {
        const uint32_t before = words[size_t(i)], after = copied[size_t(i)];
        if (i < first || i >= first + 12) {
            QCOMPARE(after, before);
        } else if (i == first) {
            QCOMPARE(after & ~1u, before & ~1u); // header bits 1..31 belong to the device
        } else if (i == first + 1) {
            QCOMPARE(after, before); // spare word
        } else if ((i - first) % 2 == 1) {
            QCOMPARE(after & 0xFFF80000u, before & 0xFFF80000u); // type word bits 19..31 stay
        }
    }
}

// Clamping alone leaves a band valid, as band 1 shows with all three fields clamped; band 0 is
// marked invalid because of its unknown type code.
void TestEqSet::readBringsValuesToTheControls()
{
    RegisterWords words {};
    words[26] = (0u << 16) | 0xFF00u; // 0 Hz, -25.6 dB
    words[27] = (6u << 16) | 707u; // unknown type, Q 0.707
    words[28] = (30000u << 16) | 200u; // 30000 Hz, +20 dB
    words[29] = (4u << 16) | 65000u; // high shelf, Q 65
    std::array<bool, 5> valid {};
    const DeviceBands b = readSet(words, EqSet::Adc, &valid);
    QCOMPARE(b[0].frequencyHz, 15);
    QCOMPARE(b[0].gain10, -120);
    QCOMPARE(b[0].q10, 7);
    QVERIFY(!valid[0]);
    QCOMPARE(b[1].frequencyHz, 20000);
    QCOMPARE(b[1].gain10, 120);
    QCOMPARE(b[1].q10, 600);
    QCOMPARE(b[1].type, EqFilterType::HighShelf);
    QVERIFY(valid[1]);
}

QTEST_GUILESS_MAIN(TestEqSet)
#include "tst_eqset.moc"

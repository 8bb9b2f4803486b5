// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/wordmeaning.h"
#include "device/virtualcodec.h"

#include <QtTest>

class TestWordMeaning : public QObject
{
    Q_OBJECT

private slots:
    // Rows decode one word without its image. Gain/frequency words carry the frequency in Hz in
    // the high half and the signed gain in tenths of a dB in the low half: 0x03E80023 is 1000 and
    // 35, and 0xFFDD is -35.
    void describeAlone_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<uint32_t>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("DAC band 3 +3.5 dB at 1 kHz")
            << 42 << 0x03E80023u << "DAC EQ band 3 gain/frequency: 1000 Hz, +3.5 dB";
        QTest::newRow("DAC band 3 -3.5 dB") << 42 << 0x03E8FFDDu << "DAC EQ band 3 gain/frequency: 1000 Hz, -3.5 dB";
        QTest::newRow("ADC band 1 -12 dB at 15 Hz")
            << 26 << 0x000FFF88u << "ADC EQ band 1 gain/frequency: 15 Hz, -12.0 dB";
        // Q sits in the low 16 bits in thousandths: 0x02BC is 700, Q 0.700, and 0xEA60 is 60000, Q
        // 60.000; set bits outside the known fields are listed as other bits.
        QTest::newRow("ADC band 1 Q 0.7 high shelf, device bits")
            << 27 << 0x004402BCu << "ADC EQ band 1 Q/type: Q 0.700, high shelf, other bits 0x00400000";
        QTest::newRow("DAC band 5 undefined type 6")
            << 47 << 0x0006EA60u << "DAC EQ band 5 Q/type: Q 60.000, undefined type 6";
        QTest::newRow("ADC header all-enable") << 24 << 0x00000001u << "ADC EQ header: all-enable on";
        QTest::newRow("DAC header device bits")
            << 36 << 0x00000100u << "DAC EQ header: all-enable off, other bits 0x00000100";
        QTest::newRow("ADC spare word") << 25 << 0x12345678u << "ADC EQ spare word: 0x12345678";
        QTest::newRow("protocol word one DAC channel")
            << 1 << 0x00000200u << "Protocol word: one DAC channel, protocol 200";
        // Without the image, word 57 cannot be read, so the index is looked up in the base list;
        // index 8 falls past its end.
        QTest::newRow("ADC analog gain index 2, base list") << 58 << 2u << "ADC analog gain: index 2 (8 dB)";
        QTest::newRow("ADC analog gain outside the list") << 58 << 8u << "ADC analog gain: index 8 (outside the list)";
        QTest::newRow("DAC analog gain mute") << 59 << 0u << "DAC analog gain: index 0 (mute)";
        QTest::newRow("DAC analog gain 0.0 dB") << 59 << 13u << "DAC analog gain: index 13 (0.0 dB)";
        // Digital gains count half dB below 256: 0x88 is 136, (136-256)/2 = -60.0, and 0xFF gives
        // -0.5; word 102 holds left in the low byte, 0x18 = +12, and right in the next, 0xE2 =
        // -15.
        QTest::newRow("ADC digital -60 dB") << 101 << 0x00000088u << "ADC digital gain: -60.0 dB";
        QTest::newRow("ADC digital -0.5 dB with device bits")
            << 101 << 0x000100FFu << "ADC digital gain: -0.5 dB, other bits 0x00010000";
        QTest::newRow("DAC digital left +12 right -15")
            << 102 << 0x0000E218u << "DAC digital gain: left +12.0 dB, right -15.0 dB";
        QTest::newRow("USB VID/PID") << 91 << 0xABCD1234u << "USB identity: VID 0x1234, PID 0xABCD";
        // The gate levels are signed bytes in dB, 0xC4 = -60 and 0xCE = -50, and bit 31 is the on
        // switch; set bits 24 to 30 show as other bits with the gate off.
        QTest::newRow("noise gate on -60/-50/0")
            << 113 << 0x8000CEC4u << "Noise gate: on, THlow -60 dB, THhigh -50 dB, GateVol 0 dB";
        QTest::newRow("noise gate device bits 24-30")
            << 113 << 0x0100CEC4u
            << "Noise gate: off, THlow -60 dB, THhigh -50 dB, GateVol 0 dB, other bits 0x01000000";
        QTest::newRow("noise gate times") << 114 << 0x0064000Au << "Noise gate times: attack 10 ms, release 100 ms";
        QTest::newRow("noise gate detection") << 115 << 0x00050000u << "Noise gate detection: detection time 5 ms";
        QTest::newRow("limiter on soft -40 dB") << 120 << 0xC00000D8u << "Limiter: on, soft knee on, point -40 dB";
        QTest::newRow("limiter times max") << 121 << 0xFFFF0000u << "Limiter times: attack 0 ms, release 65535 ms";
        // Text words hold four characters low byte first, 0x41 'A' then C, M and E, labelled with
        // their byte range; a control byte is escaped and a zero word gives empty quotes.
        QTest::newRow("manufacturer first word") << 64 << 0x454D4341u << R"(USB manufacturer, bytes 0-3: "ACME")";
        QTest::newRow("serial word with a control byte")
            << 81 << 0x00000931u << R"(USB serial number, bytes 4-7: "1\x09")";
        QTest::newRow("version text word") << 4 << 0x332E3156u << R"(Version text, bytes 0-3: "V1.3")";
        QTest::newRow("GIT text last word") << 23 << 0u << R"(GIT text, bytes 28-31: "")";
        // Words without a name, including 48 just past the DAC set, describe as an empty string.
        QTest::newRow("word without meaning") << 200 << 0xFFFFFFFFu << "";
        QTest::newRow("word 48 after the DAC set") << 48 << 1u << "";
    }

    void describeAlone()
    {
        QFETCH(int, index);
        QFETCH(uint32_t, value);
        QFETCH(QString, expected);
        QCOMPARE(WordMeaning::describe(index, value), expected);
    }

    // With the whole image, any word of a text area yields the full string, 73 being the product's
    // second word, and index 256 gives an empty string.
    void describeInImage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");

        // The virtual codec's factory image: whole texts, and word 57 picking the list.
        QTest::newRow("product text from its second word") << 73 << R"(USB product: "Korvi USB Codec")";
        QTest::newRow("manufacturer") << 64 << R"(USB manufacturer: "velmo")";
        QTest::newRow("DATE text") << 9 << R"(DATE text: "Dec 15 2026")";
        QTest::newRow("GIT text") << 16 << R"(GIT text: "g7f3a9c2")";
        QTest::newRow("ADC analog gain in the shifted list") << 58 << "ADC analog gain: index 2 (2 dB)";
        QTest::newRow("DAC band 1") << 38 << "DAC EQ band 1 gain/frequency: 61 Hz, 0.0 dB";
        QTest::newRow("index out of range") << 256 << "";
    }

    void describeInImage()
    {
        QFETCH(int, index);
        QFETCH(QString, expected);
        WordMeaning::WordArray words = VirtualCodec::factoryWords();
        // Setting word 57 to 1 moves analog gain index 2 from 8 dB in the base list to 2 dB.
        words[57] = 1;
        QCOMPARE(WordMeaning::describe(words, index), expected);
    }

    // Every word with a name decodes without falling back to the bare name, and every word of
    // the image can be described (no out-of-range access on any index).
    void everyWord()
    {
        // Counts named words and checks that each description begins with its name and a colon
        // while unnamed words describe as empty.
        const WordMeaning::WordArray words = VirtualCodec::factoryWords();
        int named = 0;
        for (int i = 0; i < WordMeaning::kWordCount; ++i) {
            const QString name = WordMeaning::name(i);
            const QString text = WordMeaning::describe(words, i);
            QCOMPARE(text.isEmpty(), name.isEmpty());
            if (!name.isEmpty()) {
                ++named;
                QVERIFY2(text.startsWith(name + QStringLiteral(": ")), qPrintable(text));
            }
        }
        // Words 1, 4-23, 24-47, 57-59, 64-87, 91, 101-102, 113-115, 120-121.
        QCOMPARE(named, 1 + 20 + 24 + 3 + 24 + 1 + 2 + 3 + 2);
    }
};

QTEST_GUILESS_MAIN(TestWordMeaning)
#include "tst_wordmeaning.moc"

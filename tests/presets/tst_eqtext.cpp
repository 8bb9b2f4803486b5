// Equalizer APO / AutoEQ and REW filter text: parsing, bringing values to the device with every
// change reported, export and re-import.
#include "core/eq/eqregisters.h"
#include "presets/eqtext.h"

#include <QtTest>

Q_DECLARE_METATYPE(EqFilterType)

class TestEqText : public QObject
{
    Q_OBJECT

private slots:
    void goodLines_data();
    void goodLines();
    void malformed_data();
    void malformed();
    void skippedAndIgnored();
    void rewFile();
    void deviceValues_data();
    void deviceValues();
    void importKeepsOtherBitsAndFillsMissingBands();
    void tooManyFiltersAndPreamp();
    void exportReimportGivesSameWords();
};

void TestEqText::goodLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<EqFilterType>("type");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("gain"); // NaN: none given
    QTest::addColumn<double>("q"); // NaN: none given
    const double none = qQNaN();
    QTest::newRow("AutoEQ peak") << "Filter 1: ON PK Fc 105 Hz Gain -5.2 dB Q 0.70" << EqFilterType::Peak << 105.0
                                 << -5.2 << 0.7;
    QTest::newRow("PEQ, no number") << "Filter: ON PEQ Fc 1000 Hz Gain 3 dB Q 2" << EqFilterType::Peak << 1000.0 << 3.0
                                    << 2.0;
    QTest::newRow("LSC") << "Filter 2: ON LSC Fc 105 Hz Gain 5.9 dB Q 0.70" << EqFilterType::LowShelf << 105.0 << 5.9
                         << 0.7;
    QTest::newRow("LS without Q") << "Filter 2: ON LS Fc 80 Hz Gain 4 dB" << EqFilterType::LowShelf << 80.0 << 4.0
                                  << none;
    QTest::newRow("HSC") << "Filter 6: ON HSC Fc 10000 Hz Gain -0.5 dB Q 0.70" << EqFilterType::HighShelf << 10000.0
                         << -0.5 << 0.7;
    QTest::newRow("HS 12dB") << "Filter 6: ON HS 12dB Fc 8000 Hz Gain 2 dB" << EqFilterType::HighShelf << 8000.0 << 2.0
                             << none;
    QTest::newRow("LP, no gain") << "Filter 3: ON LP Fc 18000 Hz" << EqFilterType::LowPass << 18000.0 << none << none;
    QTest::newRow("LPQ") << "Filter 3: ON LPQ Fc 500 Hz Q 1.5" << EqFilterType::LowPass << 500.0 << none << 1.5;
    QTest::newRow("HPQ in kHz") << "Filter 3: ON HPQ Fc 0.02 kHz Q 0.5" << EqFilterType::HighPass << 20.0 << none
                                << 0.5;
    QTest::newRow("lower case, extra blanks")
        << "  filter  4 :  on  pk  fc 250.5 hz  gain +1.5 db  q 3 " << EqFilterType::Peak << 250.5 << 1.5 << 3.0;
    QTest::newRow("bandwidth 1 octave") << "Filter 1: ON PK Fc 1000 Hz Gain 2 dB BW Oct 1" << EqFilterType::Peak
                                        << 1000.0 << 2.0 << std::sqrt(2.0);
}

void TestEqText::goodLines()
{
    QFETCH(QString, line);
    QFETCH(EqFilterType, type);
    QFETCH(double, frequency);
    QFETCH(double, gain);
    QFETCH(double, q);
    EqText text;
    QString error;
    QVERIFY2(parseEqText(line, &text, &error), qPrintable(error));
    QCOMPARE(text.filters.size(), 1);
    const TextFilter& f = text.filters.front();
    QCOMPARE(f.type, type);
    QCOMPARE(f.frequencyHz, frequency);
    QCOMPARE(f.gainDb.has_value(), !qIsNaN(gain));
    if (f.gainDb)
        QCOMPARE(*f.gainDb, gain);
    QCOMPARE(f.q.has_value(), !qIsNaN(q));
    if (f.q)
        QCOMPARE(*f.q, q);
}

void TestEqText::malformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("not an EQ line") << "Preamp: -3 dB\nhello world"
                                    << "line 2: not an equalizer line";
    QTest::newRow("neither ON nor OFF") << "Filter 1: MAYBE PK Fc 100 Hz Gain 1 dB Q 1"
                                        << "line 1: expected ON or OFF";
    QTest::newRow("unknown type") << "Filter 1: ON XX Fc 100 Hz Gain 1 dB Q 1"
                                  << "line 1: filter type XX";
    QTest::newRow("notch the device lacks") << "Filter 1: ON NO Fc 100 Hz"
                                            << "line 1: filter type NO";
    QTest::newRow("first-order shelf") << "Filter 1: ON LS 6dB Fc 100 Hz Gain 3 dB"
                                       << "line 1: filter type LS 6dB";
    QTest::newRow("no frequency") << "Filter 1: ON PK Gain 1 dB Q 1"
                                  << "line 1: no frequency";
    QTest::newRow("frequency not a number") << "Filter 1: ON PK Fc abc Hz Gain 1 dB Q 1"
                                            << "line 1: no frequency";
    QTest::newRow("frequency without unit") << "Filter 1: ON PK Fc 100 Gain 1 dB Q 1"
                                            << "line 1: no frequency";
    QTest::newRow("zero frequency") << "Filter 1: ON PK Fc 0 Hz Gain 1 dB Q 1"
                                    << "line 1: frequency 0 Hz";
    QTest::newRow("peak without gain") << "Filter 1: ON PK Fc 100 Hz Q 1"
                                       << "line 1: no gain";
    QTest::newRow("gain without dB") << "Filter 1: ON PK Fc 100 Hz Gain 1 Q 1"
                                     << "line 1: no gain";
    QTest::newRow("negative Q") << "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q -1"
                                << "line 1: Q -1";
    QTest::newRow("trailing text") << "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1 extra"
                                   << "line 1: unexpected text \"extra\"";
    QTest::newRow("bad preamp") << "Preamp: loud"
                                << "line 1: expected \"Preamp: <number> dB\"";
    QTest::newRow("error on a later line")
        << "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n\nFilter 2: ON PK Fc 1e999 Hz Gain 1 dB Q 1"
        << "line 3: no frequency";
}

void TestEqText::malformed()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    EqText parsed;
    parsed.preampDb = 99.0;
    QString why;
    QVERIFY(!parseEqText(text, &parsed, &why));
    QVERIFY2(why.startsWith(error), qPrintable(why));
    QCOMPARE(parsed.preampDb.value_or(0.0), 99.0); // nothing changed on failure
}

void TestEqText::skippedAndIgnored()
{
    EqText text;
    QString error;
    QVERIFY2(parseEqText(QStringLiteral("# comment\r\nDevice: all\r\nChannel: L\r\n"
                                        "Filter 1: OFF PK Fc 100 Hz Gain 1 dB Q 1\r\n"
                                        "Filter 2: ON PK Fc 200 Hz Gain 2 dB Q 1\r\n"),
                 &text, &error),
        qPrintable(error));
    QCOMPARE(text.filters.size(), 1);
    QCOMPARE(text.filters.front().line, 5);
    QCOMPARE(text.ignored, QStringList({ "line 2: Device: all", "line 3: Channel: L" }));
}

void TestEqText::rewFile()
{
    const QString rew = QStringLiteral("Filter Settings file\n\nRoom EQ V5.20\nDated: Dec 16, 2026\n\nNotes: left\n\n"
                                       "Equaliser: Generic\nAverages\n"
                                       "Filter  1: ON  PK       Fc    61.5 Hz  Gain -10.3 dB  Q  3.57\n"
                                       "Filter  2: ON  None\n"
                                       "Filter  3: ON  LS 12dB  Fc    90.0 Hz  Gain   3.0 dB\n");
    EqText text;
    QString error;
    QVERIFY2(parseEqText(rew, &text, &error), qPrintable(error));
    QCOMPARE(text.filters.size(), 2);
    QCOMPARE(text.filters[0].frequencyHz, 61.5);
    QCOMPARE(text.filters[1].type, EqFilterType::LowShelf);
}

void TestEqText::deviceValues_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("gain10");
    QTest::addColumn<int>("q10");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("already device values")
        << "Filter 1: ON PK Fc 1000 Hz Gain 3.5 dB Q 0.7" << 1000 << 35 << 7 << QStringList();
    QTest::newRow("rounded") << "Filter 1: ON PK Fc 105.6 Hz Gain -5.24 dB Q 0.66" << 106 << -52 << 7
                             << QStringList { "frequency 105.6 Hz rounded to 106 Hz",
                                    "gain -5.24 dB rounded to -5.2 dB", "Q 0.66 rounded to 0.7" };
    QTest::newRow("clamped low") << "Filter 1: ON PK Fc 10 Hz Gain -20 dB Q 0.1" << 15 << -120 << 2
                                 << QStringList { "frequency 10.00 Hz clamped to 15 Hz",
                                        "gain -20.00 dB clamped to -12.0 dB", "Q 0.10 clamped to 0.2" };
    QTest::newRow("clamped high") << "Filter 1: ON HS Fc 24000 Hz Gain 15 dB Q 99" << 20000 << 120 << 600
                                  << QStringList { "frequency 24000.00 Hz clamped to 20000 Hz",
                                         "gain 15.00 dB clamped to 12.0 dB", "Q 99.00 clamped to 60.0" };
    QTest::newRow("LP gain ignored, Q defaulted")
        << "Filter 1: ON LP Fc 100 Hz Gain 3 dB" << 100 << 0 << 7
        << QStringList { "gain 3 dB ignored: low-pass and high-pass have none", "no Q given, 0.7 used" };
}

void TestEqText::deviceValues()
{
    QFETCH(QString, line);
    QFETCH(int, frequency);
    QFETCH(int, gain10);
    QFETCH(int, q10);
    QFETCH(QStringList, changes);
    EqText text;
    QString error;
    QVERIFY2(parseEqText(line, &text, &error), qPrintable(error));
    QVector<EqChange> reported;
    const DeviceBand b = deviceBandFromText(text.filters.front(), 2, &reported);
    QCOMPARE(b.frequencyHz, frequency);
    QCOMPARE(b.gain10, gain10);
    QCOMPARE(b.q10, q10);
    QVERIFY(b.withinLimits());
    QStringList texts;
    for (const EqChange& c : reported) {
        QCOMPARE(c.band, 2);
        QVERIFY2(c.text.startsWith(QLatin1String("band 3 (line 1): ")), qPrintable(c.text));
        texts << c.text.mid(int(qstrlen("band 3 (line 1): ")));
    }
    QCOMPARE(texts, changes);
}

void TestEqText::importKeepsOtherBitsAndFillsMissingBands()
{
    RegisterWords words {};
    words.fill(0xA5A5A5A5u);
    words[36] = 0xFFFFFFFEu; // DAC header, all-enable off
    EqText text;
    QString error;
    QVERIFY(parseEqText(QStringLiteral("Filter 1: ON HS Fc 1000 Hz Gain 3.5 dB Q 0.7"), &text, &error));
    const EqImport imp = importEqText(words, EqSet::Dac, text);
    // Band 0 of the DAC set: words 38 and 39.
    QCOMPARE(imp.words[38], (1000u << 16) | 35u);
    QCOMPARE(imp.words[39], (0xA5A5A5A5u & 0xFFF80000u) | (4u << 16) | 700u);
    QCOMPARE(imp.words[36], 0xFFFFFFFFu);
    QCOMPARE(imp.words[37], 0xA5A5A5A5u); // the spare word
    for (int w = 0; w < 256; ++w) {
        if (w < 36 || w > 47)
            QCOMPARE(imp.words[size_t(w)], words[size_t(w)]);
    }
    const DeviceBands bands = readSet(imp.words, EqSet::Dac);
    for (int j = 1; j < 5; ++j) {
        QCOMPARE(bands[size_t(j)].type, EqFilterType::Peak);
        QCOMPARE(bands[size_t(j)].gain10, 0);
    }
    QCOMPARE(imp.changes.size(), 5); // four flat bands and ALL_EN
}

void TestEqText::tooManyFiltersAndPreamp()
{
    QString file = QStringLiteral("Preamp: -6.4 dB\n");
    for (int i = 1; i <= 7; ++i)
        file += QStringLiteral("Filter %1: ON PK Fc %2 Hz Gain -1 dB Q 1\n").arg(i).arg(100 * i);
    EqText text;
    QString error;
    QVERIFY(parseEqText(file, &text, &error));
    const EqImport imp = importEqText(RegisterWords {}, EqSet::Adc, text);
    QVERIFY(imp.tooManyFilters);
    QCOMPARE(imp.filterCount, 7);
    QCOMPARE(readSet(imp.words, EqSet::Adc)[4].frequencyHz, 500);
    QCOMPARE(imp.suggestedGainDb.value_or(0.0), -6.5);
    // The preamp is only a suggestion: the gain words stay until the user agrees.
    QCOMPARE(imp.words[101], 0u);
    QCOMPARE(withDigitalGain(imp.words, EqSet::Adc, -6.5)[101], 0xF3u); // -13 half-decibel steps
    QCOMPARE(withDigitalGain(imp.words, EqSet::Dac, -6.5)[102], 0xF3F3u);
}

void TestEqText::exportReimportGivesSameWords()
{
    RegisterWords words {};
    const DeviceBands bands { { { EqFilterType::LowShelf, 105, 59, 7 }, { EqFilterType::Peak, 15, -120, 2 },
        { EqFilterType::HighShelf, 20000, 120, 600 }, { EqFilterType::LowPass, 18000, 0, 15 },
        { EqFilterType::HighPass, 20, 0, 5 } } };
    words = withAllEnable(writeSet(words, EqSet::Dac, bands), EqSet::Dac, true);
    words = withDigitalGain(words, EqSet::Dac, -3.5);
    const QString exported = exportEqText(words, EqSet::Dac);
    EqText text;
    QString error;
    QVERIFY2(parseEqText(exported, &text, &error), qPrintable(error + "\n" + exported));
    const EqImport imp = importEqText(RegisterWords {}, EqSet::Dac, text);
    QVERIFY2(imp.changes.size() == 1, qPrintable(exported)); // ALL_EN on the empty image
    QCOMPARE(readSet(imp.words, EqSet::Dac), bands);
    QCOMPARE(imp.suggestedGainDb.value_or(0.0), -3.5);
}

QTEST_GUILESS_MAIN(TestEqText)
#include "tst_eqtext.moc"

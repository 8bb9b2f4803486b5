// SPDX-License-Identifier: GPL-3.0-or-later
// Equalizer APO / AutoEQ and REW filter text: parsing, bringing values to the device with every
// change reported, export and re-import.
#include "core/eq/eqregisters.h"
#include "presets/eqtext.h"

#include <QtTest>
#include <cmath>

// Lets filter types be a column of the data-driven tests below.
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
    void fileForms_data();
    void fileForms();
    void highShelfGoesToBandOne();
    void deviceValues_data();
    void deviceValues();
    void importKeepsOtherBitsAndFillsMissingBands();
    void tooManyFiltersAndPreamp();
    void exportReimportGivesSameWords();
};

// Each row is one line, read on its own. The expected frequency is in hertz after any unit is
// applied. Type names, separators and number styles vary the way different tools write them.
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
    // PEQ is read as a peak, the same as PK, and the number after Filter may be left out.
    QTest::newRow("PEQ, no number") << "Filter: ON PEQ Fc 1000 Hz Gain 3 dB Q 2" << EqFilterType::Peak << 1000.0 << 3.0
                                    << 2.0;
    QTest::newRow("LSC") << "Filter 2: ON LSC Fc 105 Hz Gain 5.9 dB Q 0.70" << EqFilterType::LowShelf << 105.0 << 5.9
                         << 0.7;
    QTest::newRow("LS without Q") << "Filter 2: ON LS Fc 80 Hz Gain 4 dB" << EqFilterType::LowShelf << 80.0 << 4.0
                                  << none;
    QTest::newRow("HSC") << "Filter 6: ON HSC Fc 10000 Hz Gain -0.5 dB Q 0.70" << EqFilterType::HighShelf << 10000.0
                         << -0.5 << 0.7;
    // A slope word after HS still gives a high shelf; no Q is stored at parse time, and the
    // conversion to device values comes later.
    QTest::newRow("HS 12dB") << "Filter 6: ON HS 12dB Fc 8000 Hz Gain 2 dB" << EqFilterType::HighShelf << 8000.0 << 2.0
                             << none;
    QTest::newRow("LP, no gain") << "Filter 3: ON LP Fc 18000 Hz" << EqFilterType::LowPass << 18000.0 << none << none;
    QTest::newRow("LPQ") << "Filter 3: ON LPQ Fc 500 Hz Q 1.5" << EqFilterType::LowPass << 500.0 << none << 1.5;
    // 0.02 kHz is scaled to 20 Hz.
    QTest::newRow("HPQ in kHz") << "Filter 3: ON HPQ Fc 0.02 kHz Q 0.5" << EqFilterType::HighPass << 20.0 << none
                                << 0.5;
    // Keywords match in any case, blanks are free around every token, and a gain may carry a plus
    // sign.
    QTest::newRow("lower case, extra blanks")
        << "  filter  4 :  on  pk  fc 250.5 hz  gain +1.5 db  q 3 " << EqFilterType::Peak << 250.5 << 1.5 << 3.0;
    QTest::newRow("decimal commas") << "Filter 1: ON PK Fc 20,0 Hz Gain 4,0 dB Q 1,00" << EqFilterType::Peak << 20.0
                                    << 4.0 << 1.0;
    // With a decimal comma elsewhere on the line, the dot in 8.000 is read as a thousands
    // separator, giving 8000 Hz.
    QTest::newRow("decimal comma, thousands dot")
        << "Filter 1: ON PK Fc 8.000 Hz Gain -2,5 dB Q 1,00" << EqFilterType::Peak << 8000.0 << -2.5 << 1.0;
    QTest::newRow("thousands dot and decimal comma")
        << "Filter 1: ON PK Fc 1.234,5 Hz Gain 0,5 dB Q 2" << EqFilterType::Peak << 1234.5 << 0.5 << 2.0;
    // A slope in dB before Fc is accepted but gives no Q at parse time.
    QTest::newRow("LSC with a slope") << "Filter 1: ON LSC 10.8 dB Fc 100 Hz Gain 6 dB" << EqFilterType::LowShelf
                                      << 100.0 << 6.0 << none;
    QTest::newRow("HS 6dB") << "Filter 1: ON HS 6dB Fc 8000 Hz Gain -6 dB" << EqFilterType::HighShelf << 8000.0 << -6.0
                            << none;
    // Bandwidth in octaves becomes Q by Q = sqrt(2^N)/(2^N - 1); N = 1 gives sqrt(2)/1 = 1.414.
    QTest::newRow("bandwidth 1 octave") << "Filter 1: ON PK Fc 1000 Hz Gain 2 dB BW Oct 1" << EqFilterType::Peak
                                        << 1000.0 << 2.0 << std::sqrt(2.0);
}

// Exactly one filter comes from the line. A NaN in the data means the optional value must be
// absent; any other number must match exactly.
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

// Each error names the offending 1-based line, counting blank lines. It is matched only by its
// start, so the reader may add detail after it.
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
    QTest::newRow("third-order shelf") << "Filter 1: ON LS 18dB Fc 100 Hz Gain 3 dB"
                                       << "line 1: filter type LS 18dB";
    // 5000 octaves is refused while 2000 octaves parses (see deviceValues), so the limit lies
    // between the two.
    QTest::newRow("bandwidth that overflows") << "Filter 1: ON PK Fc 1000 Hz Gain 2 dB BW Oct 5000"
                                              << "line 1: bandwidth 5000 octaves is too wide";
    QTest::newRow("NUL byte") << QStringLiteral("Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\nFilter 2: ON PK Fc 2")
            + QChar(0) + QStringLiteral("00 Hz Gain 1 dB Q 1\nFilter 3: ON PK Fc 300 Hz Gain 1 dB Q 1")
                              << "line 2: binary content";
    QTest::newRow("decimal commas and points mixed")
        << "Filter 1: ON PK Fc 100 Hz Gain 1,5 dB Q 1\nFilter 2: ON PK Fc 200 Hz Gain 1.5 dB Q 1"
        << "line 2: the file writes numbers both with decimal commas (line 1) and decimal points (line 2)";
    // With no other number to show the style, 1,000 could mean a thousand or one, so it is refused
    // rather than guessed.
    QTest::newRow("thousands comma or decimal comma") << "Filter 1: ON PK Fc 1,000 Hz Gain 1 dB Q 1"
                                                      << "line 1: a number like \"1,000\"";
    QTest::newRow("slope of no steepness") << "Filter 1: ON LSC 0 dB Fc 100 Hz Gain 3 dB"
                                           << "line 1: shelf slope 0 dB per octave";
    QTest::newRow("no frequency") << "Filter 1: ON PK Gain 1 dB Q 1"
                                  << "line 1: no frequency";
    // A word where the number should be, and a number with no Hz or kHz unit, both count as no
    // frequency.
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
    // Primed with 99 first, so any write to the output made before the failure is found would show
    // up.
    parsed.preampDb = 99.0;
    QString why;
    QVERIFY(!parseEqText(text, &parsed, &why));
    QVERIFY2(why.startsWith(error), qPrintable(why));
    QCOMPARE(parsed.preampDb.value_or(0.0), 99.0); // nothing changed on failure
}

// Windows line ends, a comment, Device and Channel lines and a switched-off filter: only the ON
// filter is taken. Its line number counts the comment line, and the Device and Channel lines are
// listed as ignored with their line numbers.
void TestEqText::skippedAndIgnored()
{
    EqText text;
    QString error;
    QVERIFY2(parseEqText(QStringLiteral("# comment\r\nDevice: all\r\nChannel: L R\r\n"
                                        "Filter 1: OFF PK Fc 100 Hz Gain 1 dB Q 1\r\n"
                                        "Filter 2: ON PK Fc 200 Hz Gain 2 dB Q 1\r\n"),
                 &text, &error),
        qPrintable(error));
    QCOMPARE(text.filters.size(), 1);
    QCOMPARE(text.filters.front().line, 5);
    QCOMPARE(text.ignored, QStringList({ "line 2: Device: all", "line 3: Channel: L R" }));
}

// A REW export: its header lines (title, date, notes, equaliser, averages) pass without error, and
// the None filter is skipped, leaving the peak and the 12 dB low shelf.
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

// Whole files as people write them: which filters are taken (by line), at what frequency,
// and what the reader says about the rest.
void TestEqText::fileForms_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QList<double>>("frequencies");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<bool>("graphicEq");
    QTest::newRow("REW, decimal comma, header from Room EQ")
        << QStringLiteral("Room EQ V5.19\nDated: 16.12.2026 10:00:00\n\nNotes:\n\nEqualiser: Generic\n"
                          "Filter  1: ON  PK       Fc    20,0 Hz  Gain   4,0 dB  Q  1,00\n"
                          "Filter  2: ON  PK       Fc   8.000 Hz  Gain  -2,5 dB  Q  4,00\n"
                          "Filter  3: ON  None\n")
        << QList<int> { 7, 8 } << QList<double> { 20.0, 8000.0 } << QStringList() << false;
    // A filter is taken only when the last Channel line covers both L and R or says all. Each
    // filter after a Channel line gets a note, taken or skipped, naming that Channel line.
    QTest::newRow("channel selection")
        << QStringLiteral(
               "Channel: L R\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\nChannel: C SUB\n"
               "Filter 2: ON PK Fc 200 Hz Gain 1 dB Q 1\nChannel: L\nFilter 3: ON PK Fc 300 Hz Gain 1 dB Q 1\n"
               "Channel: all\nFilter 4: ON PK Fc 400 Hz Gain 1 dB Q 1\n")
        << QList<int> { 2, 8 } << QList<double> { 100.0, 400.0 }
        << QStringList { "line 2: filter taken: it acts on channels L R (\"Channel:\" on line 1)",
               "line 4: filter skipped: it acts on channels C SUB (\"Channel:\" on line 3), not on L and R",
               "line 6: filter skipped: it acts on channels L (\"Channel:\" on line 5), not on L and R",
               "line 8: filter taken: it acts on channels all (\"Channel:\" on line 7)" }
        << false;
    // A GraphicEQ line parses without error and sets the flag, but gives no filters.
    QTest::newRow("GraphicEQ, no filters") << QStringLiteral("GraphicEQ: 20 -1.5; 25 -1.2; 20000 0\n") << QList<int>()
                                           << QList<double>() << QStringList() << true;
    // A configuration made only of includes and plug-ins parses with nothing taken and no notes.
    QTest::newRow("APO config of includes") << QStringLiteral("Include: eq.txt\nVSTPlugin: Library x.dll\n")
                                            << QList<int>() << QList<double>() << QStringList() << false;
}

void TestEqText::fileForms()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, lines);
    QFETCH(QList<double>, frequencies);
    QFETCH(QStringList, notes);
    QFETCH(bool, graphicEq);
    EqText text;
    QString error;
    QVERIFY2(parseEqText(file, &text, &error), qPrintable(error));
    QList<int> taken;
    QList<double> takenFrequencies;
    for (const TextFilter& f : text.filters) {
        taken << f.line;
        takenFrequencies << f.frequencyHz;
    }
    QCOMPARE(taken, lines);
    QCOMPARE(takenFrequencies, frequencies);
    QCOMPARE(text.notes, notes);
    QCOMPARE(text.graphicEq, graphicEq);
    // What the import reports lists every note.
    const EqImport imp = importEqText(RegisterWords {}, EqSet::Adc, text);
    // The import onto an empty ADC image may report more changes than there are notes, so each
    // note is only looked for among them.
    for (const QString& n : notes)
        QVERIFY(std::any_of(imp.changes.begin(), imp.changes.end(), [&](const EqChange& c) { return c.text == n; }));
}

// Only band 1 holds a high shelf: an imported high shelf moves there (the bands are in series,
// so the response stays), a second one is left out, and both are reported.
void TestEqText::highShelfGoesToBandOne()
{
    EqText text;
    QString error;
    QVERIFY(parseEqText(QStringLiteral("Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n"
                                       "Filter 2: ON HS Fc 8000 Hz Gain 2 dB Q 0.7\n"
                                       "Filter 3: ON HS Fc 12000 Hz Gain 1 dB Q 0.7\n"
                                       "Filter 4: ON LS Fc 80 Hz Gain 3 dB Q 0.7\n"),
        &text, &error));
    const EqImport imp = importEqText(RegisterWords {}, EqSet::Adc, text);
    // Every band must hold a type its position allows, whatever order the file used.
    const DeviceBands bands = readSet(imp.words, EqSet::Adc);
    for (int j = 0; j < 5; ++j)
        QVERIFY2(eqBandTakesType(j, bands[size_t(j)].type), qPrintable(QString::number(j)));
    QCOMPARE(bands[0].type, EqFilterType::HighShelf);
    QCOMPARE(bands[0].frequencyHz, 8000);
    QCOMPARE(bands[1].frequencyHz, 100);
    QCOMPARE(bands[2].type, EqFilterType::LowShelf);
    QCOMPARE(bands[3].gain10, 0); // flat
    QStringList texts;
    for (const EqChange& c : imp.changes)
        texts << c.text;
    QVERIFY2(texts.contains(QStringLiteral("line 2: high shelf put on band 1, the only band that holds one (the bands "
                                           "are in series, so the response is the same)")),
        qPrintable(texts.join('\n')));
    QVERIFY2(
        texts.contains(QStringLiteral("line 3: left out: only band 1 holds a high shelf and it holds another already")),
        qPrintable(texts.join('\n')));
}

// Each row turns one parsed filter into device steps for band index 2: whole hertz within 15 to
// 20000, tenths of a dB within ±12, Q in tenths within 0.2 to 60. Every rounding, clamping or
// conversion must be reported, in this order and wording.
void TestEqText::deviceValues_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("gain10");
    QTest::addColumn<int>("q10");
    QTest::addColumn<QStringList>("changes");
    // Values already on the device's steps give no report.
    QTest::newRow("already device values")
        << "Filter 1: ON PK Fc 1000 Hz Gain 3.5 dB Q 0.7" << 1000 << 35 << 7 << QStringList();
    // 105.6 Hz rounds to 106, -5.24 dB to -52 tenths and Q 0.66 to 7 tenths, each reported.
    QTest::newRow("rounded") << "Filter 1: ON PK Fc 105.6 Hz Gain -5.24 dB Q 0.66" << 106 << -52 << 7
                             << QStringList { "frequency 105.6 Hz rounded to 106 Hz",
                                    "gain -5.24 dB rounded to -5.2 dB", "Q 0.66 rounded to 0.7" };
    QTest::newRow("clamped low") << "Filter 1: ON PK Fc 10 Hz Gain -20 dB Q 0.1" << 15 << -120 << 2
                                 << QStringList { "frequency 10.00 Hz clamped to 15 Hz",
                                        "gain -20.00 dB clamped to -12.0 dB", "Q 0.10 clamped to 0.2" };
    QTest::newRow("clamped high") << "Filter 1: ON HS Fc 24000 Hz Gain 15 dB Q 99" << 20000 << 120 << 600
                                  << QStringList { "frequency 24000.00 Hz clamped to 20000 Hz",
                                         "gain 15.00 dB clamped to 12.0 dB", "Q 99.00 clamped to 60.0" };
    QTest::newRow("numbers far out of range")
        << "Filter 1: ON PK Fc 1e300 Hz Gain -1e300 dB Q 1e300" << 20000 << -120 << 600
        << QStringList { "frequency 1e+300 Hz clamped to 20000 Hz", "gain -1e+300 dB clamped to -12.0 dB",
               "Q 1e+300 clamped to 60.0" };
    // 2000 octaves gives Q = 2^1000/(2^2000 - 1), about 2^-1000 = 9.33e-302, which is clamped up
    // to 0.2 (q10 2).
    QTest::newRow("bandwidth 2000 octaves") << "Filter 1: ON PK Fc 1000 Hz Gain 2 dB BW Oct 2000" << 1000 << 20 << 2
                                            << QStringList { "Q 9.33e-302 clamped to 0.2" };
    // 10.8 dB per octave divided by 12 gives S 0.90. With A = 10^(6/40) = 1.4125, 1/Q = sqrt((A +
    // 1/A)(1/S - 1) + 2) = sqrt(2.1205 × 0.1111 + 2) = 1.4952, so Q is 0.6688, reported in full
    // before rounding.
    QTest::newRow("LSC slope") << "Filter 1: ON LSC 10.8 dB Fc 100 Hz Gain 6 dB" << 100 << 60 << 7
                               << QStringList { "LSC slope 10.8 dB per octave (S 0.90) taken as Q 0.67",
                                      "Q 0.668809 rounded to 0.7" };
    // A slope above 12 dB per octave is capped at 12, so S is 1 and Q is 1/sqrt(2) whatever the
    // gain.
    QTest::newRow("HSC slope steeper than a shelf")
        << "Filter 1: ON HSC 24 dB Fc 1000 Hz Gain 3 dB" << 1000 << 30 << 7
        << QStringList { "shelf slope 24.00 dB per octave is steeper than a shelf can be; 12 dB per octave used",
               "HSC slope 12.0 dB per octave (S 1.00) taken as Q 0.71", "Q 0.707107 rounded to 0.7" };
    // A 12 dB shelf given by its corner is moved to a centre frequency with Q 1/sqrt(2). For this
    // 6 dB gain the ratio 118.85/100 = 1.1885 equals 10^(6/80).
    QTest::newRow("LS 12dB corner") << "Filter 1: ON LS 12dB Fc 100 Hz Gain 6 dB" << 119 << 60 << 7
                                    << QStringList { "LS 12dB: corner 100.0 Hz taken as centre 118.9 Hz, Q 0.71",
                                           "frequency 118.85 Hz rounded to 119 Hz", "Q 0.707107 rounded to 0.7" };
    // The 6 dB shelf moves further: 11300.3/8000 = 1.4125 equals 10^(6/40). Its Q of 0.4926 rounds
    // to 5 tenths.
    QTest::newRow("HS 6dB corner") << "Filter 1: ON HS 6dB Fc 8000 Hz Gain -6 dB" << 11300 << -60 << 5
                                   << QStringList { "HS 6dB: corner 8000.0 Hz taken as centre 11300.3 Hz, Q 0.49",
                                          "frequency 11300.3 Hz rounded to 11300 Hz", "Q 0.492636 rounded to 0.5" };
    // Low-pass and high-pass store no gain, so a given gain is dropped with a report, and a
    // missing Q defaults to 0.7.
    QTest::newRow("LP gain ignored, Q defaulted")
        << "Filter 1: ON LP Fc 100 Hz Gain 3 dB" << 100 << 0 << 7
        << QStringList { "gain 3 dB ignored: low-pass and high-pass have none", "no Q given, 0.7 used" };
}

// Every report carries the band index passed in. Its text starts with the 1-based band number and
// the filter's line, then the change itself.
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

// Imports one high shelf into a DAC image of repeated bits and checks that only words 36 to 47
// change, and only in the fields the set owns.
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
    // Bits 19 to 31 of the old type word stay, type code 4 (high shelf) sits in bits 16 to 18, and
    // Q 0.7 is stored as 700 thousandths.
    QCOMPARE(imp.words[39], (0xA5A5A5A5u & 0xFFF80000u) | (4u << 16) | 700u);
    // Only bit 0, the all-enable bit, is switched on in the header.
    QCOMPARE(imp.words[36], 0xFFFFFFFFu);
    QCOMPARE(imp.words[37], 0xA5A5A5A5u); // the spare word
    for (int w = 0; w < 256; ++w) {
        if (w < 36 || w > 47)
            QCOMPARE(imp.words[size_t(w)], words[size_t(w)]);
    }
    const DeviceBands bands = readSet(imp.words, EqSet::Dac);
    // Bands the file leaves unfilled become flat peaks.
    for (int j = 1; j < 5; ++j) {
        QCOMPARE(bands[size_t(j)].type, EqFilterType::Peak);
        QCOMPARE(bands[size_t(j)].gain10, 0);
    }
    QCOMPARE(imp.changes.size(), 5); // four flat bands and ALL_EN
}

// Seven filters for five bands, with a preamp that is not on the half-decibel steps.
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
    // The first five filters are kept in file order, so band index 4 holds filter 5 at 500 Hz.
    QCOMPARE(readSet(imp.words, EqSet::Adc)[4].frequencyHz, 500);
    // -6.4 dB is rounded to the nearest half decibel: -12.8 steps becomes -13, giving -6.5.
    QCOMPARE(imp.suggestedGainDb.value_or(0.0), -6.5);
    // The preamp is only a suggestion: the gain words stay until the user agrees.
    QCOMPARE(imp.words[101], 0u);
    QCOMPARE(withDigitalGain(imp.words, EqSet::Adc, -6.5)[101], 0xF3u); // -13 half-decibel steps
    // The DAC gain word holds the same step byte twice, in its two low bytes.
    QCOMPARE(withDigitalGain(imp.words, EqSet::Dac, -6.5)[102], 0xF3F3u);
}

// Bands at every limit, a high shelf in band 1 and a digital gain of -3.5 dB survive export to
// text and import into an empty image. The import gives back the same bands and a preamp
// suggestion of -3.5 dB.
void TestEqText::exportReimportGivesSameWords()
{
    RegisterWords words {};
    const DeviceBands bands { { { EqFilterType::HighShelf, 20000, 120, 600 }, { EqFilterType::Peak, 15, -120, 2 },
        { EqFilterType::LowShelf, 105, 59, 7 }, { EqFilterType::LowPass, 18000, 0, 15 },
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

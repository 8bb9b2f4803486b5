// SPDX-License-Identifier: GPL-3.0-or-later
// Target curves from GraphicEQ lines, two-column text and AutoEQ result CSV.
#include "presets/targetcurve.h"

#include <QtTest>
#include <cmath>

class TestTargetCurve : public QObject
{
    Q_OBJECT

private slots:
    void good_data();
    void good();
    void bad_data();
    void bad();
    void interpolatesInLogFrequency();
};

using Points = QVector<QPointF>;

// Every row must parse to the same three points, written in five layouts; header lines, comments
// and blank lines are skipped.
void TestTargetCurve::good_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("points");
    const Points three { { 20, -1.5 }, { 1000, 0 }, { 20000, 2.25 } };
    QTest::newRow("GraphicEQ") << "GraphicEQ: 20 -1.5; 1000 0; 20000 2.25" << three;
    QTest::newRow("two columns, blanks, header, comment")
        << "# measured\nfreq level\n20\t-1.5\n1000   0\n\n20000 2.25\n"
        << three;
    QTest::newRow("plain CSV") << "frequency,raw\n20,-1.5\n1000,0\n20000,2.25\n" << three;
    QTest::newRow("semicolons, CRLF") << "20;-1.5\r\n1000;0\r\n20000;2.25\r\n" << three;
    // Only the equalization column is read: in the first data row raw is 3.0 and parametric_eq
    // -1.4, while the expected -1.5 sits in the sixth column.
    QTest::newRow("AutoEQ equalization column")
        << "frequency,raw,error,smoothed,error_smoothed,equalization,parametric_eq\n"
           "20.00,3.0,1.0,,1.0,-1.5,-1.4\n1000.00,0.0,0.0,,0.0,0,0.1\n20000.00,-2.0,1.0,,1.0,2.25,2.0\n"
        << three;
}

// Exact comparison of doubles holds because 20, 1000, 20000, -1.5, 0 and 2.25 are all exact in
// binary.
void TestTargetCurve::good()
{
    QFETCH(QString, text);
    QFETCH(Points, points);
    TargetCurve curve;
    QString error;
    QVERIFY2(parseTargetCurve(text, &curve, &error), qPrintable(error));
    QCOMPARE(int(curve.frequencyHz.size()), points.size());
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(curve.frequencyHz[size_t(i)], points[i].x());
        QCOMPARE(curve.db[size_t(i)], points[i].y());
    }
}

// Messages are matched by prefix, and each names the line that caused it.
void TestTargetCurve::bad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << ""
                           << "a target needs at least two frequency points, found 0";
    QTest::newRow("one point") << "1000 0"
                               << "a target needs at least two frequency points, found 1";
    QTest::newRow("decreasing") << "100 0\n50 1"
                                << "line 2: frequency 50 Hz does not follow 100 Hz";
    // An equal frequency is refused too: frequencies must rise strictly.
    QTest::newRow("duplicate") << "100 0\n100 1"
                               << "line 2: frequency 100 Hz does not follow 100 Hz";
    // A frequency must be above zero.
    QTest::newRow("zero frequency") << "0 0\n100 1"
                                    << "line 1: frequency 0 Hz is not above 0";
    QTest::newRow("missing level") << "20 1\n100"
                                   << "line 2: no number in column 1 and 2";
    QTest::newRow("text after data") << "20 1\n100 2\nend"
                                     << "line 3: \"end\" is not";
    QTest::newRow("bad GraphicEQ entry") << "GraphicEQ: 20 1; 100"
                                         << "line 1: GraphicEQ entry \"100\"";
    QTest::newRow("empty equalization cell") << "frequency,equalization\n20,1\n100,\n"
                                             << "line 3: no number";
    // The level is printed in exponent form, 1e+300, in the message.
    QTest::newRow("level far beyond any EQ") << "20 1e300\n100 0"
                                             << "line 1: level 1e+300 dB is beyond the 100 dB";
    QTest::newRow("negative level far beyond any EQ") << "GraphicEQ: 20 0; 100 -1e300"
                                                      << "line 1: level -1e+300 dB is beyond the 100 dB";
    QTest::newRow("NUL byte") << QStringLiteral("20 1\n100 2\n1000 ") + QChar(0) + QStringLiteral("3\n20000 4")
                              << "line 3: binary content";
}

void TestTargetCurve::bad()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    TargetCurve curve;
    // One frequency is put in before parsing, so a failed parse that cleared or filled the curve
    // shows as a size other than 1.
    curve.frequencyHz = { 1.0 };
    QString why;
    QVERIFY(!parseTargetCurve(text, &curve, &why));
    QVERIFY2(why.startsWith(error), qPrintable(why));
    QCOMPARE(curve.frequencyHz.size(), size_t(1));
}

void TestTargetCurve::interpolatesInLogFrequency()
{
    TargetCurve c;
    c.frequencyHz = { 100, 1000, 10000 };
    c.db = { 0, 10, -10 };
    // Outside the points the end values hold: 10 Hz gives the first level and 50 kHz the last.
    QCOMPARE(c.at(10.0), 0.0); // below the first point
    QCOMPARE(c.at(50000.0), -10.0);
    QCOMPARE(c.at(1000.0), 10.0);
    // 100·√10 ≈ 316.2 Hz has log10 2.5, half-way between 2 and 3, so the level is 0 + 0.5·(10 - 0)
    // = 5; the tolerance allows for rounding in sqrt.
    QVERIFY(qAbs(c.at(std::sqrt(10.0) * 100.0) - 5.0) < 1e-12); // half-way in log frequency
    // Likewise 1000·√10 lies half-way between 10 and -10 dB, giving 0.
    QVERIFY(qAbs(c.at(std::sqrt(10.0) * 1000.0) - 0.0) < 1e-12);
}

QTEST_GUILESS_MAIN(TestTargetCurve)
#include "tst_targetcurve.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The elementary functions that give the same bits on every machine: their accuracy, their
// special values, and a few results pinned to the bit (the Windows build runs this too, so a
// compiler or library that rounds differently shows up here).
#include "core/eq/portablemath.h"

#include <QtTest>
#include <cmath>
#include <cstring>
#include <random>

namespace
{

using Function = double (*)(double);

struct Named {
    const char* name;
    Function portable;
    long double (*reference)(long double);
};

const Named kFunctions[] = {
    { "sin", portable::sin, [](long double x) { return sinl(x); } },
    { "cos", portable::cos, [](long double x) { return cosl(x); } },
    { "exp", portable::exp, [](long double x) { return expl(x); } },
    { "log", portable::log, [](long double x) { return logl(x); } },
    { "log10", portable::log10, [](long double x) { return log10l(x); } },
    { "log2", portable::log2, [](long double x) { return log2l(x); } },
    { "pow10", portable::pow10, [](long double x) { return powl(10.0L, x); } },
};

const Named& byName(const QString& name)
{
    for (const Named& f : kFunctions) {
        if (name == QLatin1String(f.name))
            return f;
    }
    qFatal("no function %s", qPrintable(name));
    return kFunctions[0];
}

// The distance of `value` from `reference` in units of the last place of the double nearest it.
double ulpError(double value, long double reference)
{
    const double nearest = double(reference);
    if (value == nearest)
        return 0.0;
    const double ulp = std::nextafter(std::abs(nearest), HUGE_VAL) - std::abs(nearest);
    return double(std::abs(static_cast<long double>(value) - reference) / ulp);
}

quint64 bitsOf(double v)
{
    quint64 b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

} // namespace

class TestPortableMath : public QObject
{
    Q_OBJECT

private slots:
    void withinThreeUnitsInTheLastPlace_data();
    void withinThreeUnitsInTheLastPlace();
    void specialValues();
    void sameBitsEverywhere_data();
    void sameBitsEverywhere();
};

void TestPortableMath::withinThreeUnitsInTheLastPlace_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("logSpaced");
    // The ranges the equalizer uses (angles up to π, decibels, frequencies, powers) and some
    // way beyond; the reference is the long double function, accurate to far below these.
    QTest::newRow("sin over ±4") << "sin" << -4.0 << 4.0 << false;
    QTest::newRow("sin of small angles") << "sin" << 1e-9 << 0.1 << true;
    QTest::newRow("cos over ±4") << "cos" << -4.0 << 4.0 << false;
    QTest::newRow("cos of small angles") << "cos" << 1e-9 << 0.1 << true;
    QTest::newRow("exp over ±700") << "exp" << -700.0 << 700.0 << false;
    QTest::newRow("exp over ±2") << "exp" << -2.0 << 2.0 << false;
    QTest::newRow("log near 1") << "log" << 0.5 << 2.0 << false;
    QTest::newRow("log of powers") << "log" << 1e-300 << 1e300 << true;
    QTest::newRow("log10 near 1") << "log10" << 0.5 << 2.0 << false;
    QTest::newRow("log10 of powers") << "log10" << 1e-30 << 1e30 << true;
    QTest::newRow("log2 of frequency ratios") << "log2" << 1e-3 << 1e3 << true;
    QTest::newRow("pow10 of decibels / 20") << "pow10" << -5.0 << 5.0 << false;
}

void TestPortableMath::withinThreeUnitsInTheLastPlace()
{
    QFETCH(QString, function);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, logSpaced);
    const Named& f = byName(function);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double worst = 0.0, worstAt = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const double u = unit(random);
        const double x
            = logSpaced ? std::exp(std::log(from) + u * (std::log(to) - std::log(from))) : from + u * (to - from);
        const long double reference = f.reference(x);
        // Near the zeros of sin and cos some platforms' long double functions are themselves a
        // few units off (their π has 66 bits); the zeros are checked against exact values below.
        if ((function == QLatin1String("sin") || function == QLatin1String("cos")) && std::abs(reference) < 0.01L)
            continue;
        const double e = ulpError(f.portable(x), reference);
        if (e > worst)
            worst = e, worstAt = x;
    }
    QVERIFY2(
        worst <= 3.0, qPrintable(QStringLiteral("%1(%2): %3 ulp").arg(function).arg(worstAt, 0, 'g', 17).arg(worst)));
}

void TestPortableMath::specialValues()
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Named& f : kFunctions)
        QVERIFY2(std::isnan(f.portable(nan)), f.name);
    QVERIFY(std::isnan(portable::sin(inf)) && std::isnan(portable::cos(-inf)));
    QVERIFY(
        std::isnan(portable::log(-1.0)) && std::isnan(portable::log10(-1e-300)) && std::isnan(portable::log2(-inf)));
    QCOMPARE(portable::log(0.0), -inf);
    QCOMPARE(portable::log10(0.0), -inf);
    QCOMPARE(portable::log(inf), inf);
    QCOMPARE(portable::exp(1000.0), inf);
    QCOMPARE(portable::exp(-1000.0), 0.0);
    QCOMPARE(portable::exp(-inf), 0.0);
    QCOMPARE(portable::pow10(400.0), inf);
    // Exact where the value is exact.
    QCOMPARE(portable::exp(0.0), 1.0);
    QCOMPARE(portable::pow10(0.0), 1.0);
    QCOMPARE(portable::log(1.0), 0.0);
    QCOMPARE(portable::log10(1.0), 0.0);
    for (int k = -1074; k <= 1023; k += 7)
        QCOMPARE(portable::log2(std::ldexp(1.0, k)), double(k));
    QCOMPARE(portable::cos(0.0), 1.0);
    // Next to the zeros, where the reduction by π/2 decides every digit (the values are the
    // correctly rounded ones).
    QCOMPARE(portable::sin(3.141592653589793), 1.2246467991473532e-16);
    QCOMPARE(portable::sin(6.283185307179586), -2.4492935982947064e-16);
    QCOMPARE(portable::cos(1.5707963267948966), 6.123233995736766e-17);
    QCOMPARE(portable::sin(3.1415856752218572), 6.978367936016129e-06);
    QVERIFY(portable::sin(-0.0) == 0.0 && std::signbit(portable::sin(-0.0)));
    // Subnormal arguments and results.
    QVERIFY(ulpError(portable::log(std::ldexp(1.0, -1074)), -1074 * logl(2.0L)) <= 1.0);
    QVERIFY(portable::exp(-740.0) > 0.0 && portable::exp(-740.0) < std::ldexp(1.0, -1022));
}

void TestPortableMath::sameBitsEverywhere_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<double>("x");
    QTest::addColumn<quint64>("bits");
    QTest::newRow("sin 0.5") << "sin" << 0.5 << quint64(0x3fdeaee8744b05f0ull);
    QTest::newRow("sin 2.9") << "sin" << 2.9 << quint64(0x3fce9fb8d64830e3ull);
    QTest::newRow("sin -1.2345678") << "sin" << -1.2345678 << quint64(0xbfee354b6e9323c9ull);
    QTest::newRow("cos 2.5") << "cos" << 2.5 << quint64(0xbfe9a2f7ef858b7dull);
    QTest::newRow("cos 0.001") << "cos" << 0.001 << quint64(0x3feffffef390876cull);
    QTest::newRow("exp -3.7") << "exp" << -3.7 << quint64(0x3f99511fc6871044ull);
    QTest::newRow("exp 0.693") << "exp" << 0.693 << quint64(0x3ffffecb5cda67f1ull);
    QTest::newRow("log 1234.5") << "log" << 1234.5 << quint64(0x401c79436f818745ull);
    QTest::newRow("log 0.999") << "log" << 0.999 << quint64(0xbf5064670d979b73ull);
    QTest::newRow("log10 0.003") << "log10" << 0.003 << quint64(0xc0042edb0d360540ull);
    QTest::newRow("log2 7") << "log2" << 7.0 << quint64(0x400675767f54042dull);
    QTest::newRow("pow10 0.3") << "pow10" << 0.3 << quint64(0x3fffec982d5bb8afull);
    QTest::newRow("pow10 -0.275") << "pow10" << -0.275 << quint64(0x3fe0fd015fbdabe0ull);
}

void TestPortableMath::sameBitsEverywhere()
{
    QFETCH(QString, function);
    QFETCH(double, x);
    QFETCH(quint64, bits);
    QCOMPARE(QString::number(bitsOf(byName(function).portable(x)), 16), QString::number(bits, 16));
}

QTEST_APPLESS_MAIN(TestPortableMath)
#include "tst_portablemath.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The program answers --help and --version in a terminal with no display at all: no X
// server, no Wayland compositor and no platform chosen through the environment.
#include <QProcess>
#include <QtTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void informationWithoutDisplay_data();
    void informationWithoutDisplay();
};

// Each row pairs the arguments with text that standard output must contain: the help rows look for
// the --virtual-device option, and the version rows look for the program name followed by
// KORVI_VERSION.
void TestCommandLine::informationWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    const QString version = QStringLiteral("velmo-korvi " KORVI_VERSION);
    const QString option = QStringLiteral("--virtual-device");
    QTest::newRow("--help") << QStringList { QStringLiteral("--help") } << option;
    QTest::newRow("-h") << QStringList { QStringLiteral("-h") } << option;
    // The help answer must still come when --help follows the program's own option, or when it
    // comes with -style fusion, an option that Qt's GUI classes take.
    QTest::newRow("--help after --virtual-device")
        << QStringList { QStringLiteral("--virtual-device"), QStringLiteral("--help") } << option;
    QTest::newRow("--help with a Qt GUI option")
        << QStringList { QStringLiteral("--help"), QStringLiteral("-style"), QStringLiteral("fusion") } << option;
    QTest::newRow("--version") << QStringList { QStringLiteral("--version") } << version;
    QTest::newRow("-v") << QStringList { QStringLiteral("-v") } << version;
}

void TestCommandLine::informationWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these three variables gives the child no display and no forced platform, so a
    // passing row shows that the answer does not depend on one.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KORVI_PROGRAM), arguments);
    // The 30-second limit bounds a child that never exits; on timeout, errorString becomes the
    // failure text.
    QVERIFY2(program.waitForFinished(30000), qPrintable(program.errorString()));

    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Standard error is the failure message, so a nonzero exit shows what the program printed
    // there.
    QVERIFY2(program.exitCode() == 0, qPrintable(err));
    QVERIFY2(out.contains(expected), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"

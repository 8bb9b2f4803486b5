// SPDX-License-Identifier: GPL-3.0-or-later
// A measurement through a real sound server: the test starts its own PulseAudio (user mode,
// no configuration, a socket in a temporary folder) with a null sink "loop" at 48 kHz, plays
// the sweep to it and records its monitor with the RtAudio backend. The loop is flat, so the
// response must be flat; the latency is whatever the server's buffers make it.
#include "audio/rtaudioio.h"
#include "measure/measurement.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestPulseLoop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listsTheServersDevices();
    void measuresTheLoopFlat();
    void refusesAMissingDevice();

private:
    QTemporaryDir m_dir;
    QProcess m_server;
};

void TestPulseLoop::initTestCase()
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulseaudio.isEmpty())
        QFAIL("pulseaudio is not installed (scripts/setup installs it)");
    QVERIFY(m_dir.isValid());
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Everything the server keeps goes into the temporary folder: nothing of the user's
    // session is used or touched.
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("pulse")));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // It ends itself a minute after its last client, should this test die without stopping it.
    m_server.start(pulseaudio,
        { "-n", "--daemonize=no", "--exit-idle-time=60", "--use-pid-file=no", "--disable-shm=yes", "--log-level=error",
            "-L", QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket), "-L",
            "module-null-sink sink_name=loop rate=48000" });
    QVERIFY2(m_server.waitForStarted(10000), qPrintable(m_server.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket) || m_server.state() == QProcess::NotRunning, 15000);
    QVERIFY2(m_server.state() == QProcess::Running, "pulseaudio stopped at start");
    // This process's PulseAudio clients talk to that server only.
    qputenv("PULSE_SERVER", QByteArray("unix:") + socket.toLocal8Bit());
    qputenv("PULSE_RUNTIME_PATH", m_dir.filePath(QStringLiteral("pulse")).toLocal8Bit());
    qputenv("PULSE_CLIENTCONFIG", m_dir.filePath(QStringLiteral("client.conf")).toLocal8Bit());
}

void TestPulseLoop::cleanupTestCase()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(2000);
    }
}

void TestPulseLoop::listsTheServersDevices()
{
    RtAudioIo audio;
    QString error;
    const std::vector<AudioDeviceInfo> devices = audio.devices(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The null sink is the server's only sink and its monitor the only source: both defaults.
    bool output = false;
    bool input = false;
    for (const AudioDeviceInfo& d : devices) {
        output = output || (d.name == QLatin1String("Pulse: Null Output") && d.defaultOutput && d.outputChannels > 0);
        input = input
            || (d.name == QLatin1String("Pulse: Monitor of Null Output") && d.defaultInput && d.inputChannels > 0);
    }
    QVERIFY(output && input);
}

void TestPulseLoop::measuresTheLoopFlat()
{
    RtAudioIo audio;
    QString error;
    MeasureSettings settings;
    settings.sweep.sweepSamples = 1 << 16;
    settings.sweep.tailSamples = 24000;
    settings.audio.outputDevice = QStringLiteral("Pulse: Null Output");
    settings.audio.inputDevice = QStringLiteral("Pulse: Monitor of Null Output");
    MeasureResult result;
    QElapsedTimer clock;
    clock.start();
    double lastFraction = 0.0;
    bool progressRose = true;
    const auto progress = [&](double fraction, float) {
        progressRose = progressRose && fraction >= lastFraction;
        lastFraction = fraction;
    };
    QVERIFY2(measure(audio, settings, progress, nullptr, &result, &error), qPrintable(error));
    const double seconds = clock.elapsed() / 1000.0;
    QVERIFY(progressRose);
    QCOMPARE(lastFraction, 1.0);

    double low = 1e9;
    double high = -1e9;
    for (size_t i = 0; i < result.response.frequencyHz.size(); ++i) {
        const double f = result.response.frequencyHz[i];
        if (f >= 20.0 && f <= 20000.0) {
            low = std::min(low, result.response.db[i]);
            high = std::max(high, result.response.db[i]);
        }
    }
    qInfo("loop: %.3f .. %.3f dB from 20 Hz to 20 kHz, latency %.1f ms, noise %.1f dBFS, two takes of %.2f s in %.2f s",
        low, high, result.latencyMs, result.noiseRmsDbfs, double(ExpSweep(settings.sweep).signal().size()) / 48000.0,
        seconds);
    QVERIFY2(high - low <= 0.2 && std::abs(high) <= 0.1 && std::abs(low) <= 0.1,
        qPrintable(QStringLiteral("%1 .. %2 dB").arg(low).arg(high)));
    QVERIFY(result.latencyMs > 0.0);
    QVERIFY(result.inputPeakDbfs > -13.0 && result.inputPeakDbfs < -11.0);
}

void TestPulseLoop::refusesAMissingDevice()
{
    RtAudioIo audio;
    DuplexRequest request;
    request.outputDevice = QStringLiteral("Pulse: no such device");
    std::vector<float> recorded;
    QString error;
    QVERIFY(!audio.playAndRecord(request, std::vector<float>(4800, 0.0f), &recorded, {}, nullptr, &error));
    QVERIFY2(error.contains(QLatin1String("no such device")), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestPulseLoop)
#include "tst_pulseloop.moc"

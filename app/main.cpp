// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/korviversion.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/parentconsole.h"
#include "app/presetactions.h"
#include "app/settings.h"
#include "audio/rtaudioio.h"
#include "common/firstpaintexit.h"
#include "device/codecsession.h"
#include "device/hidapibackend.h"
#include "device/virtualcodec.h"
#include "measure/virtualcodecaudio.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
const QCommandLineOption& virtualDeviceOption()
{
    static const QCommandLineOption option(QStringLiteral("virtual-device"),
        QStringLiteral("List a virtual codec after the real devices, for trying the program without hardware."));
    return option;
}

const QCommandLineOption& virtualLatencyOption()
{
    static const QCommandLineOption option(QStringLiteral("virtual-latency"),
        QStringLiteral("Time each exchange with the virtual codec takes, in milliseconds (default 1, 0 allowed)."),
        QStringLiteral("MS"), QStringLiteral("1"));
    return option;
}

const QCommandLineOption& virtualTransducerOption()
{
    static const QCommandLineOption option(QStringLiteral("virtual-transducer"),
        QStringLiteral("Response of the virtual codec's transducer (frequency and dB per line), for measuring "
                       "through it; a built-in one without."),
        QStringLiteral("FILE"));
    return option;
}

void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("velmo EQ Korvi: configuration tool for the USB audio codec"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(virtualDeviceOption());
    parser.addOption(virtualLatencyOption());
    parser.addOption(virtualTransducerOption());
}

// Answers --help and --version under a core application, before anything opens a display,
// so both work in a terminal with none. Qt's GUI options (-platform, -style, ...) are known
// only once QApplication has taken them out of the arguments, so unknown options and every
// other error are left to the full parse that follows.
void answerInformationOptions(int& argc, char** argv)
{
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.parse(core.arguments());
    // Printed here rather than by showVersion()/showHelp(), which on Windows answer a GUI
    // program in a message box.
    QString text;
    if (parser.isSet(QStringLiteral("version")))
        text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
            + QLatin1Char('\n');
    else if (parser.isSet(QStringLiteral("help")))
        text = parser.helpText();
    else
        return;
    std::fputs(qPrintable(text), stdout);
    std::fflush(stdout);
    std::exit(0);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("velmo-korvi"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVI_VERSION_TEXT));
    if (argc > 1)
        useParentConsole(); // answers and command-line errors go to the console that started us
    answerInformationOptions(argc, argv);

    // The style sheet and the forms alone decide the look; fractional scale factors round down.
    QGuiApplication::setDesktopSettingsAware(false);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvi.png")));

    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);

    bool latencyOk = false;
    const double latencyMs = parser.value(virtualLatencyOption()).toDouble(&latencyOk);
    if (!latencyOk || latencyMs < 0 || latencyMs > 10000) {
        std::fprintf(stderr, "velmo-korvi: --virtual-latency takes milliseconds from 0 to 10000, not \"%s\"\n",
            qPrintable(parser.value(virtualLatencyOption())));
        return 2;
    }

    // The session owns the backends: hidapi's devices first, then the virtual codec.
    CodecSession session;
    session.addBackend(std::make_unique<HidapiBackend>());
    std::shared_ptr<AudioIo> virtualAudio;
    if (parser.isSet(virtualDeviceOption())) {
        auto codec = std::make_unique<VirtualCodec>(VirtualCodec::defaultFlashFolder());
        codec->setLatencyUs(int(latencyMs * 1000.0));
        VirtualAudioOptions audio;
        audio.transducer = defaultTransducer();
        QString error;
        if (parser.isSet(virtualTransducerOption())
            && !VirtualCodecAudio::loadTransducer(parser.value(virtualTransducerOption()), &audio.transducer, &error)) {
            std::fprintf(stderr, "velmo-korvi: %s\n", qPrintable(error));
            return 2;
        }
        // The codec's audio path hears the words the codec holds; the session owns the codec.
        virtualAudio = std::make_shared<VirtualCodecAudio>(VirtualCodecAudio::wordsOf(codec.get()), audio);
        session.addBackend(std::move(codec));
    }

    // The language is chosen before the window builds its texts: the settings file's choice,
    // else the system's. A missing translation leaves the texts as written.
    applyLanguage(languageFromText(peekStringSetting(SettingsKeys::kLanguage)));

    int result = 0;
    {
        MainWindow window(session, nullptr, MainWindow::PageBuild::ShownPageFirst);
        window.setWindowTitle(QStringLiteral("velmo EQ Korvi" KORVI_VERSION_TEXT));
        FirstPaintExit::installIfAsked(&window);
        window.findChild<PresetActions*>()->setMeasureAudio(virtualAudio, std::make_shared<RtAudioIo>());
        // The device list follows plugging once the window is up; the first listing is no part
        // of start-up.
        QTimer::singleShot(0, &window, [&window] { window.startHotplugMonitor(); });
        window.show();
        result = app.exec();
    }
    return result;
}

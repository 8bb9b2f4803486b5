#include "codecsession.h"
#include "hidapibackend.h"
#include "korviversion.h"
#include "virtualcodec.h"
#include "xn7720.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // The style sheet and the forms alone decide the look; fractional scale factors round down.
    QGuiApplication::setDesktopSettingsAware(false);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmo-korvi"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVI_VERSION_TEXT));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvi.png")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("velmo EQ Korvi: configuration tool for the USB audio codec"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption virtualDevice(QStringLiteral("virtual-device"),
        QStringLiteral("List a virtual codec after the real devices, for trying the program without hardware."));
    parser.addOption(virtualDevice);
    const QCommandLineOption virtualLatency(QStringLiteral("virtual-latency"),
        QStringLiteral("Time each exchange with the virtual codec takes, in milliseconds (default 1, 0 allowed)."),
        QStringLiteral("MS"), QStringLiteral("1"));
    parser.addOption(virtualLatency);
    parser.process(app);

    bool latencyOk = false;
    const double latencyMs = parser.value(virtualLatency).toDouble(&latencyOk);
    if (!latencyOk || latencyMs < 0 || latencyMs > 10000) {
        std::fprintf(stderr, "velmo-korvi: --virtual-latency takes milliseconds from 0 to 10000, not \"%s\"\n",
            qPrintable(parser.value(virtualLatency)));
        return 2;
    }

    // The session owns the backends: hidapi's devices first, then the virtual codec.
    CodecSession session;
    session.addBackend(std::make_unique<HidapiBackend>());
    if (parser.isSet(virtualDevice)) {
        auto codec = std::make_unique<VirtualCodec>(VirtualCodec::defaultFlashFolder());
        codec->setLatencyUs(int(latencyMs * 1000.0));
        session.addBackend(std::move(codec));
    }

    int result = 0;
    {
        XN7720 window(session);
        window.setWindowTitle(QStringLiteral("velmo EQ Korvi" KORVI_VERSION_TEXT));
        window.startHotplugMonitor();
        window.show();
        result = app.exec();
    }
    return result;
}

#include "devicelink.h"
#include "hidapibackend.h"
#include "korviversion.h"
#include "virtualcodec.h"
#include "xn7720.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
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
    parser.process(app);

    HidapiBackend hidapi;
    std::unique_ptr<VirtualCodec> codec;
    std::vector<HidBackend*> backends { &hidapi };
    if (parser.isSet(virtualDevice)) {
        codec = std::make_unique<VirtualCodec>(VirtualCodec::defaultFlashFolder());
        backends.push_back(codec.get());
    }
    setDeviceBackends(backends);

    int result = 0;
    {
        XN7720 window;
        window.setWindowTitle(QStringLiteral("velmo EQ Korvi" KORVI_VERSION_TEXT));
        window.show();
        result = app.exec();
    }
    setDeviceBackends({});
    return result;
}

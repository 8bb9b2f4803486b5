#include "devicelink.h"
#include "hidapibackend.h"
#include "virtualcodec.h"
#include "xn7720.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <memory>

namespace
{
const QCommandLineOption& virtualDeviceOption()
{
    static const QCommandLineOption option(QStringLiteral("virtual-device"),
        QStringLiteral("List a virtual codec after the real devices, for trying the program without hardware."));
    return option;
}

void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("velmo EQ Korvi: configuration tool for the USB audio codec"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(virtualDeviceOption());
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
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion(); // exits
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(); // exits
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("velmo-korvi"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.11"));
    answerInformationOptions(argc, argv);

    // The style sheet and the forms alone decide the look; fractional scale factors round down.
    QGuiApplication::setDesktopSettingsAware(false);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvi.png")));

    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);

    HidapiBackend hidapi;
    std::unique_ptr<VirtualCodec> codec;
    std::vector<HidBackend*> backends { &hidapi };
    if (parser.isSet(virtualDeviceOption())) {
        codec = std::make_unique<VirtualCodec>(VirtualCodec::defaultFlashFolder());
        backends.push_back(codec.get());
    }
    setDeviceBackends(backends);

    int result = 0;
    {
        XN7720 window;
        window.setWindowTitle(QStringLiteral("velmo EQ Korvi") + QStringLiteral("1.0.11"));
        window.show();
        result = app.exec();
    }
    setDeviceBackends({});
    return result;
}

// Takes a picture of each main page with the virtual codec opened and synchronised, for the
// README. Usage: korvi-screenshots OUTDIR [WIDTHxHEIGHT] [--bypass]
#include "app/language.h"
#include "app/mainwindow.h"
#include "device/codecsession.h"
#include "device/virtualcodec.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <cstdio>
#include <memory>

namespace
{
// Runs the event loop until `signal` of `sender` fires, or `timeoutMs` passes.
template <typename Signal> bool waitFor(CodecSession* sender, Signal signal, int timeoutMs)
{
    QEventLoop loop;
    bool fired = false;
    QObject::connect(sender, signal, &loop, [&] {
        fired = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return fired;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename T> T* child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "korvi-screenshots: no %s in the window\n", name);
        std::exit(1);
    }
    return found;
}
} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication::setDesktopSettingsAware(false);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    QApplication app(argc, argv);
    // The README is in English: so are its pictures.
    QTranslator translator;
    installTranslation(translator, UiLanguage::English);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: korvi-screenshots OUTDIR [WIDTHxHEIGHT] [--bypass]\n");
        return 2;
    }
    const QDir out(QDir(args[0]).absolutePath());
    QDir().mkpath(out.path());
    QSize size(1280, 800);
    const QRegularExpression sizePattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    for (const QString& arg : args.mid(1)) {
        const QRegularExpressionMatch m = sizePattern.match(arg);
        if (m.hasMatch())
            size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    }
    const bool bypass = args.contains(QStringLiteral("--bypass"));

    // The settings file and the codec's flash go to a scratch folder.
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    CodecSession session;
    session.addBackend(std::make_unique<VirtualCodec>(scratch.path()));

    MainWindow window(session, nullptr, MainWindow::PageBuild::ShownPageFirst); // as the program starts
    window.setWindowTitle(QStringLiteral("velmo EQ Korvi"));
    window.resize(size);
    window.show();
    settle(200);

    child<QPushButton>(window, "pushButton_REFRESH")->click();
    child<QPushButton>(window, "pushButton_OPEN")->click();
    if (!waitFor(&session, &CodecSession::opened, 5000) || !session.isOpen()) {
        std::fprintf(stderr, "korvi-screenshots: the virtual codec did not open\n");
        return 1;
    }
    child<QPushButton>(window, "pushButton_SYNC")->click();
    if (!waitFor(&session, &CodecSession::transferFinished, 20000)) {
        std::fprintf(stderr, "korvi-screenshots: SYNC did not finish\n");
        return 1;
    }
    // One band in kilohertz, so the equalizer picture shows both display modes.
    child<QToolButton>(window, "toolButton_EQ")->click();
    child<QDoubleSpinBox>(window, "spinBox_FRQ_4")->setValue(1170.0);
    if (bypass)
        child<QPushButton>(window, "pushButton_pass")->click();

    for (const char* page : { "VOLUME", "EQ", "DRC", "REG", "CONFIG" }) {
        child<QToolButton>(window, qPrintable(QStringLiteral("toolButton_") + QLatin1String(page)))->click();
        settle(300);
        const QString file = out.filePath(QString::fromLatin1(page).toLower() + QStringLiteral(".png"));
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "korvi-screenshots: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Takes pictures of the program with the virtual codec opened and synchronised: the main pages
// for the README, or with --all every page and dialog, as the screen shows them.
// Usage: korvi-screenshots OUTDIR [WIDTHxHEIGHT] [--bypass] [--language en|zh_CN] [--all]
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/measuredialog.h"
#include "app/presetactions.h"
#include "common/prompts.h"
#include "device/codecsession.h"
#include "device/virtualcodec.h"
#include "measure/virtualaudiopath.h"
#include "measure/virtualcodecaudio.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{
// Runs the event loop until `signal` of `sender` fires, or `timeoutMs` passes.
template <typename Sender, typename Signal> bool waitFor(Sender* sender, Signal signal, int timeoutMs)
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

// The real dialogs, except that the files to open are chosen here.
class ShootingPrompts : public Prompts
{
public:
    QStringList files; // handed out in turn; empty: the real dialog
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return files.isEmpty() ? Prompts::openFileName(parent, caption, dir, filter) : files.takeFirst();
    }
};

class Shooter
{
public:
    Shooter(QWidget& window, const QDir& out, bool screen)
        : m_window(window)
        , m_out(out)
        , m_screen(screen)
    {
    }

    bool save(const QString& name)
    {
        settle(300);
        // The whole screen: what the user sees, dialogs where they open and cut where they do not fit.
        const QPixmap picture = m_screen ? QGuiApplication::primaryScreen()->grabWindow(0) : m_window.grab();
        const QString file = m_out.filePath(name + QStringLiteral(".png"));
        if (!picture.save(file)) {
            std::fprintf(stderr, "korvi-screenshots: cannot write %s\n", qPrintable(file));
            return false;
        }
        std::printf("%s\n", qPrintable(file));
        return true;
    }

    // Triggers `open`, then pictures the dialog that came up (modal ones from inside their own
    // event loop) and closes it with Escape's answer.
    bool dialog(const QString& name, const std::function<void()>& open, int waitMs = 700)
    {
        bool saved = false;
        bool seen = false;
        QTimer::singleShot(waitMs, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown) {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w != &m_window && w->isVisible() && qobject_cast<QDialog*>(w))
                        shown = w;
                }
            }
            if (!shown)
                return;
            seen = true;
            saved = save(name);
            if (auto* d = qobject_cast<QDialog*>(shown))
                d->reject();
            else
                shown->close();
        });
        open();
        settle(waitMs + 200);
        if (!seen)
            std::fprintf(stderr, "korvi-screenshots: no dialog for %s\n", qPrintable(name));
        return seen && saved;
    }

private:
    QWidget& m_window;
    QDir m_out;
    bool m_screen;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QAction* action(QWidget& window, const char* name)
{
    return child<QAction>(window, name);
}
// The Measure view after a whole loop through the virtual codec's audio path: the DAC set
// measured, fitted to a tilt, applied and measured again, so before, prediction, after and
// target are all drawn.
bool measureView(QWidget& window, Shooter& shoot)
{
    action(window, "action_measure")->trigger();
    auto* view = window.findChild<MeasureDialog*>();
    if (!view) {
        std::fprintf(stderr, "korvi-screenshots: no Measure view\n");
        return false;
    }
    settle(200);
    child<QComboBox>(*view, "comboBox_SET")->setCurrentIndex(int(EqSet::Dac));
    child<QComboBox>(*view, "comboBox_TARGET")->setCurrentIndex(1); // tilt
    const auto step = [&](const char* button, auto signal, const char* what) {
        auto* b = child<QPushButton>(*view, button);
        if (!b->isEnabled()) {
            std::fprintf(stderr, "korvi-screenshots: %s is not enabled\n", button);
            return false;
        }
        QTimer::singleShot(0, b, &QPushButton::click);
        if (!waitFor(view, signal, 120000)) {
            std::fprintf(stderr, "korvi-screenshots: the Measure view did not finish %s\n", what);
            return false;
        }
        return true;
    };
    bool ok = step("pushButton_MEASURE", &MeasureDialog::measurementFinished, "measuring")
        && step("pushButton_FIT", &MeasureDialog::fitFinished, "the fit");
    if (ok) {
        child<QPushButton>(*view, "pushButton_APPLY")->click();
        settle(500); // the bands reach the codec
        ok = step("pushButton_MEASURE_AGAIN", &MeasureDialog::measurementFinished, "measuring again")
            && shoot.save(QStringLiteral("dialog-measure"));
    }
    view->reject();
    settle(200);
    return ok;
}
} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication::setDesktopSettingsAware(false);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(
            stderr, "usage: korvi-screenshots OUTDIR [WIDTHxHEIGHT] [--bypass] [--language en|zh_CN] [--all]\n");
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
    const bool all = args.contains(QStringLiteral("--all"));
    const int languageAt = args.indexOf(QStringLiteral("--language"));
    // The README is in English: so are its pictures unless asked otherwise.
    const UiLanguage language = languageAt > 0 ? languageFromText(args.value(languageAt + 1)) : UiLanguage::English;
    applyLanguage(language == UiLanguage::System ? UiLanguage::English : language);

    // The settings file and the codec's flash go to a scratch folder.
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.path()));
    CodecSession session;
    auto codec = std::make_unique<VirtualCodec>(scratch.path());
    // The codec's audio path, heard through its built-in transducer, for the Measure view.
    VirtualAudioOptions audio;
    audio.transducer = defaultTransducer();
    audio.noiseDbfs = -90.0;
    const auto virtualAudio = std::make_shared<VirtualCodecAudio>(VirtualCodecAudio::wordsOf(codec.get()), audio);
    session.addBackend(std::move(codec));
    ShootingPrompts prompts;
    Prompts::install(&prompts);

    MainWindow window(session, nullptr, MainWindow::PageBuild::ShownPageFirst); // as the program starts
    window.setWindowTitle(QStringLiteral("velmo EQ Korvi"));
    window.findChild<PresetActions*>()->setMeasureAudio(virtualAudio, nullptr);
    window.resize(size);
    window.move(0, 0);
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

    Shooter shoot(window, out, all);
    if (!all) {
        for (const char* page : { "VOLUME", "EQ", "DRC", "REG", "CONFIG" }) {
            child<QToolButton>(window, qPrintable(QStringLiteral("toolButton_") + QLatin1String(page)))->click();
            if (!shoot.save(QString::fromLatin1(page).toLower()))
                return 1;
        }
        return 0;
    }

    bool ok = true;
    const auto page = [&](const char* button, const QString& name) {
        child<QToolButton>(window, button)->click();
        ok = shoot.save(name) && ok;
    };
    page("toolButton_VOLUME", QStringLiteral("page-volume"));
    page("toolButton_EQ", QStringLiteral("page-eq"));
    page("toolButton_DRC", QStringLiteral("page-drc-noisegate"));
    child<QPushButton>(window, "pushButton_limiter")->click();
    ok = shoot.save(QStringLiteral("page-drc-limiter")) && ok;
    child<QPushButton>(window, "pushButton_noisegate")->click();
    page("toolButton_REG", QStringLiteral("page-reg"));
    page("toolButton_CONFIG", QStringLiteral("page-config"));
    child<QToolButton>(window, "toolButton_EQ")->click();

    // Files for the dialogs that read one.
    const QString eqText = scratch.filePath(QStringLiteral("ParametricEQ.txt"));
    writeFile(eqText,
        "Preamp: -6.2 dB\nFilter 1: ON PK Fc 105 Hz Gain 5.3 dB Q 0.44\nFilter 2: ON LSC Fc 300 Hz Gain -2.1 dB Q "
        "0.71\nFilter 3: ON HSC Fc 8000 Hz Gain 3 dB Q 0.7\n");
    const QString target = scratch.filePath(QStringLiteral("target.csv"));
    writeFile(target, "20,3\n100,2\n1000,0\n5000,-2\n10000,1\n20000,-4\n");
    const QString program = scratch.filePath(QStringLiteral("firmware.bin"));
    writeFile(program, QByteArray(8192, '\xff'));

    ok = shoot.dialog(QStringLiteral("dialog-about"), [&] { action(window, "action_about")->trigger(); }) && ok;
    ok = shoot.dialog(QStringLiteral("dialog-eq-analysis"), [&] { action(window, "action_eq_analysis")->trigger(); })
        && ok;
    prompts.files = QStringList { eqText };
    ok = shoot.dialog(QStringLiteral("dialog-eq-import"), [&] { action(window, "action_import_eq_text")->trigger(); })
        && ok;
    prompts.files = QStringList { target };
    // The fit runs on its own thread for a second or two; the picture shows its result.
    ok = shoot.dialog(
             QStringLiteral("dialog-fit"), [&] { action(window, "action_fit_to_target")->trigger(); }, 4000)
        && ok;
    // An edit, so that the history and the comparison have something to show.
    child<QDoubleSpinBox>(window, "spinBox_FRQ_4")->setValue(2.5); // kHz
    settle(200);
    ok = shoot.dialog(QStringLiteral("dialog-history"), [&] { action(window, "action_history")->trigger(); }) && ok;
    prompts.files = QStringList { program };
    ok = shoot.dialog(QStringLiteral("dialog-compare"), [&] { action(window, "action_compare_file")->trigger(); })
        && ok;
    ok = shoot.dialog(QStringLiteral("dialog-export-program-file"), [&] {
        action(window, "action_export_factory")->trigger();
    }) && ok;
    ok = shoot.dialog(QStringLiteral("dialog-clear"), [&] { child<QPushButton>(window, "pushButton_CLEAR")->click(); })
        && ok;
    ok = shoot.dialog(QStringLiteral("dialog-quit"), [&] { window.close(); }) && ok;

    ok = measureView(window, shoot) && ok;

    QDockWidget* traffic = child<QDockWidget>(window, "dockWidget_TRAFFIC");
    traffic->show();
    ok = shoot.save(QStringLiteral("dock-traffic-log")) && ok;
    traffic->hide();
    return ok ? 0 : 1;
}

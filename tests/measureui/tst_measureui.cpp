// SPDX-License-Identifier: GPL-3.0-or-later
// The Measure view through the virtual codec, as a user runs the loop: measure the DAC path,
// fit the bands to a target, apply them as one undo step, measure again; the measurement
// again meets the fit's prediction, and the window drew before, prediction, after and target.
// Cancel stops a take that is under way. Pictures of the view in both languages are written
// to $KORVI_SCREENSHOT_DIR when it is set.
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/measuredialog.h"
#include "app/presetactions.h"
#include "measure/virtualcodecaudio.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>
#include <qcustomplot.h>

namespace
{
// Every text the Measure view shows: window title, labels, buttons, combo box entries, spin
// box suffixes, the meter's text, axis titles and legend entries.
QStringList textsOf(MeasureDialog* view)
{
    QStringList texts { view->windowTitle() };
    for (auto* l : view->findChildren<QLabel*>())
        texts << l->objectName() + QStringLiteral("=") + l->text();
    for (auto* b : view->findChildren<QPushButton*>())
        texts << b->text();
    for (auto* c : view->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
    for (auto* s : view->findChildren<QAbstractSpinBox*>())
        texts << s->text();
    for (auto* p : view->findChildren<QProgressBar*>())
        texts << p->format();
    auto* plot = view->findChild<QCustomPlot*>(QStringLiteral("plot_MEASURE"));
    texts << plot->xAxis->label() << plot->yAxis->label();
    for (int i = 0; i < plot->graphCount(); ++i)
        texts << plot->graph(i)->name();
    return texts;
}

bool hasChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    return false;
}

// A sound card whose take runs until it is cancelled.
class EndlessAudio : public AudioIo
{
public:
    std::vector<AudioDeviceInfo> devices(QString*) override
    {
        AudioDeviceInfo d;
        d.name = QStringLiteral("Endless: card");
        d.outputChannels = d.inputChannels = 2;
        d.defaultOutput = d.defaultInput = true;
        return { d };
    }
    bool playAndRecord(const DuplexRequest&, const std::vector<float>&, std::vector<float>*,
        const DuplexProgress& progress, const std::atomic<bool>* cancel, QString* error) override
    {
        while (!cancel->load()) {
            progress(0.1, 0.25f);
            QThread::msleep(5);
        }
        *error = QStringLiteral("Cancelled.");
        return false;
    }
};
} // namespace

class TestMeasureUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loopThroughTheVirtualCodec_data();
    void loopThroughTheVirtualCodec();
    void cancelStopsATake();

private:
    MeasureDialog* openView(MainWindow& window, std::shared_ptr<AudioIo> virtualAudio, std::shared_ptr<AudioIo> card);
    void click(MeasureDialog* view, const char* button);

    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
};

void TestMeasureUi::initTestCase()
{
    failOnNoMatchingSignal();
}

MeasureDialog* TestMeasureUi::openView(
    MainWindow& window, std::shared_ptr<AudioIo> virtualAudio, std::shared_ptr<AudioIo> card)
{
    auto* actions = window.findChild<PresetActions*>();
    // A fixed number of evaluations, and time enough for them: the same fit on any machine.
    FitOptions fit;
    fit.maxEvaluations = 3000;
    fit.timeBudgetSeconds = 60.0;
    actions->setFitOptions(fit);
    actions->setMeasureAudio(std::move(virtualAudio), std::move(card));
    window.findChild<QAction*>(QStringLiteral("action_measure"))->trigger();
    return window.findChild<MeasureDialog*>();
}

void TestMeasureUi::click(MeasureDialog* view, const char* button)
{
    auto* b = view->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(b && b->isEnabled(), button);
    b->click();
}

void TestMeasureUi::loopThroughTheVirtualCodec_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Chinese") << QStringLiteral("zh_CN");
}

void TestMeasureUi::loopThroughTheVirtualCodec()
{
    QFETCH(QString, language);
    QTranslator translator;
    installTranslation(translator, languageFromText(language));
    VirtualDeviceFixture fx;
    MainWindow window(fx.session());
    window.show();
    VirtualAudioOptions options;
    options.transducer = defaultTransducer();
    options.noiseDbfs = -90.0;
    MeasureDialog* view = openView(
        window, std::make_shared<VirtualCodecAudio>(VirtualCodecAudio::wordsOf(&fx.codecNow()), options), nullptr);
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(!view->findChild<QPushButton*>(QStringLiteral("pushButton_SAVE_MEASUREMENT"))->isEnabled());
    view->findChild<QComboBox*>(QStringLiteral("comboBox_SET"))->setCurrentIndex(int(EqSet::Dac));
    auto* target = view->findChild<QComboBox*>(QStringLiteral("comboBox_TARGET"));
    target->setCurrentIndex(1); // tilt
    view->findChild<QDoubleSpinBox*>(QStringLiteral("doubleSpinBox_TILT"))->setValue(-0.5);

    // The window keeps running while the measurement does: the longest gap between two turns
    // of its event loop is logged.
    QSignalSpy measured(view, &MeasureDialog::measurementFinished);
    QElapsedTimer clock;
    qint64 longest = 0;
    QTimer beat;
    beat.setInterval(1);
    clock.start();
    connect(&beat, &QTimer::timeout, this, [&] { longest = std::max(longest, clock.restart()); });
    beat.start();
    click(view, "pushButton_MEASURE");
    QVERIFY(measured.wait(120000));
    beat.stop();
    qInfo("longest stall of the window's thread while measuring: %lld ms", longest);
    QCOMPARE(measured.takeFirst().at(0).toBool(), true);
    QVERIFY(!view->before().empty());

    QSignalSpy fitted(view, &MeasureDialog::fitFinished);
    click(view, "pushButton_FIT");
    QVERIFY(fitted.wait(120000));

    auto* undo = window.findChild<QUndoStack*>();
    const int steps = undo->count();
    click(view, "pushButton_APPLY");
    QCOMPARE(undo->count(), steps + 1);
    const RegisterWords applied = fx.session().image().words();
    QCOMPARE(readSet(applied, EqSet::Dac), view->fit().fit.bands);
    // The device holds them once the writes are through.
    QTRY_COMPARE_WITH_TIMEOUT(fx.codec().word(36 + 2), applied[36 + 2], 10000);

    click(view, "pushButton_MEASURE_AGAIN");
    QVERIFY(measured.wait(120000));
    QCOMPARE(measured.takeFirst().at(0).toBool(), true);
    const double predicted = view->fit().fit.score.rmsDb;
    qInfo("residual: predicted %.3f dB, measured again %.3f dB", predicted, view->measuredResidualDb());
    QVERIFY(std::abs(view->measuredResidualDb() - predicted) <= 0.1);

    // Before, prediction, after, target and the noise floor are all drawn.
    auto* plot = view->findChild<QCustomPlot*>(QStringLiteral("plot_MEASURE"));
    QCOMPARE(plot->graphCount(), 5);
    for (int i = 0; i < plot->graphCount(); ++i)
        QVERIFY2(plot->graph(i)->data()->size() > 100, qPrintable(plot->graph(i)->name()));
    QVERIFY(view->findChild<QLabel*>(QStringLiteral("label_RESIDUALS"))
                ->text()
                .contains(QStringLiteral("%1").arg(predicted, 0, 'f', 2)));

    if (language == QLatin1String("en")) {
        // A change of language reaches the view at once, and back again gives the same texts;
        // the values chosen stay.
        const QStringList english = textsOf(view);
        const QString residuals = view->findChild<QLabel*>(QStringLiteral("label_RESIDUALS"))->text();
        QVERIFY(residuals.startsWith(QStringLiteral("Residual")));
        applyLanguage(UiLanguage::Chinese);
        QCoreApplication::processEvents();
        const QStringList chinese = textsOf(view);
        QCOMPARE(chinese.size(), english.size());
        QStringList stillEnglish;
        // Device names, the set names and numbers with units stay as they are.
        static const QRegularExpression kKept(QStringLiteral("^(label_STATUS=|label_RESIDUALS=)?[-+0-9.,/ ]*(dBFS|dB|ms|s|%p%|ADC|DAC|Virtual.*)?$"));
        for (int i = 0; i < chinese.size(); ++i) {
            if (!hasChinese(chinese[i]) && !kKept.match(chinese[i]).hasMatch() && !chinese[i].contains(QStringLiteral("codec")))
                stillEnglish << chinese[i];
        }
        QVERIFY2(stillEnglish.isEmpty(), qPrintable(stillEnglish.join(QLatin1Char('\n'))));
        QVERIFY(hasChinese(view->findChild<QLabel*>(QStringLiteral("label_RESIDUALS"))->text()));
        QVERIFY(hasChinese(view->findChild<QLabel*>(QStringLiteral("label_STATUS"))->text()));
        QCOMPARE(target->currentIndex(), 1);
        QCOMPARE(view->findChild<QComboBox*>(QStringLiteral("comboBox_SET"))->currentIndex(), int(EqSet::Dac));
        applyLanguage(UiLanguage::English);
        QCoreApplication::processEvents();
        QCOMPARE(textsOf(view), english);
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("label_RESIDUALS"))->text(), residuals);
    }

    const QByteArray folder = qgetenv("KORVI_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(view->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/measure-%1.png").arg(language)));
    // Saved and opened again, the measurement is the same to the file's three decimals.
    const QString file = m_dir.filePath(QStringLiteral("after-%1.csv").arg(language));
    m_prompts.saveFileNames << file;
    click(view, "pushButton_SAVE_MEASUREMENT");
    m_prompts.fileNames << file;
    const FrequencyResponse after = view->after();
    click(view, "pushButton_OPEN_MEASUREMENT");
    QCOMPARE(view->before().frequencyHz.size(), after.frequencyHz.size());
    for (size_t i = 0; i < after.db.size(); ++i)
        QVERIFY(std::abs(view->before().db[i] - after.db[i]) <= 0.0005);
    QVERIFY(view->after().empty());
    QVERIFY(m_prompts.messages.isEmpty());

    view->close();
    QCoreApplication::removeTranslator(&translator);
}

void TestMeasureUi::cancelStopsATake()
{
    VirtualDeviceFixture fx;
    MainWindow window(fx.session());
    MeasureDialog* view = openView(window, nullptr, std::make_shared<EndlessAudio>());
    QVERIFY(view);
    // The card's devices are listed off the window's thread.
    QTRY_VERIFY(view->findChild<QPushButton*>(QStringLiteral("pushButton_MEASURE"))->isEnabled());
    QSignalSpy measured(view, &MeasureDialog::measurementFinished);
    click(view, "pushButton_MEASURE");
    QVERIFY(view->busy());
    QTRY_VERIFY(view->findChild<QProgressBar*>(QStringLiteral("progressBar_MEASURE"))->value() > 0);
    click(view, "pushButton_CANCEL");
    QVERIFY(measured.wait(10000));
    QCOMPARE(measured.takeFirst().at(0).toBool(), false);
    QVERIFY(!view->busy());
    QVERIFY(view->findChild<QLabel*>(QStringLiteral("label_STATUS"))->text().contains(QStringLiteral("Cancelled")));
}

QTEST_MAIN(TestMeasureUi)
#include "tst_measureui.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The window's preset and EQ menus driven as a user would, with scripted file dialogs and the
// virtual codec: what reaches the image, and which words the device receives.
#include "app/mainwindow.h"
#include "app/presetactions.h"
#include "pages/eq/fitdialog.h"
#include "presets/eqfit.h"
#include "presets/eqresponse.h"
#include "presets/presetfile.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QThreadPool>
#include <QtTest>
#include <memory>

// Lets EqSet be a QTest column type, as in copySetIsOneUndoStep_data.
Q_DECLARE_METATYPE(EqSet)

namespace
{

// Every word distinct and every band of both sets within the device's limits.
RegisterWords sampleWords()
{
    // High half i and low half 3·i keep all 256 words apart, since 3·255 = 765 fits in 16 bits;
    // writeSet then overwrites the band words of both sets.
    RegisterWords words {};
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = 0x10000u * uint32_t(i) + 3u * uint32_t(i);
    for (EqSet set : { EqSet::Adc, EqSet::Dac }) {
        DeviceBands bands;
        for (int j = 0; j < 5; ++j) {
            // ADC bands use k 0 to 4 and DAC bands k 5 to 9, so the two sets differ, as
            // copySetIsOneUndoStep requires; k = 9 gives 3700 Hz, gain10 50 and Q field 16.
            const int k = j + (set == EqSet::Dac ? 5 : 0);
            bands[size_t(j)] = { EqFilterType::Peak, 100 + 400 * k, 10 * k - 40, 7 + k };
        }
        words = writeSet(words, set, bands);
    }
    return words;
}

} // namespace

class TestPresetUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Makes the temporary folder the current directory for the whole run.
        failOnNoMatchingSignal();
        QVERIFY(m_workDir.isValid());
        QVERIFY(QDir::setCurrent(m_workDir.path()));
    }

    void init()
    {
        // A fresh fixture and window for every test function, so nothing one test does carries
        // into the next.
        m_fx.reset(new VirtualDeviceFixture);
        // presetRoundTrip expects these two strings in the saved file.
        m_fx->codecNow().setIdentity(QStringLiteral("Korvi test codec"), QStringLiteral("SN-123456"));
        m_window.reset(new MainWindow(m_fx->session()));
        // A fixed number of evaluations, and time enough for them: the same fit on any machine.
        FitOptions fit;
        fit.maxEvaluations = 3000;
        fit.timeBudgetSeconds = 60.0;
        m_window->findChild<PresetActions*>()->setFitOptions(fit);
        // Received words are cleared after the image is loaded, so writtenWords later lists only
        // what the test itself caused.
        m_fx->session().loadImage(sampleWords());
        m_fx->codec().clearReceived();
        // Each test queues the answers the scripted file dialogs will give, and reads back the
        // messages shown.
        m_prompts.fileNames.clear();
        m_prompts.saveFileNames.clear();
        m_prompts.messages.clear();
    }

    void cleanup()
    {
        // The window was built on the fixture's session, so it is destroyed first.
        m_window.reset();
        m_fx.reset();
    }

    void presetRoundTrip()
    {
        const RegisterWords saved = words();
        const QString path = m_workDir.filePath(QStringLiteral("round.json"));
        m_prompts.saveFileNames << path;
        trigger("action_save_preset");
        QVERIFY(m_prompts.messages.isEmpty());
        Preset file;
        QString error;
        QVERIFY2(PresetFile::load(path, &file, &error), qPrintable(error));
        QVERIFY(file.words == saved);
        QCOMPARE(file.deviceProduct, QStringLiteral("Korvi test codec"));
        QCOMPARE(file.deviceSerial, QStringLiteral("SN-123456"));

        // Change three words, then open the preset: those three go back, in order, and only they.
        for (int index : { 200, 7, 100 })
            QVERIFY(m_fx->session().storeWords(index, { saved[size_t(index)] ^ 0xFFu }));
        m_fx->codec().clearReceived();
        m_prompts.fileNames << path;
        trigger("action_open_preset");
        // Opening a preset shows a comparison first; nothing is written before Apply.
        auto* view = m_window->findChild<QDialog*>(QStringLiteral("CompareView"));
        QVERIFY(view);
        view->findChild<QPushButton*>(QStringLiteral("pushButton_APPLY"))->click();
        QVERIFY(words() == saved);
        const QVector<QPair<uint32_t, uint32_t>> expected { { 7, saved[7] }, { 100, saved[100] }, { 200, saved[200] } };
        // The words were changed in the order 200, 7, 100, but go back in increasing index order.
        QCOMPARE(m_fx->writtenWords(), expected);
    }

    void badFileChangesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QString open = QStringLiteral("action_open_preset");
        const QByteArray head = "{\"format\":\"velmo-korvi-preset\",\"version\":";
        // 255 copies of "0," plus a final "0" make the 256 words of a valid preset.
        const QByteArray zeros = QByteArray("0,").repeated(255) + "0";
        QTest::newRow("preset: not JSON") << open << QByteArray("words: 1 2 3") << "JSON";
        QTest::newRow("preset: another version") << open << head + "2,\"words\":[" + zeros + "]}"
                                                 << "version";
        // 254 copies plus one make 255 words.
        QTest::newRow("preset: 255 words") << open << head + "1,\"words\":[" + QByteArray("0,").repeated(254) + "0]}"
                                           << "256";
        // 2^32 and then 255 zeros: the count is right and only the first value is out of range, so
        // the message quotes the largest 32-bit value.
        QTest::newRow("preset: word above 32 bits")
            << open << head + "1,\"words\":[4294967296," + QByteArray("0,").repeated(254) + "0]}"
            << "4294967295";
        // Empty content writes no file; badFileChangesNothing then offers a path that does not
        // exist.
        QTest::newRow("preset: missing file") << open << QByteArray() << "missing";
        const QString import = QStringLiteral("action_import_eq_text");
        QTest::newRow("EQ text: malformed filter")
            << import << QByteArray("Filter 1: ON PK Fc abc Hz Gain 1 dB Q 1\n") << "line 1";
        QTest::newRow("EQ text: every filter OFF")
            << import << QByteArray("Preamp: -3 dB\nFilter 1: OFF PK Fc 100 Hz Gain 1 dB Q 1\n") << "ON";
        QTest::newRow("target: one point")
            << QStringLiteral("action_fit_to_target") << QByteArray("1000 3\n") << "two frequency points";
    }

    // A bad file gives exactly one warning, opens none of the three dialogs, and leaves both the
    // image and the device as they were.
    void badFileChangesNothing()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const RegisterWords before = words();
        m_prompts.fileNames << (content.isEmpty() ? m_workDir.filePath(QStringLiteral("missing.json"))
                                                  : writeText(QStringLiteral("bad.file"), content));
        trigger(action);
        QCOMPARE(m_prompts.messages.size(), 1);
        const QString message = m_prompts.messages.front();
        QVERIFY2(message.startsWith(QLatin1String("warning|")) && message.contains(reason), qPrintable(message));
        for (const char* dialog : { "CompareView", "EqImportDialog", "FitDialog" })
            QVERIFY2(!m_window->findChild<QDialog*>(QLatin1String(dialog)), dialog);
        QVERIFY(words() == before);
        QVERIFY(m_fx->writtenWords().isEmpty());
    }

    // pageSet is the index of the window's set selector and is cast to EqSet: 0 for ADC, 1 for
    // DAC.
    void importWithClamping_data()
    {
        QTest::addColumn<int>("pageSet");
        QTest::addColumn<bool>("takePreamp");
        QTest::newRow("ADC on show, preamp declined") << 0 << false;
        QTest::newRow("DAC on show, preamp taken") << 1 << true;
    }

    void importWithClamping()
    {
        QFETCH(int, pageSet);
        QFETCH(bool, takePreamp);
        // The set shown on the window is the set the import dialog starts on.
        const EqSet set = EqSet(pageSet);
        m_window->findChild<QComboBox*>(QStringLiteral("comboBox_TYPE"))->setCurrentIndex(pageSet);
        m_fx->codec().clearReceived();
        const RegisterWords before = words();
        // 25 kHz and +15 dB are beyond the device; 1234.5 Hz and Q 0.74 are between its steps.
        const QString path = writeText(QStringLiteral("eq.txt"),
            "Preamp: -6.3 dB\n"
            "Filter 1: ON PK Fc 25000 Hz Gain 15 dB Q 1.0\n"
            "Filter 2: ON LSC Fc 1234.5 Hz Gain -3.2 dB Q 0.74\n"
            "Filter 3: OFF PK Fc 300 Hz Gain 2 dB Q 1\n"
            "Filter 4: ON HP Fc 40 Hz Q 0.7\n");
        m_prompts.fileNames << path;
        trigger("action_import_eq_text");
        auto* dialog = m_window->findChild<QDialog*>(QStringLiteral("EqImportDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("comboBox_SET"))->currentIndex(), pageSet);
        QStringList changes;
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("listWidget_CHANGES"));
        for (int i = 0; i < list->count(); ++i)
            changes << list->item(i)->text();
        const QString all = changes.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QLatin1String("frequency 25000.00 Hz clamped to 20000 Hz")), qPrintable(all));
        QVERIFY2(all.contains(QLatin1String("gain 15.00 dB clamped to 12.0 dB")), qPrintable(all));
        QVERIFY2(all.contains(QLatin1String("rounded to 1235 Hz")), qPrintable(all));
        auto* preamp = dialog->findChild<QCheckBox*>(QStringLiteral("checkBox_PREAMP"));
        // The preamp is not taken unless the user ticks it.
        QVERIFY(!preamp->isChecked());
        preamp->setChecked(takePreamp);
        QVERIFY(words() == before); // nothing before Apply
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton_APPLY"))->click();

        const DeviceBands bands = readSet(words(), set);
        // Filter 1: 25000 Hz clamps to 20000, 15 dB to 12.0 dB stored as 120 tenths, Q 1.0 as 10.
        QCOMPARE(bands[0], (DeviceBand { EqFilterType::Peak, 20000, 120, 10 }));
        // Filter 2: 1234.5 Hz rounds to 1235, -3.2 dB is -32, and Q 0.74 gives 7.
        QCOMPARE(bands[1], (DeviceBand { EqFilterType::LowShelf, 1235, -32, 7 }));
        // The OFF filter 3 is skipped, so the high-pass from filter 4 fills band 2 with gain 0 and
        // Q 0.7 as 7.
        QCOMPARE(bands[2], (DeviceBand { EqFilterType::HighPass, 40, 0, 7 }));
        QCOMPARE(bands[3].gain10, 0);
        // The taken preamp of -6.3 dB is stored as -6.5; declined, the gain stays as it was.
        QCOMPARE(digitalGainOf(words(), set), takePreamp ? -6.5 : digitalGainOf(before, set));
        const EqSet other = set == EqSet::Adc ? EqSet::Dac : EqSet::Adc;
        QVERIFY(readSet(words(), other) == readSet(before, other));
        // The device receives exactly the changed words, in increasing index order.
        QCOMPARE(m_fx->writtenWords(), changedWords(before, words()));
    }

    // Seven filters are more than five bands hold, so the dialog offers a fit instead of a direct
    // apply.
    void tooManyFiltersOffersTheFit()
    {
        QString text;
        for (int i = 1; i <= 7; ++i)
            text += QStringLiteral("Filter %1: ON PK Fc %2 Hz Gain %3 dB Q 1.4\n").arg(i).arg(60 * i * i).arg(i - 4);
        m_prompts.fileNames << writeText(QStringLiteral("seven.txt"), text.toUtf8());
        EqText parsed;
        QString error;
        QVERIFY2(parseEqText(text, &parsed, &error), qPrintable(error));
        // The target is built here the same way the window builds it, and scored against a flat
        // response over 20 Hz to 20 kHz to give the bar the fit must beat.
        const TargetCurve target = textResponse(parsed);
        const std::vector<double> flat(target.frequencyHz.size(), 0.0);
        const double flatRms = scoreResponse(target.frequencyHz, flat, target.db, 20.0, 20000.0).rmsDb;
        trigger("action_import_eq_text");
        auto* dialog = m_window->findChild<QDialog*>(QStringLiteral("EqImportDialog"));
        QVERIFY(dialog);
        auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("pushButton_APPLY"));
        QVERIFY(!apply->isEnabled()); // the user chooses first
        dialog->findChild<QRadioButton*>(QStringLiteral("radioButton_FIT"))->setChecked(true);
        apply->click();
        FitDialog* fit = waitForFit();
        QVERIFY(fit);
        // The fit dialog starts on set 0.
        QCOMPARE(fit->findChild<QComboBox*>(QStringLiteral("comboBox_SET"))->currentIndex(), 0);
        // The target is the response of all seven filters: the fit comes closer to it than a flat set.
        QVERIFY2(fit->result().score.rmsDb < 0.5 * flatRms,
            qPrintable(QStringLiteral("%1 against %2").arg(fit->result().score.rmsDb).arg(flatRms)));
    }

    void fitAppliesWordsWithinLimits_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("takeGain");
        QTest::newRow("ADC, gain kept") << 0 << false;
        QTest::newRow("DAC, offset as gain") << 1 << true;
    }

    // The target asks for +25 and -20 dB, beyond what the bands can reach, so every band must land
    // inside the device's limits.
    void fitAppliesWordsWithinLimits()
    {
        QFETCH(int, set);
        QFETCH(bool, takeGain);
        // Beyond what five bands within ±12 dB can follow: the fit must stay inside the limits.
        m_prompts.fileNames << writeText(QStringLiteral("target.csv"),
            "frequency,raw,equalization\n20,0,18\n60,0,16\n200,0,-14\n1000,0,0\n3000,0,9\n8000,0,-20\n"
            "20000,0,25\n");
        trigger("action_fit_to_target");
        auto* dialog = m_window->findChild<FitDialog*>();
        QVERIFY(dialog);
        auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("pushButton_APPLY"));
        // Started off the window's thread: nothing to apply until it reports.
        QVERIFY(dialog->running() || !apply->isEnabled());
        QVERIFY(!apply->isEnabled());
        // The fit runs in the background; Apply is clicked only after it has reported.
        QVERIFY(waitForFit());
        dialog->findChild<QComboBox*>(QStringLiteral("comboBox_SET"))->setCurrentIndex(set);
        dialog->findChild<QCheckBox*>(QStringLiteral("checkBox_GAIN"))->setChecked(takeGain);
        const RegisterWords before = words();
        m_fx->codec().clearReceived();
        apply->click();

        const DeviceBands bands = readSet(words(), EqSet(set));
        std::array<bool, 5> typeValid {};
        // The second read fills typeValid, so every band's stored type must decode.
        readSet(words(), EqSet(set), &typeValid);
        for (int j = 0; j < 5; ++j) {
            QVERIFY(bands[size_t(j)].withinLimits());
            QVERIFY(typeValid[size_t(j)]);
        }
        QVERIFY(bands == dialog->result().bands);
        // After Apply all bands of the set are enabled and equal the dialog's result.
        QVERIFY(allEnableOf(words(), EqSet(set)));
        QCOMPARE(digitalGainOf(words(), EqSet(set)),
            takeGain ? dialog->result().suggestedGainDb : digitalGainOf(before, EqSet(set)));
        QCOMPARE(m_fx->writtenWords(), changedWords(before, words()));
    }

    // The default boost limit is 6 dB; setting 0 starts a new fit, with Apply off until it
    // reports, and then no band may boost.
    void fitDialogBoostLimitFitsAgain()
    {
        // A narrow rise that only a boost follows well; cuts only is then asked for in the dialog.
        m_prompts.fileNames << writeText(QStringLiteral("rise.txt"), "20 0\n700 0\n1000 5\n1400 0\n20000 0\n");
        trigger("action_fit_to_target");
        FitDialog* dialog = waitForFit();
        QVERIFY(dialog);
        auto* box = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("doubleSpinBox_MAX_BOOST"));
        QVERIFY(box);
        QCOMPARE(box->value(), 6.0);
        QVERIFY2(dialog->result().maxBoostDb > 1.0 && dialog->result().maxBoostDb <= 6.0,
            qPrintable(QString::number(dialog->result().maxBoostDb)));
        auto* status = dialog->findChild<QLabel*>(QStringLiteral("label_SCORE"));
        // The score label names the 20 Hz to 20 kHz range it was scored over.
        QVERIFY2(status->text().contains(QStringLiteral("(20 Hz - 20 kHz,")), qPrintable(status->text()));
        QSignalSpy finished(dialog, &FitDialog::fitFinished);
        box->setValue(0.0);
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("pushButton_APPLY"))->isEnabled());
        QVERIFY(finished.wait(30000));
        QVERIFY2(dialog->result().maxBoostDb <= 0.0, qPrintable(QString::number(dialog->result().maxBoostDb)));
        for (const DeviceBand& b : dialog->result().bands)
            QVERIFY(b.gain10 <= 0);
    }

    void fitDialogClosedWhileFitting()
    {
        m_prompts.fileNames << writeText(QStringLiteral("target.txt"), "20 0\n1000 6\n20000 0\n");
        const RegisterWords before = words();
        trigger("action_fit_to_target");
        auto* dialog = m_window->findChild<FitDialog*>();
        QVERIFY(dialog);
        dialog->close(); // deletes it; the fit runs on and is not heard
        // Runs the pending deferred delete now, so the dialog is surely gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window->findChild<FitDialog*>());
        // Waits for the background fit to end, then lets any result it posted be delivered.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QCoreApplication::processEvents();
        // A result arriving after the dialog is gone changes nothing.
        QVERIFY(words() == before);
    }

    void copySetIsOneUndoStep_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<EqSet>("from");
        QTest::addColumn<EqSet>("to");
        QTest::newRow("ADC to DAC") << "action_copy_adc_to_dac" << EqSet::Adc << EqSet::Dac;
        QTest::newRow("DAC to ADC") << "action_copy_dac_to_adc" << EqSet::Dac << EqSet::Adc;
    }

    void copySetIsOneUndoStep()
    {
        QFETCH(QString, action);
        QFETCH(EqSet, from);
        QFETCH(EqSet, to);
        const RegisterWords before = words();
        // The two sets must differ first, or the copy could not be told from no change.
        QVERIFY(readSet(before, from) != readSet(before, to));
        trigger(action);
        QVERIFY(readSet(words(), to) == readSet(before, from));
        QVERIFY(words() == copySet(before, from, to));
        QCOMPARE(m_fx->writtenWords(), changedWords(before, words()));
        // One undo undoes the whole copy.
        trigger("action_undo");
        QVERIFY(words() == before);
    }

    void exportWritesTheSet()
    {
        const QString path = m_workDir.filePath(QStringLiteral("dac.txt"));
        m_prompts.saveFileNames << path;
        trigger("action_export_dac_eq_text");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The exported file holds exactly the text exportEqText makes for the DAC set.
        QCOMPARE(QString::fromUtf8(file.readAll()), exportEqText(words(), EqSet::Dac));
    }

    void analysisShowsTheLargestDifference()
    {
        // Index 1 puts the DAC set on show, the set the analysis dialog works on.
        m_window->findChild<QComboBox*>(QStringLiteral("comboBox_TYPE"))->setCurrentIndex(1);
        trigger("action_eq_analysis");
        auto* dialog = m_window->findChild<QDialog*>(QStringLiteral("EqAnalysisDialog"));
        QVERIFY(dialog);
        const EqSetCurves curves = setCurves(words(), EqSet::Dac);
        const QString label = dialog->findChild<QLabel*>(QStringLiteral("label_DIFFERENCE"))->text();
        // The label quotes the largest difference with three decimals and its frequency with none,
        // as setCurves computes them.
        QVERIFY2(label.contains(QStringLiteral("%1 dB at %2 Hz")
                                    .arg(curves.maxDifferenceDb, 0, 'f', 3)
                                    .arg(curves.atFrequencyHz, 0, 'f', 0)),
            qPrintable(label));
    }

private:
    RegisterWords words() const { return m_fx->session().image().words(); }

    // A failed QVERIFY2 records the failure and returns from this helper only.
    void trigger(const QString& name)
    {
        auto* action = m_window->findChild<QAction*>(name);
        QVERIFY2(action, qPrintable(name));
        action->trigger();
    }

    // Returns the full path inside the work folder, or an empty string when the file cannot be
    // opened.
    QString writeText(const QString& name, const QByteArray& text)
    {
        const QString path = m_workDir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(text);
        return path;
    }

    // The words that differ, as (index, value) in increasing index order: what the device should get.
    static QVector<QPair<uint32_t, uint32_t>> changedWords(const RegisterWords& before, const RegisterWords& after)
    {
        QVector<QPair<uint32_t, uint32_t>> out;
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] != before[i])
                out << qMakePair(uint32_t(i), after[i]);
        }
        return out;
    }

    // The fit dialog once its fit has reported; fits here stop after a fixed number of evaluations.
    FitDialog* waitForFit()
    {
        auto* dialog = m_window->findChild<FitDialog*>();
        if (!dialog)
            return nullptr;
        // The spy is made before Apply is checked, so a report arriving after the check is still
        // caught; an enabled Apply means the fit has already reported and no wait is needed.
        QSignalSpy finished(dialog, &FitDialog::fitFinished);
        if (!dialog->findChild<QPushButton*>(QStringLiteral("pushButton_APPLY"))->isEnabled() && !finished.wait(30000))
            return nullptr;
        return dialog;
    }

    // Declared first, so it is destroyed last, after the window and the fixture.
    QTemporaryDir m_workDir;
    // Queues of file names for the scripted open and save dialogs, and the messages shown, each
    // starting with its kind and "|".
    ScriptedPrompts m_prompts;
    std::unique_ptr<VirtualDeviceFixture> m_fx;
    std::unique_ptr<MainWindow> m_window;
};

// QTEST_MAIN starts a full application, as the main window and its dialogs are widgets.
QTEST_MAIN(TestPresetUi)
#include "tst_presetui.moc"

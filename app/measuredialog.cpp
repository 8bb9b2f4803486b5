// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/measuredialog.h"

#include "common/prompts.h"
#include "common/retranslate.h"
#include "device/codecsession.h"
#include "measure/codecpath.h"
#include "measure/responsefile.h"
#include "presets/fileaccess.h"
#include "presets/presetfile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcustomplot.h>

#include <atomic>
#include <cmath>
#include <limits>

// What a worker and the window share: the worker writes progress and reads the cancel flag;
// the window polls. Held by both, so a dialog closed early leaves the worker a valid one.
struct MeasureDialog::Job {
    // Set by Cancel or the destructor and passed by address to ::measure as its stop flag, so the
    // worker sees it at its next check.
    std::atomic<bool> cancel { false };
    // Written by the measure callback on the worker thread as a fraction of 1; pollProgress scales
    // it to the 0–100 bar, e.g. 0.437 becomes 44.
    std::atomic<double> fraction { 0.0 };
    // Linear input peak from the same callback; pollProgress turns it into dBFS for the level
    // meter.
    std::atomic<float> peak { 0.0f };
};

namespace
{
// The values follow the order of the items added to m_targetKind, so a combo index is a
// TargetKind; retranslate, startFit and redraw rely on that.
enum TargetKind { kFlat = 0, kTilt = 1, kFile = 2 };

// Sweep lengths offered: 2^16, 2^17 and 2^18 samples at 48 kHz.
constexpr int kLengths[] = { 1 << 16, 1 << 17, 1 << 18 };
// 0 means no smoothing, any other value is N in 1/N octave; the value rides along as item data
// into MeasureSettings::smoothing.
constexpr int kSmoothing[] = { 0, 48, 24, 12, 6, 3, 1 };

// Seconds at 48000 samples per second with one decimal, e.g. 131072 gives "2.7 s" and 262144 gives
// "5.5 s".
QString lengthText(int samples)
{
    return MeasureDialog::tr("%1 s").arg(samples / 48000.0, 0, 'f', 1);
}

// For example, 12 gives "1/12 octave" and 0 gives "None".
QString smoothingText(int fraction)
{
    return fraction == 0 ? MeasureDialog::tr("None") : MeasureDialog::tr("1/%1 octave").arg(fraction);
}
} // namespace

// Every widget is created with the dialog as parent, so Qt deletes them with it; the set chooser
// and band table come from EqDialogParts, the chooser built from `set`.
MeasureDialog::MeasureDialog(const CodecSession& session, std::shared_ptr<AudioIo> virtualAudio,
    std::shared_ptr<AudioIo> soundCard, EqSet set, const FitOptions& fitOptions, StoreWords store,
    ChooseTarget chooseTarget, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_virtualAudio(std::move(virtualAudio))
    , m_soundCard(std::move(soundCard))
    , m_fitOptions(fitOptions)
    , m_store(std::move(store))
    , m_chooseTarget(std::move(chooseTarget))
    , m_output(new QComboBox(this))
    , m_input(new QComboBox(this))
    , m_level(new QDoubleSpinBox(this))
    , m_sweeps(new QSpinBox(this))
    , m_length(new QComboBox(this))
    , m_smoothing(new QComboBox(this))
    , m_window(new QSpinBox(this))
    , m_set(EqDialogParts::setChooser(set, this))
    , m_targetKind(new QComboBox(this))
    , m_tilt(new QDoubleSpinBox(this))
    , m_status(new QLabel(this))
    , m_residuals(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_meter(new QProgressBar(this))
    , m_plot(new QCustomPlot(this))
    , m_bands(EqDialogParts::bandTable(this))
    , m_measure(new QPushButton(tr("Measure"), this))
    , m_fitButton(new QPushButton(tr("Fit"), this))
    , m_apply(new QPushButton(tr("Apply"), this))
    , m_again(new QPushButton(tr("Measure again"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_open(new QPushButton(tr("Open..."), this))
    , m_save(new QPushButton(tr("Save..."), this))
{
    setObjectName(QStringLiteral("MeasureDialog"));
    setWindowTitle(tr("Measure and tune"));
    // Fixed object names let each widget be found by name with findChild.
    m_output->setObjectName(QStringLiteral("comboBox_OUTPUT"));
    m_input->setObjectName(QStringLiteral("comboBox_INPUT"));
    m_level->setObjectName(QStringLiteral("doubleSpinBox_LEVEL"));
    m_sweeps->setObjectName(QStringLiteral("spinBox_SWEEPS"));
    m_length->setObjectName(QStringLiteral("comboBox_LENGTH"));
    m_smoothing->setObjectName(QStringLiteral("comboBox_SMOOTHING"));
    m_window->setObjectName(QStringLiteral("spinBox_WINDOW"));
    m_targetKind->setObjectName(QStringLiteral("comboBox_TARGET"));
    m_tilt->setObjectName(QStringLiteral("doubleSpinBox_TILT"));
    m_status->setObjectName(QStringLiteral("label_STATUS"));
    m_residuals->setObjectName(QStringLiteral("label_RESIDUALS"));
    m_progress->setObjectName(QStringLiteral("progressBar_MEASURE"));
    m_meter->setObjectName(QStringLiteral("progressBar_INPUT_LEVEL"));
    m_plot->setObjectName(QStringLiteral("plot_MEASURE"));
    m_measure->setObjectName(QStringLiteral("pushButton_MEASURE"));
    m_fitButton->setObjectName(QStringLiteral("pushButton_FIT"));
    m_apply->setObjectName(QStringLiteral("pushButton_APPLY"));
    m_again->setObjectName(QStringLiteral("pushButton_MEASURE_AGAIN"));
    m_cancel->setObjectName(QStringLiteral("pushButton_CANCEL"));
    m_open->setObjectName(QStringLiteral("pushButton_OPEN_MEASUREMENT"));
    m_save->setObjectName(QStringLiteral("pushButton_SAVE_MEASUREMENT"));

    // The level is limited to −60 to −1 dBFS and starts at −12.
    m_level->setRange(-60.0, -1.0);
    m_level->setDecimals(1);
    m_level->setValue(-12.0);
    m_level->setSuffix(tr(" dBFS"));
    m_level->setMinimumWidth(130);
    m_sweeps->setRange(1, 16);
    for (int samples : kLengths)
        m_length->addItem(lengthText(samples), samples);
    // Index 1 is the middle length, 2^17 samples, about 2.7 s.
    m_length->setCurrentIndex(1);
    for (int n : kSmoothing)
        m_smoothing->addItem(smoothingText(n), n);
    // The impulse response is used up to this long after its peak: in a room, end it before
    // the first reflection arrives.
    m_window->setRange(2, 1000);
    m_window->setValue(500);
    m_window->setSuffix(tr(" ms"));
    m_window->setMinimumWidth(110);
    // Added in TargetKind order so that index and kind stay equal.
    m_targetKind->addItems({ tr("Flat"), tr("Tilt"), tr("File...") });
    m_tilt->setRange(-3.0, 3.0);
    m_tilt->setSingleStep(0.1);
    m_tilt->setDecimals(2);
    m_tilt->setValue(-0.5);
    m_tilt->setSuffix(tr(" dB/octave"));
    m_tilt->setMinimumWidth(170);
    // Enabled only while Tilt is chosen, by the target handler below and by updateButtons.
    m_tilt->setEnabled(false);
    // The range matches the clamp in pollProgress, so −60 also stands for silence.
    m_meter->setRange(-60, 0);
    m_meter->setValue(-60);
    // %v is the bar's current value, so the text reads the meter's dBFS level.
    m_meter->setFormat(tr("Input %v dBFS"));
    // startFit switches this to 0–0, a busy indicator, and onFitted or cancel restores it.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_status->setWordWrap(true);
    m_residuals->setWordWrap(true);

    EqDialogParts::setUpPlot(m_plot, tr("Level (dB)"));
    // With the controls, the status lines and the bands above and below it, the dialog still
    // fits a 640-pixel-high screen in Chinese (taller font) and with Windows' dialog font
    // (taller rows in the band table).
    m_plot->setMinimumHeight(120);
    m_beforeGraph = EqDialogParts::addGraph(m_plot, tr("Measured"), QColor(0xd6, 0x27, 0x28));
    m_predictedGraph = EqDialogParts::addGraph(m_plot, tr("Predicted"), QColor(0x1f, 0x77, 0xb4));
    m_afterGraph = EqDialogParts::addGraph(m_plot, tr("Measured again"), QColor(0x2c, 0xa0, 0x2c));
    m_targetGraph = EqDialogParts::addGraph(m_plot, tr("Target"), QColor(0x80, 0x80, 0x80));
    m_noiseGraph = EqDialogParts::addGraph(m_plot, tr("Noise floor"), QColor(0xb0, 0xb0, 0xb0));
    // Dotted noise floor and dashed prediction keep them apart from the measured curves.
    m_noiseGraph->setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1.0, Qt::DotLine));
    m_predictedGraph->setPen(QPen(QColor(0x1f, 0x77, 0xb4), 1.5, Qt::DashLine));
    // Moves inset element 0, the legend in QCustomPlot's default layout, to the bottom-left
    // corner.
    m_plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignLeft);

    // Three label/control column pairs; only column 1, the device names, takes extra width.
    auto* devices = new QGridLayout;
    // QT_TR_NOOP only marks the text for extraction; label() translates it and keeps the source so
    // retranslate can translate it again.
    devices->addWidget(label(QT_TR_NOOP("Output:")), 0, 0);
    devices->addWidget(m_output, 0, 1);
    devices->addWidget(label(QT_TR_NOOP("Input:")), 1, 0);
    devices->addWidget(m_input, 1, 1);
    devices->addWidget(label(QT_TR_NOOP("Level:")), 0, 2);
    devices->addWidget(m_level, 0, 3);
    devices->addWidget(label(QT_TR_NOOP("Sweeps:")), 1, 2);
    devices->addWidget(m_sweeps, 1, 3);
    devices->addWidget(label(QT_TR_NOOP("Sweep length:")), 0, 4);
    devices->addWidget(m_length, 0, 5);
    devices->addWidget(label(QT_TR_NOOP("Smoothing:")), 1, 4);
    devices->addWidget(m_smoothing, 1, 5);
    devices->setColumnStretch(1, 1);
    auto* tuning = new QHBoxLayout;
    tuning->addWidget(label(QT_TR_NOOP("Set:")));
    tuning->addWidget(m_set);
    tuning->addWidget(label(QT_TR_NOOP("Target:")));
    tuning->addWidget(m_targetKind);
    tuning->addWidget(m_tilt);
    tuning->addWidget(label(QT_TR_NOOP("Window:")));
    tuning->addWidget(m_window);
    tuning->addStretch(1);
    auto* meters = new QHBoxLayout;
    meters->addWidget(m_progress, 2);
    meters->addWidget(m_meter, 1);
    // Action-role buttons do not emit accepted or rejected, so only Close ends the dialog.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    for (QPushButton* b : { m_open, m_save, m_measure, m_fitButton, m_apply, m_again, m_cancel })
        buttons->addButton(b, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(devices);
    layout->addLayout(tuning);
    layout->addWidget(m_plot, 1);
    layout->addWidget(m_residuals);
    layout->addWidget(m_status);
    layout->addLayout(meters);
    layout->addWidget(m_bands);
    layout->addWidget(buttons);
    resize(900, 600); // fits a 1024x640 screen with its frame; the screen fitting shrinks it further

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both buttons run one take; the flag only decides in onMeasured which curve the result
    // replaces.
    connect(m_measure, &QPushButton::clicked, this, [this] { startMeasurement(false); });
    connect(m_again, &QPushButton::clicked, this, [this] { startMeasurement(true); });
    connect(m_fitButton, &QPushButton::clicked, this, &MeasureDialog::startFit);
    connect(m_apply, &QPushButton::clicked, this, &MeasureDialog::apply);
    connect(m_cancel, &QPushButton::clicked, this, &MeasureDialog::cancel);
    connect(m_open, &QPushButton::clicked, this, &MeasureDialog::openMeasurement);
    connect(m_save, &QPushButton::clicked, this, &MeasureDialog::saveMeasurement);
    // Choosing File opens the chooser each time; if nothing is chosen the combo goes back to Flat,
    // which runs this handler again with kFlat, disabling the tilt box and redrawing.
    connect(m_targetKind, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int kind) {
        m_tilt->setEnabled(kind == kTilt);
        if (kind == kFile && !this->chooseTarget())
            m_targetKind->setCurrentIndex(kFlat);
        redraw();
    });
    // A tilt change redraws the target and residuals at once; a fit uses the value read when Fit
    // is pressed.
    connect(m_tilt, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &MeasureDialog::redraw);
    connect(&m_measureWatcher, &QFutureWatcher<MeasureOutcome>::finished, this, &MeasureDialog::onMeasured);
    connect(&m_fitWatcher, &QFutureWatcher<TuneFit>::finished, this, &MeasureDialog::onFitted);
    connect(&m_poll, &QTimer::timeout, this, &MeasureDialog::pollProgress);
    // About 33 updates per second; the timer runs only while a take is in progress.
    m_poll.setInterval(30);

    // A function rather than a string, so the text is composed again after a change of language.
    setStatus([] {
        return tr("Connect the codec's output to the measuring microphone or coupler and its input, choose "
                  "the devices and measure.");
    });
    // Listed before updateButtons so Measure is already enabled when virtual devices exist.
    listDevices();
    updateButtons();
    Retranslate::later(this, [this] { retranslate(); });
}

// Only the pointer is stored, so `text` must outlive the dialog, as a string literal does.
QLabel* MeasureDialog::label(const char* text)
{
    auto* l = new QLabel(tr(text), this);
    m_labels.emplace_back(l, text);
    return l;
}

void MeasureDialog::setStatus(std::function<QString()> text)
{
    m_statusText = std::move(text);
    // Called now to show the text; retranslate calls the stored function again.
    m_status->setText(m_statusText());
}

void MeasureDialog::retranslate()
{
    setWindowTitle(tr("Measure and tune"));
    for (const auto& [l, text] : m_labels)
        l->setText(tr(text));
    m_measure->setText(tr("Measure"));
    m_fitButton->setText(tr("Fit"));
    m_apply->setText(tr("Apply"));
    m_again->setText(tr("Measure again"));
    m_cancel->setText(tr("Cancel"));
    m_open->setText(tr("Open..."));
    m_save->setText(tr("Save..."));
    // Item texts and suffixes set anew are no edits: the values stay and nothing is measured.
    const QSignalBlocker blockLevel(m_level);
    const QSignalBlocker blockWindow(m_window);
    const QSignalBlocker blockTilt(m_tilt);
    const QSignalBlocker blockLength(m_length);
    const QSignalBlocker blockSmoothing(m_smoothing);
    const QSignalBlocker blockTarget(m_targetKind);
    m_level->setSuffix(tr(" dBFS"));
    m_window->setSuffix(tr(" ms"));
    m_tilt->setSuffix(tr(" dB/octave"));
    // Each item's data holds its sample count or octave fraction, so the text is rebuilt from the
    // value, not the old text.
    for (int i = 0; i < m_length->count(); ++i)
        m_length->setItemText(i, lengthText(m_length->itemData(i).toInt()));
    for (int i = 0; i < m_smoothing->count(); ++i)
        m_smoothing->setItemText(i, smoothingText(m_smoothing->itemData(i).toInt()));
    m_targetKind->setItemText(kFlat, tr("Flat"));
    m_targetKind->setItemText(kTilt, tr("Tilt"));
    // Once a target file has been chosen, its untranslated name stays in place of "File...".
    m_targetKind->setItemText(kFile, m_targetName.isEmpty() ? tr("File...") : m_targetName);
    m_meter->setFormat(tr("Input %v dBFS"));
    m_plot->xAxis->setLabel(tr("Frequency (Hz)"));
    m_plot->yAxis->setLabel(tr("Level (dB)"));
    m_beforeGraph->setName(tr("Measured"));
    m_predictedGraph->setName(tr("Predicted"));
    m_targetGraph->setName(tr("Target"));
    m_noiseGraph->setName(tr("Noise floor"));
    // Calling an empty std::function would throw, hence the check.
    if (m_statusText)
        m_status->setText(m_statusText());
    redraw(); // the residuals and the second measurement's legend entry
}

MeasureDialog::~MeasureDialog()
{
    // A take still running stops at its next check; its worker holds what it needs.
    if (m_job)
        m_job->cancel = true;
}

bool MeasureDialog::busy() const
{
    // A fit counts as busy through m_fitting, not the watcher, so after cancel the dialog is idle
    // while the fit thread still finishes and onFitted drops its result.
    return m_measureWatcher.isRunning() || m_fitting;
}

EqSet MeasureDialog::set() const
{
    // Read from the chooser each time, so a change of set affects the next measurement, fit and
    // apply.
    return EqDialogParts::chosenSet(m_set);
}

void MeasureDialog::listDevices()
{
    // Virtual devices are added at once to both lists; the item data tags the backend each one
    // belongs to.
    if (m_virtualAudio) {
        QString error;
        for (const AudioDeviceInfo& d : m_virtualAudio->devices(&error)) {
            m_output->addItem(d.name, QStringLiteral("virtual"));
            m_input->addItem(d.name, QStringLiteral("virtual"));
        }
    }
    if (!m_soundCard)
        return;
    // The sound-card query runs on a pool thread with its own shared_ptr copy, so a slow driver
    // does not hold up the window.
    connect(&m_listWatcher, &QFutureWatcher<std::vector<AudioDeviceInfo>>::finished, this, &MeasureDialog::onListed);
    m_listWatcher.setFuture(QtConcurrent::run([io = m_soundCard] {
        QString error;
        return io->devices(&error);
    }));
}

void MeasureDialog::onListed()
{
    // When virtual devices already fill the output list, card devices are appended without moving
    // the selection; the input list follows the same flag.
    const bool chosen = m_output->count() > 0;
    for (const AudioDeviceInfo& d : m_listWatcher.result()) {
        // The codec's own audio device is chosen when present (and no virtual one is), else
        // the system's default.
        const bool codec = d.name.contains(QLatin1String("Korvi"), Qt::CaseInsensitive);
        // A device may land in one list or both, by its channel counts; the current item moves to
        // each matching device as it is appended.
        if (d.outputChannels > 0) {
            m_output->addItem(d.name, QStringLiteral("card"));
            if (!chosen && (codec || d.defaultOutput))
                m_output->setCurrentIndex(m_output->count() - 1);
        }
        if (d.inputChannels > 0) {
            m_input->addItem(d.name, QStringLiteral("card"));
            if (!chosen && (codec || d.defaultInput))
                m_input->setCurrentIndex(m_input->count() - 1);
        }
    }
    // Lets Measure become enabled once the first card devices arrive.
    updateButtons();
}

void MeasureDialog::startMeasurement(bool again)
{
    if (busy())
        return;
    // The output's tag picks the backend; an empty list yields an empty tag and so the sound card.
    std::shared_ptr<AudioIo> io
        = m_output->currentData().toString() == QLatin1String("virtual") ? m_virtualAudio : m_soundCard;
    // Null when the chosen backend was not given to the constructor.
    if (!io) {
        setStatus([] { return tr("No audio device to measure with."); });
        return;
    }
    MeasureSettings settings;
    settings.sweep.levelDbfs = m_level->value();
    settings.sweep.sweepSamples = m_length->currentData().toInt();
    // A sound card's round trip takes longer than the software codec's.
    settings.sweep.tailSamples = io == m_virtualAudio ? 9600 : 24000;
    // Both tags must match, since one AudioIo drives output and input together.
    if (m_output->currentData() != m_input->currentData()) {
        setStatus([] { return tr("Output and input must both be the virtual codec or both sound-card devices."); });
        return;
    }
    settings.sweeps = m_sweeps->value();
    settings.smoothing = m_smoothing->currentData().toInt();
    settings.window.postMs = m_window->value();
    // Sound-card devices are named by their text; for the virtual codec the names stay empty.
    if (io != m_virtualAudio) {
        settings.audio.outputDevice = m_output->currentText();
        settings.audio.inputDevice = m_input->currentText();
    }
    // A new Job per take, so an earlier cancel or progress value does not carry over; an earlier
    // worker keeps its own Job.
    m_job = std::make_shared<Job>();
    m_measuringAgain = again;
    // The register words are read on the window thread when the take starts and travel with the
    // outcome to onMeasured.
    const RegisterWords words = m_session.image().words();
    // Everything is captured by value, so the worker touches nothing in the dialog and a closed
    // dialog leaves it valid data.
    m_measureWatcher.setFuture(QtConcurrent::run([io, settings, words, job = m_job] {
        MeasureOutcome outcome;
        outcome.words = words;
        outcome.ok = ::measure(
            *io, settings,
            [job](double fraction, float peak) {
                job->fraction = fraction;
                job->peak = peak;
            },
            &job->cancel, &outcome.result, &outcome.error);
        return outcome;
    }));
    // `again` is captured so the wording survives a change of language.
    setStatus([again] { return again ? tr("Measuring again...") : tr("Measuring..."); });
    m_progress->setValue(0);
    m_poll.start();
    updateButtons();
}

void MeasureDialog::pollProgress()
{
    if (!m_job)
        return;
    // fraction 0.437 gives 44; the bar stays in 0–100 for fractions between 0 and 1.
    m_progress->setValue(int(std::lround(100.0 * m_job->fraction.load())));
    const float peak = m_job->peak.load();
    // Peak 0.25 gives 20·log10(0.25) ≈ −12.04, shown as −12; a peak of 0 is raised to 1e−6, i.e.
    // −120, and clamped to −60.
    m_meter->setValue(int(std::clamp(20.0 * std::log10(std::max(double(peak), 1e-6)), -60.0, 0.0)));
}

void MeasureDialog::onMeasured()
{
    // One last poll after stopping shows the final progress and peak.
    m_poll.stop();
    pollProgress();
    const MeasureOutcome outcome = m_measureWatcher.result();
    // On failure the earlier curves, fit and applied state stay as they were.
    if (!outcome.ok) {
        setStatus([error = outcome.error] { return tr("The measurement failed: %1").arg(error); });
        updateButtons();
        emit measurementFinished(false);
        return;
    }
    // The set not being tuned, Dac ↔ Adc, goes to withoutSet together with the words captured for
    // this take.
    const EqSet other = set() == EqSet::Dac ? EqSet::Adc : EqSet::Dac;
    // The noise floor goes through the same call with the same words, so both curves stay
    // comparable on the plot.
    const FrequencyResponse path = withoutSet(outcome.result.response, outcome.words, other, true);
    if (m_measuringAgain) {
        // Measure again replaces only this curve; the first measurement, noise and fit stay so all
        // three can be compared.
        m_after = path;
    } else {
        // A new first measurement drops everything based on the old one: the later curve, the fit
        // and the applied flag.
        m_before = path;
        m_noise = withoutSet(outcome.result.noiseFloor, outcome.words, other, true);
        // Kept for startFit, which fits starting from the words in place when this curve was
        // taken.
        m_beforeWords = outcome.words;
        m_after = FrequencyResponse();
        m_haveFit = false;
        m_applied = false;
    }
    setStatus(
        [latency = outcome.result.latencyMs, peak = outcome.result.inputPeakDbfs, noise = outcome.result.noiseRmsDbfs] {
            return tr("Measured: latency %1 ms, input peak %2 dBFS, noise %3 dBFS RMS.")
                .arg(latency, 0, 'f', 1)
                .arg(peak, 0, 'f', 1)
                .arg(noise, 0, 'f', 1);
        });
    redraw();
    updateButtons();
    emit measurementFinished(true);
}

bool MeasureDialog::chooseTarget()
{
    TargetCurve target;
    QString name;
    // Without a chooser, or when none is chosen, the earlier target and name stay.
    if (!m_chooseTarget || !m_chooseTarget(&target, &name))
        return false;
    m_target = target;
    m_targetName = name;
    m_targetKind->setItemText(kFile, name);
    return true;
}

void MeasureDialog::startFit()
{
    // Needs a first measurement or an opened file.
    if (busy() || m_before.empty())
        return;
    // The File case reads m_target, which is always set by then, because the handler drops back to
    // Flat when no file was chosen.
    TargetCurve target = m_targetKind->currentIndex() == kFile ? m_target
        : m_targetKind->currentIndex() == kTilt                ? tiltTarget(m_tilt->value())
                                                               : tiltTarget(0.0);
    m_fitting = true;
    m_fitWatcher.setFuture(
        QtConcurrent::run([before = m_before, words = m_beforeWords, set = set(), target, options = m_fitOptions] {
            return fitToTarget(before, words, set, target, options);
        }));
    setStatus([] { return tr("Fitting the five bands to target − measurement..."); });
    // The fit reports no progress, so a 0–0 range shows a busy bar instead.
    m_progress->setRange(0, 0);
    updateButtons();
}

void MeasureDialog::onFitted()
{
    // Restored even when the result is dropped.
    m_progress->setRange(0, 100);
    if (!m_fitting)
        return; // cancelled: the result is not wanted
    m_fitting = false;
    m_fit = m_fitWatcher.result();
    m_haveFit = true;
    m_applied = false;
    // A later measurement belongs to the bands before this fit, so it is cleared.
    m_after = FrequencyResponse();
    EqDialogParts::showBands(m_bands, m_fit.fit.bands);
    setStatus([s = set()] { return tr("Fitted. Apply writes the bands to the %1 set.").arg(eqSetName(s)); });
    redraw();
    updateButtons();
    emit fitFinished();
}

void MeasureDialog::apply()
{
    if (busy() || !m_haveFit)
        return;
    // Starts from the image's current words rather than m_beforeWords, writes the fitted bands
    // into the chosen set and turns on its enable.
    const RegisterWords words = withAllEnable(writeSet(m_session.image().words(), set(), m_fit.fit.bands), set(), true);
    // If storing fails nothing is marked applied and the status stays.
    if (!m_store(words))
        return;
    // Enables Measure again and disables Apply until a new fit.
    m_applied = true;
    setStatus([] { return tr("Applied. Measure again to see what changed."); });
    updateButtons();
}

void MeasureDialog::cancel()
{
    // A running take stops at its next check; onMeasured still runs when the worker returns.
    if (m_job)
        m_job->cancel = true;
    // A fit cannot be stopped; the flag is dropped so onFitted discards the result and the dialog
    // is idle at once.
    if (m_fitting) {
        m_fitting = false;
        m_progress->setRange(0, 100);
        setStatus([] { return tr("Cancelled."); });
    }
    updateButtons();
}

namespace
{
QString responseFilter()
{
    return MeasureDialog::tr("Measurements (*.csv *.txt);;All files (*)");
}
} // namespace

void MeasureDialog::openMeasurement()
{
    const QString title = tr("Open measurement");
    // An empty path means the user closed the prompt.
    const QString path = Prompts::current().openFileName(this, title, QStringLiteral("."), responseFilter());
    if (path.isEmpty())
        return;
    FrequencyResponse r;
    QString text;
    QString error;
    if (FileAccess::readTextFile(path, FileAccess::kMaxTextBytes, &text, &error))
        parseResponse(text, &r, &error);
    // The file is used only when neither reading nor parsing left an error; else the user is
    // warned and the current curves stay.
    if (!error.isEmpty()) {
        Prompts::current().warning(this, title, tr("\"%1\" cannot be used: %2").arg(QFileInfo(path).fileName(), error));
        return;
    }
    // Taken as the path of the chosen set measured with the bands the image holds now.
    m_before = r;
    // A file carries no register words, so the fit starts from the image's current ones.
    m_beforeWords = m_session.image().words();
    // A file has no noise floor and no later measurement, so both are cleared with the fit.
    m_noise = FrequencyResponse();
    m_after = FrequencyResponse();
    m_haveFit = false;
    m_applied = false;
    setStatus([name = QFileInfo(path).fileName()] { return tr("Opened %1.").arg(name); });
    redraw();
    updateButtons();
}

void MeasureDialog::saveMeasurement()
{
    const QString title = tr("Save measurement");
    const QString path = Prompts::current().saveFileName(this, title, QStringLiteral("."), responseFilter());
    if (path.isEmpty())
        return;
    // The latest measurement of the set's path.
    const FrequencyResponse& r = m_after.empty() ? m_before : m_after;
    QString error;
    // The file format follows the path chosen; a failed write is shown as a warning.
    if (!PresetFile::writeAtomically(path, formatResponse(r, responseFormatFor(path)).toUtf8(), &error))
        Prompts::current().warning(this, title, error);
}

void MeasureDialog::updateButtons()
{
    const bool idle = !busy();
    // Only the output list is counted.
    const bool haveDevice = m_output->count() > 0;
    m_measure->setEnabled(idle && haveDevice);
    m_fitButton->setEnabled(idle && !m_before.empty());
    // Apply needs a fit not yet applied; Measure again becomes possible only after Apply.
    m_apply->setEnabled(idle && m_haveFit && !m_applied);
    m_again->setEnabled(idle && haveDevice && m_applied);
    m_cancel->setEnabled(!idle);
    m_open->setEnabled(idle);
    m_save->setEnabled(idle && !m_before.empty());
    // Settings are locked while a take or fit runs; the window box is not in this list.
    for (QWidget* w : std::initializer_list<QWidget*> {
             m_output, m_input, m_level, m_sweeps, m_length, m_smoothing, m_set, m_targetKind })
        w->setEnabled(idle);
    // The tilt box needs both an idle dialog and the Tilt target.
    m_tilt->setEnabled(idle && m_targetKind->currentIndex() == kTilt);
}

namespace
{
// The part of a curve within 20 Hz – 20 kHz, shifted by `offsetDb`.
void drawBand(QCPGraph* graph, const std::vector<double>& f, const std::vector<double>& db, double offsetDb)
{
    std::vector<double> x;
    std::vector<double> y;
    // Only indices present in both arrays are taken; bounds are inclusive, so 20 Hz is kept and
    // 19.9 Hz dropped.
    for (size_t i = 0; i < f.size() && i < db.size(); ++i) {
        if (f[i] >= 20.0 && f[i] <= 20000.0) {
            x.push_back(f[i]);
            y.push_back(db[i] + offsetDb);
        }
    }
    EqDialogParts::setData(graph, x, y);
}
} // namespace

void MeasureDialog::redraw()
{
    const TargetCurve target = m_targetKind->currentIndex() == kFile ? m_target
        : m_targetKind->currentIndex() == kTilt                      ? tiltTarget(m_tilt->value())
                                                                     : tiltTarget(0.0);
    // Everything is drawn at the level of the first measurement: the target moved to it, the
    // prediction and the second measurement moved onto the target by their own best offsets
    // (the residuals do not depend on the level; the digital gain sets it).
    QStringList parts;
    // The residual gives the best constant offset and its RMS; with offset +6 dB the target is
    // drawn 6 dB lower.
    m_beforeScore = m_before.empty() ? FitScore() : residual(m_before, target);
    const double level = -m_beforeScore.offsetDb;
    drawBand(m_beforeGraph, m_before.frequencyHz, m_before.db, 0.0);
    // The noise floor only where it is within reach of the curves.
    std::vector<double> noise = m_noise.db;
    // Points more than 40 dB below the drawn level become NaN, which QCustomPlot leaves as gaps;
    // with offset 10, −55 dB is hidden and −45 dB shown.
    for (double& v : noise)
        v = v < -m_beforeScore.offsetDb - 40.0 ? std::numeric_limits<double>::quiet_NaN() : v;
    drawBand(m_noiseGraph, m_noise.frequencyHz, noise, 0.0);
    if (!m_before.empty()) {
        // The target is sampled at the measured frequencies and moved to the first measurement's
        // level.
        drawBand(m_targetGraph, m_before.frequencyHz, target.at(m_before.frequencyHz), level);
        parts << tr("before %1 dB").arg(m_beforeScore.rmsDb, 0, 'f', 2);
    } else {
        // With nothing measured, the target is drawn on the response grid at its own level.
        drawBand(m_targetGraph, responseGrid(), target.at(responseGrid()), 0.0);
    }
    if (m_haveFit) {
        // The prediction is wrapped as a response to get its own best offset, then moved by the
        // level so it sits on the drawn target.
        drawBand(m_predictedGraph, m_fit.bare.frequencyHz, m_fit.predictedDb,
            residual({ m_fit.bare.frequencyHz, m_fit.predictedDb, {} }, target).offsetDb + level);
        parts << tr("predicted %1 dB").arg(m_fit.fit.score.rmsDb, 0, 'f', 2);
    } else {
        // Empty data clears a curve left from earlier state.
        drawBand(m_predictedGraph, {}, {}, 0.0);
    }
    if (!m_after.empty()) {
        m_afterScore = residual(m_after, target);
        drawBand(m_afterGraph, m_after.frequencyHz, m_after.db, m_afterScore.offsetDb + level);
        // The legend shows how far this curve was shifted to sit on the target.
        m_afterGraph->setName(tr("Measured again (level %1 dB)").arg(m_afterScore.offsetDb + level, 0, 'f', 1));
        parts << tr("measured again %1 dB").arg(m_afterScore.rmsDb, 0, 'f', 2);
    } else {
        drawBand(m_afterGraph, {}, {}, 0.0);
        m_afterGraph->setName(tr("Measured again"));
    }
    // Empty while nothing has been measured or opened.
    m_residuals->setText(parts.isEmpty() ? QString()
                                         : tr("Residual from the target, RMS over 20 Hz - 20 kHz after the best "
                                              "constant offset: %1")
                                               .arg(parts.join(QStringLiteral(", "))));
    m_plot->yAxis->rescale();
    // Fits the axis to the data, then adds 1 dB above and below.
    m_plot->yAxis->setRange(m_plot->yAxis->range().lower - 1.0, m_plot->yAxis->range().upper + 1.0);
    m_plot->replot();
}

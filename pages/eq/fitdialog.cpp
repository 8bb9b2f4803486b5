// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/eq/fitdialog.h"

#include "common/retranslate.h"
#include "device/codecsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcustomplot.h>

#include <algorithm>

// Builds the controls and draws the target, then starts the first fit at once. `store` is kept to
// receive the finished register words when Apply is pressed.
FitDialog::FitDialog(const CodecSession& session, const TargetCurve& target, const QString& targetName, EqSet set,
    const FitOptions& options, StoreWords store, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_target(target)
    , m_options(options)
    , m_store(std::move(store))
    , m_set(EqDialogParts::setChooser(set, this))
    , m_maxBoost(new QDoubleSpinBox(this))
    , m_status(new QLabel(this))
    , m_busy(new QProgressBar(this))
    , m_plot(new QCustomPlot(this))
    , m_bands(EqDialogParts::bandTable(this))
    , m_gain(new QCheckBox(this))
    , m_apply(new QPushButton(tr("Apply"), this))
{
    setObjectName(QStringLiteral("FitDialog"));
    setWindowTitle(tr("Fit to target: %1").arg(targetName));
    m_status->setObjectName(QStringLiteral("label_SCORE"));
    m_status->setWordWrap(true);
    m_busy->setObjectName(QStringLiteral("progressBar_FIT"));
    m_plot->setObjectName(QStringLiteral("plot_FIT"));
    m_gain->setObjectName(QStringLiteral("checkBox_GAIN"));
    m_apply->setObjectName(QStringLiteral("pushButton_APPLY"));
    m_maxBoost->setObjectName(QStringLiteral("doubleSpinBox_MAX_BOOST"));
    m_maxBoost->setRange(0.0, 60.0);
    m_maxBoost->setSingleStep(0.5);
    m_maxBoost->setDecimals(1);
    m_maxBoost->setSuffix(tr(" dB"));
    // The spin box's valueChanged is connected only further down, so setting the start value here
    // does not start a second fit.
    m_maxBoost->setValue(std::clamp(options.maxBoostDb, 0.0, 60.0));
    m_maxBoost->setToolTip(tr("The most the five bands together may lift any frequency; 0 allows cuts only"));

    EqDialogParts::setUpPlot(m_plot, tr("Level (dB)"));
    m_targetGraph = EqDialogParts::addGraph(m_plot, tr("Target"), QColor(0x80, 0x80, 0x80));
    m_resultGraph = EqDialogParts::addGraph(m_plot, tr("Fitted bands"), QColor(0x1f, 0x77, 0xb4));
    EqDialogParts::setData(m_targetGraph, m_target.frequencyHz, m_target.db);
    // The gain axis is scaled to the target alone for now; onFinished rescales it again once the
    // fitted curve is added.
    m_plot->yAxis->rescale();
    m_plot->replot();

    // No known length: the bar runs back and forth until the fit is done.
    m_busy->setRange(0, 0);

    auto* form = new QFormLayout;
    form->addRow(tr("Store into the set:"), m_set);
    form->addRow(tr("Largest boost:"), m_maxBoost);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_apply, QDialogButtonBox::ApplyRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &FitDialog::apply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_plot, 1);
    layout->addWidget(m_status);
    layout->addWidget(m_busy);
    layout->addWidget(m_bands);
    layout->addWidget(m_gain);
    layout->addWidget(buttons);
    resize(760, 600); // fits a 1024x640 screen with its frame

    // The result texts depend on the state. While a fit runs, the graph name and status keep their
    // placeholder wording. Otherwise showResultTexts rebuilds every text from m_result in the new
    // language.
    Retranslate::later(this, [this, targetName, form] {
        setWindowTitle(tr("Fit to target: %1").arg(targetName));
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(m_set)))
            label->setText(tr("Store into the set:"));
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(m_maxBoost)))
            label->setText(tr("Largest boost:"));
        m_maxBoost->setSuffix(tr(" dB"));
        m_maxBoost->setToolTip(tr("The most the five bands together may lift any frequency; 0 allows cuts only"));
        m_apply->setText(tr("Apply"));
        m_plot->xAxis->setLabel(tr("Frequency (Hz)"));
        m_plot->yAxis->setLabel(tr("Level (dB)"));
        m_targetGraph->setName(tr("Target"));
        if (running()) {
            m_resultGraph->setName(tr("Fitted bands"));
            m_status->setText(tr("Fitting the five bands to the target..."));
        } else {
            showResultTexts();
        }
        m_plot->replot();
    });
    // Connected before the first startFit below, so the first result is never missed.
    connect(&m_watcher, &QFutureWatcher<FitResult>::finished, this, &FitDialog::onFinished);
    // A new limit fits again, once the fit under way has reported.
    connect(m_maxBoost, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] {
        // Only one fit runs at a time. Any number of changes during a fit collapse into a single
        // flag. The next fit reads the box's latest value when it starts.
        if (running())
            m_fitAgain = true;
        else
            startFit();
    });
    startFit();
}

void FitDialog::startFit()
{
    m_status->setText(tr("Fitting the five bands to the target..."));
    m_busy->show();
    // The gain checkbox and Apply stay off until a result exists, so a stale or empty result
    // cannot be stored.
    m_gain->setEnabled(false);
    m_apply->setEnabled(false);
    // The options are copied so each fit uses the box's current limit while m_options keeps the
    // values the dialog was opened with.
    FitOptions options = m_options;
    options.maxBoostDb = m_maxBoost->value();
    // The worker gets its own copies; a dialog closed early leaves it to finish unheard.
    m_watcher.setFuture(QtConcurrent::run([target = m_target, options] { return fitBands(target, options); }));
}

void FitDialog::onFinished()
{
    // A limit changed during the fit makes this result stale. It is dropped without being shown,
    // and a new fit starts with the new limit.
    if (m_fitAgain) {
        m_fitAgain = false;
        startFit();
        return;
    }
    m_result = m_watcher.result();
    const std::vector<double>& grid = frequencyGrid();
    // The bands' response is computed on the shared frequency grid, the same points the fit is
    // scored on.
    std::vector<double> fitted = fixedPointResponse(m_result.bands, grid);
    // Drawn with the constant offset, which the digital gain supplies, so that it lies on the target.
    for (double& v : fitted)
        v += m_result.score.offsetDb;
    EqDialogParts::setData(m_resultGraph, grid, fitted);
    showResultTexts();
    m_plot->yAxis->rescale();
    m_plot->replot();
    m_gain->setEnabled(true);
    m_busy->hide();
    m_apply->setEnabled(true);
    emit fitFinished();
}

void FitDialog::showResultTexts()
{
    m_resultGraph->setName(tr("Fitted bands, offset %1 dB").arg(m_result.score.offsetDb, 0, 'f', 1));
    EqDialogParts::showBands(m_bands, m_result.bands);
    QString status = tr("RMS error %1 dB, maximum error %2 dB (%3 - %4, after an offset of %5 dB); largest boost %6 dB")
                         .arg(m_result.score.rmsDb, 0, 'f', 2)
                         .arg(m_result.score.maxDb, 0, 'f', 2)
                         .arg(fitFrequencyText(m_result.scoredFromHz), fitFrequencyText(m_result.scoredToHz))
                         .arg(m_result.score.offsetDb, 0, 'f', 2)
                         .arg(m_result.maxBoostDb, 0, 'f', 1);
    // This line appears only when the needed gain lies outside the register's range. The checkbox
    // then offers suggestedGainDb, the nearest value it can hold.
    if (m_result.gainOutOfRange())
        status += QLatin1Char('\n')
            + tr("The fit needs a digital gain of %1 dB, beyond what the digital gain can hold; the nearest is %2 dB.")
                  .arg(m_result.neededGainDb, 0, 'f', 1)
                  .arg(m_result.suggestedGainDb, 0, 'f', 1);
    m_status->setText(status);
    m_gain->setText(
        tr("Also set the set's digital gain to the offset (%1 dB)").arg(m_result.suggestedGainDb, 0, 'f', 1));
}

void FitDialog::apply()
{
    // No result is stored while a fit is running.
    if (running())
        return;
    const EqSet set = EqDialogParts::chosenSet(m_set);
    // Starts from the session's current image words. Only the chosen set's bands are overwritten,
    // and that set's all-enable bit is switched on so the fitted bands take effect.
    RegisterWords words = withAllEnable(writeSet(m_session.image().words(), set, m_result.bands), set, true);
    if (m_gain->isChecked())
        words = withDigitalGain(words, set, m_result.suggestedGainDb);
    // The dialog closes only when the store callback reports success. On false it stays open with
    // the result still shown.
    if (m_store(words))
        accept();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/eq/eqanalysisdialog.h"

#include "common/retranslate.h"
#include "device/codecsession.h"
#include "pages/eq/eqdialogparts.h"
#include "presets/eqresponse.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <qcustomplot.h>

EqAnalysisDialog::EqAnalysisDialog(const CodecSession& session, EqSet set, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_set(EqDialogParts::setChooser(set, this))
    , m_difference(new QLabel(this))
    , m_magnitude(new QCustomPlot(this))
    , m_phase(new QCustomPlot(this))
{
    setObjectName(QStringLiteral("EqAnalysisDialog"));
    m_difference->setObjectName(QStringLiteral("label_DIFFERENCE"));
    m_difference->setWordWrap(true);
    m_magnitude->setObjectName(QStringLiteral("plot_MAGNITUDE"));
    m_phase->setObjectName(QStringLiteral("plot_PHASE"));

    EqDialogParts::setUpPlot(m_magnitude, QString());
    // addGraph gives each graph a solid 2-pixel pen; the dashed 1-pixel pen set below replaces it,
    // so that line must stay after this one.
    m_idealGraph = EqDialogParts::addGraph(m_magnitude, QString(), QColor(0xd6, 0x27, 0x28));
    m_fixedGraph = EqDialogParts::addGraph(m_magnitude, QString(), QColor(0x1f, 0x77, 0xb4));
    m_idealGraph->setPen(QPen(QColor(0xd6, 0x27, 0x28), 1, Qt::DashLine));

    EqDialogParts::setUpPlot(m_phase, QString());
    m_phase->yAxis2->setVisible(true);
    m_phaseGraph = EqDialogParts::addGraph(m_phase, QString(), QColor(0x2c, 0xa0, 0x2c));
    // The group delay is drawn against the right axis, which is made visible just above, so
    // milliseconds and degrees each get their own scale.
    m_delayGraph = EqDialogParts::addGraph(m_phase, QString(), QColor(0x94, 0x67, 0xbd), m_phase->yAxis2);

    // The whole grid the equalizer page evaluates, so that the largest difference is on show.
    const std::vector<double>& grid = frequencyGrid();
    // These ranges replace the fixed 20 Hz to 20 kHz span that setUpPlot gives both plots, so this
    // must come after the setUpPlot calls.
    m_magnitude->xAxis->setRange(grid.front(), grid.back());
    m_phase->xAxis->setRange(grid.front(), grid.back());

    auto* form = new QFormLayout;
    auto* setLabel = new QLabel(this);
    form->addRow(setLabel, m_set);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_magnitude, 1);
    layout->addWidget(m_difference);
    layout->addWidget(m_phase, 1);
    layout->addWidget(buttons);
    resize(760, 600); // fits a 1024x640 screen with its frame; a smaller screen shrinks it further

    // Choosing the other set in the selector redraws both plots for that set.
    connect(m_set, qOverload<int>(&QComboBox::currentIndexChanged), this, &EqAnalysisDialog::refresh);
    // Any change to the session's words redraws, so the dialog follows edits made elsewhere while
    // it is open.
    connect(&m_session, &CodecSession::wordsChanged, this, &EqAnalysisDialog::refresh);
    // The lambda ends in refresh(), so each run of it also redraws the curves and rebuilds the
    // difference text in the current language.
    Retranslate::bind(this, [this, setLabel] {
        setWindowTitle(tr("EQ analysis"));
        setLabel->setText(tr("Set:"));
        m_magnitude->yAxis->setLabel(tr("Level (dB)"));
        m_magnitude->xAxis->setLabel(tr("Frequency (Hz)"));
        m_phase->xAxis->setLabel(tr("Frequency (Hz)"));
        m_idealGraph->setName(tr("Ideal (double precision)"));
        m_fixedGraph->setName(tr("As the device runs it (fixed point)"));
        m_phase->yAxis->setLabel(tr("Phase (degrees)"));
        m_phase->yAxis2->setLabel(tr("Group delay (ms)"));
        m_phaseGraph->setName(tr("Phase"));
        m_delayGraph->setName(tr("Group delay"));
        refresh();
    });
}

void EqAnalysisDialog::refresh()
{
    const EqSet set = EqDialogParts::chosenSet(m_set);
    // All four curves and the largest difference come from one evaluation of the chosen set over
    // the current image words.
    const EqSetCurves curves = setCurves(m_session.image().words(), set);
    EqDialogParts::setData(m_fixedGraph, curves.frequencyHz, curves.fixedPointDb);
    EqDialogParts::setData(m_idealGraph, curves.frequencyHz, curves.idealDb);
    EqDialogParts::setData(m_phaseGraph, curves.frequencyHz, curves.phaseDegrees);
    EqDialogParts::setData(m_delayGraph, curves.frequencyHz, curves.groupDelayMs);
    // The third argument is empty while the set's ALL_EN is on, and otherwise appends a note that
    // the set is switched off.
    m_difference->setText(
        tr("Largest difference between fixed point and ideal: %1 dB at %2 Hz%3")
            .arg(curves.maxDifferenceDb, 0, 'f', 3)
            .arg(curves.atFrequencyHz, 0, 'f', 0)
            .arg(allEnableOf(m_session.image().words(), set) ? QString() : tr(" (ALL_EN of this set is off)")));
    // The magnitude axis is fitted to the data and then widened by a factor of 1.1 about its
    // centre, e.g. -6..+6 dB becomes -6.6..+6.6 dB, so the curves do not touch the plot edges; the
    // phase axes are only fitted.
    m_magnitude->yAxis->rescale();
    m_magnitude->yAxis->scaleRange(1.1);
    m_phase->yAxis->rescale();
    m_phase->yAxis2->rescale();
    m_magnitude->replot();
    m_phase->replot();
}

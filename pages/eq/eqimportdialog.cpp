// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/eq/eqimportdialog.h"

#include "common/retranslate.h"
#include "device/codecsession.h"
#include "presets/eqresponse.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Keeps only the file's name, without its directory, for the title and the fit's label; the
// five-band preview is computed again from the current image whenever the set, the choice or the
// language changes.
EqImportDialog::EqImportDialog(const CodecSession& session, const EqText& text, const QString& fileName, EqSet set,
    StoreWords store, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_text(text)
    , m_fileName(QFileInfo(fileName).fileName())
    , m_store(std::move(store))
    , m_set(EqDialogParts::setChooser(set, this))
    , m_changes(new QListWidget(this))
    , m_bands(EqDialogParts::bandTable(this))
    , m_preamp(new QCheckBox(this))
    , m_apply(new QPushButton(tr("Apply"), this))
{
    setObjectName(QStringLiteral("EqImportDialog"));
    m_changes->setObjectName(QStringLiteral("listWidget_CHANGES"));
    m_preamp->setObjectName(QStringLiteral("checkBox_PREAMP"));
    m_apply->setObjectName(QStringLiteral("pushButton_APPLY"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("Import into the set:"), m_set);
    layout->addLayout(form);

    // With more than five filters the user must choose between the first five and a fit; neither
    // radio button starts checked. With five or fewer, m_firstFive and m_fit are never created,
    // and the code below treats a null m_fit as that case.
    if (m_text.filters.size() > 5) {
        // No choice is made for the user: Apply waits for one.
        auto* question = new QLabel(tr("The file has %1 filters; a set has 5 bands.").arg(m_text.filters.size()), this);
        m_firstFive = new QRadioButton(tr("Use the first five filters"), this);
        m_firstFive->setObjectName(QStringLiteral("radioButton_FIRST_FIVE"));
        m_fit = new QRadioButton(
            tr("Fit the five bands to the full response of all %1 filters...").arg(m_text.filters.size()), this);
        m_fit->setObjectName(QStringLiteral("radioButton_FIT"));
        auto* group = new QButtonGroup(this);
        group->addButton(m_firstFive);
        group->addButton(m_fit);
        layout->addWidget(question);
        layout->addWidget(m_firstFive);
        layout->addWidget(m_fit);
        connect(m_firstFive, &QRadioButton::toggled, this, &EqImportDialog::updatePreview);
        connect(m_fit, &QRadioButton::toggled, this, &EqImportDialog::updatePreview);
    }
    auto* changesLabel = new QLabel(this);
    layout->addWidget(changesLabel);
    layout->addWidget(m_changes, 1);
    auto* bandsLabel = new QLabel(this);
    layout->addWidget(bandsLabel);
    layout->addWidget(m_bands);
    layout->addWidget(m_preamp);
    // The preamp option is shown only when the file gives a preamp.
    m_preamp->setVisible(m_text.preampDb.has_value());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // Apply has the apply role, which does not close the dialog on its own; apply() decides
    // whether it closes.
    buttons->addButton(m_apply, QDialogButtonBox::ApplyRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &EqImportDialog::apply);
    connect(m_set, qOverload<int>(&QComboBox::currentIndexChanged), this, &EqImportDialog::updatePreview);
    layout->addWidget(buttons);
    resize(640, 560);
    Retranslate::bind(this, [this, changesLabel, bandsLabel] {
        setWindowTitle(tr("Import EQ text: %1").arg(m_fileName));
        changesLabel->setText(tr("Changes to what the file says:"));
        bandsLabel->setText(tr("Bands after the import:"));
        updatePreview();
    });
}

bool EqImportDialog::fitChosen() const
{
    return m_fit && m_fit->isChecked();
}

void EqImportDialog::updatePreview()
{
    // The preview is computed against the image as it is now, for the set chosen in the selector.
    const EqSet set = EqDialogParts::chosenSet(m_set);
    const EqImport imported = importEqText(m_session.image().words(), set, m_text);
    const bool fit = fitChosen();
    m_changes->clear();
    // For a fit the change list holds a single explanatory line, and the band table is disabled
    // because it shows the first-five result, which the fit will not store.
    if (fit) {
        m_changes->addItem(tr("The five bands will be fitted to the response of the %1 filters as written; the fit "
                              "shows its result before anything is stored.")
                               .arg(m_text.filters.size()));
    } else {
        for (const EqChange& change : imported.changes)
            m_changes->addItem(change.text);
        if (imported.changes.isEmpty())
            m_changes->addItem(tr("Every value is taken as the file gives it."));
    }
    m_bands->setEnabled(!fit);
    EqDialogParts::showBands(m_bands, readSet(imported.words, set));
    // The preamp text is updated only when the import suggests a gain; otherwise the checkbox
    // keeps its previous text.
    if (imported.suggestedGainDb)
        m_preamp->setText(tr("Set the %1 digital gain to %2 dB (the file's preamp is %3 dB)")
                              .arg(eqSetName(set))
                              .arg(*imported.suggestedGainDb, 0, 'f', 1)
                              .arg(*m_text.preampDb));
    m_preamp->setEnabled(!fit);
    // Apply is enabled when there is no choice to make (m_fit is null, so m_firstFive is never
    // read) or when one of the two options is checked.
    m_apply->setEnabled(!m_fit || m_fit->isChecked() || m_firstFive->isChecked());
    // The button reads "Fit..." because choosing the fit opens a fitting step rather than storing
    // anything here.
    m_apply->setText(fit ? tr("Fit...") : tr("Apply"));
}

void EqImportDialog::apply()
{
    const EqSet set = EqDialogParts::chosenSet(m_set);
    // The fit path emits the full response of every filter in the file, labelled e.g. "eq.txt (10
    // filters)", and closes the dialog without storing anything.
    if (fitChosen()) {
        emit fitRequested(textResponse(m_text), tr("%1 (%2 filters)").arg(m_fileName).arg(m_text.filters.size()), set);
        accept();
        return;
    }
    // Without a choice between the first five filters and a fit, Apply does nothing.
    if (!m_apply->isEnabled())
        return;
    // From the image as it is now: edits made while the dialog was open are kept.
    const EqImport imported = importEqText(m_session.image().words(), set, m_text);
    RegisterWords words = imported.words;
    // The digital gain is changed only when the import suggests one and the checkbox is ticked.
    if (imported.suggestedGainDb && m_preamp->isChecked())
        words = withDigitalGain(words, set, *imported.suggestedGainDb);
    // When the store is refused, the dialog stays open so that the user can change the choice or
    // cancel.
    if (m_store(words))
        accept();
}

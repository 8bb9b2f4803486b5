// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/volume/volumepage.h"
#include "ui_volume.h"

#include "common/retranslate.h"
#include "core/volume/gainsmodel.h"
#include "core/volume/volumegain.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>

using namespace VolumeGain;

VolumePage::VolumePage(RegisterModel& registers, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::VOLUME)
    , m_model(new GainsModel(registers, this))
{
    ui->setupUi(this);
    // Typed but unsent texts stay; values and derived texts come back from the model.
    Retranslate::form(
        this, [this] { ui->retranslateUi(this); }, [this] { showFromModel(); });
    connect(m_model, &GainsModel::gainsChanged, this, &VolumePage::followModel);
    fillAdcGainList(false);
    // Not blocked: the first item makes index 0 current, so the handler stores 0 ("mute")
    // in word 59 and sends it once; no device is open while the window is being built.
    ui->comboBox_A_DAC->addItems(dacAnalogGainList());
}

VolumePage::~VolumePage()
{
    delete ui;
}

void VolumePage::fillAdcGainList(bool shifted)
{
    const QSignalBlocker blocker(ui->comboBox_A_ADC);
    ui->comboBox_A_ADC->clear();
    ui->comboBox_A_ADC->addItems(adcAnalogGainList(shifted));
    ui->comboBox_A_ADC->setCurrentIndex(0);
}

void VolumePage::showFromModel()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    const bool single = m_model->singleDacChannel();
    ui->label_DIG_R->setVisible(!single);
    ui->doubleSpinBox_DIG_DACR->setVisible(!single);
    ui->horizontalSlider_D_DACR->setVisible(!single);
    ui->label_DIG_L->setText(single ? QStringLiteral("DAC") : QStringLiteral("DACL"));
    if (!single)
        ui->label_DIG_R->setText(QStringLiteral("DACR"));

    fillAdcGainList(m_model->adcListShifted());
    // A digital code beyond what its box holds goes back into the image as the nearest end of
    // the range (no device traffic), so that the image and the boxes agree.
    m_model->normaliseForShow(this);
    showGains();
}

bool VolumePage::followsOutsideChanges() const
{
    return isVisible();
}

// The page's own edit: the edited control takes what the model now holds (a box keeps the
// value it gave, its slider follows it). A change from elsewhere repaints the page when it is
// on screen; otherwise the window repaints it when it comes on show.
void VolumePage::followModel()
{
    if (m_showing)
        return; // its own normalisation, painted by showFromModel()
    if (m_followEdit)
        m_followEdit();
    else if (followsOutsideChanges())
        showFromModel();
}

void VolumePage::showGains()
{
    for (auto which : { GainsModel::Analog::Adc, GainsModel::Analog::Dac })
        showAnalogGain(which);
    for (auto which : { GainsModel::Digital::Adc, GainsModel::Digital::DacRight, GainsModel::Digital::DacLeft })
        showDigitalGain(which);
}

QComboBox* VolumePage::analogBox(GainsModel::Analog which) const
{
    return which == GainsModel::Analog::Adc ? ui->comboBox_A_ADC : ui->comboBox_A_DAC;
}

VolumePage::DigitalControls VolumePage::digitalControls(GainsModel::Digital which) const
{
    switch (which) {
    case GainsModel::Digital::Adc:
        return { ui->doubleSpinBox_DIG_ADC, ui->horizontalSlider_D_ADC };
    case GainsModel::Digital::DacLeft:
        return { ui->doubleSpinBox_DIG_DACL, ui->horizontalSlider_D_DACL };
    case GainsModel::Digital::DacRight:
        break;
    }
    return { ui->doubleSpinBox_DIG_DACR, ui->horizontalSlider_D_DACR };
}

// An index the list does not hold (a device or file with a newer table, say) leaves the
// box without a current item and names the stored value in its placeholder; the word
// is left as it is.
void VolumePage::showAnalogGain(GainsModel::Analog which)
{
    QComboBox* box = analogBox(which);
    const uint32_t storedIndex = m_model->analogIndex(which);
    const QSignalBlocker blocker(box);
    if (storedIndex < static_cast<uint32_t>(box->count())) {
        box->setCurrentIndex(static_cast<int>(storedIndex));
        return;
    }
    box->setPlaceholderText(QStringLiteral("? (%1)").arg(storedIndex));
    box->setCurrentIndex(-1);
}

// The box shows the gain and the slider follows it, even when the value did not change (a
// slider left between whole decibels would otherwise disagree with the repainted value). A box
// that holds the value already is left alone, so text being typed into it stays as it is.
void VolumePage::showDigitalGain(GainsModel::Digital which)
{
    const auto [box, slider] = digitalControls(which);
    const double dB = m_model->shownDb(which);
    const QSignalBlocker boxBlocker(box);
    const QSignalBlocker sliderBlocker(slider);
    if (box->value() != dB)
        box->setValue(dB);
    slider->setValue(sliderFromDb(box->value()));
}

void VolumePage::storeEdit(const std::function<void()>& store, const std::function<void()>& follow)
{
    const QScopedValueRollback<std::function<void()>> editing(m_followEdit, follow);
    store();
}

void VolumePage::storeAnalogGain(GainsModel::Analog which, int index)
{
    storeEdit([=] { m_model->setAnalogIndex(which, index, this); }, [=] { showAnalogGain(which); });
}

void VolumePage::storeDigitalGain(GainsModel::Digital which, double dB)
{
    storeEdit([=] { m_model->setDigitalDb(which, dB, this); }, [=] { showDigitalGain(which); });
}

void VolumePage::on_comboBox_A_ADC_currentIndexChanged(int index)
{
    storeAnalogGain(GainsModel::Analog::Adc, index);
}

void VolumePage::on_comboBox_A_DAC_currentIndexChanged(int index)
{
    storeAnalogGain(GainsModel::Analog::Dac, index);
}

void VolumePage::on_doubleSpinBox_DIG_ADC_valueChanged(double dB)
{
    storeDigitalGain(GainsModel::Digital::Adc, dB);
}

void VolumePage::on_doubleSpinBox_DIG_DACR_valueChanged(double dB)
{
    storeDigitalGain(GainsModel::Digital::DacRight, dB);
}

void VolumePage::on_doubleSpinBox_DIG_DACL_valueChanged(double dB)
{
    storeDigitalGain(GainsModel::Digital::DacLeft, dB);
}

// A slider gives whole decibels; if the box already holds that value nothing is stored
// or sent and the slider stays where the user left it.
void VolumePage::on_horizontalSlider_D_ADC_valueChanged(int position)
{
    ui->doubleSpinBox_DIG_ADC->setValue(dbFromSlider(position));
}

void VolumePage::on_horizontalSlider_D_DACR_valueChanged(int position)
{
    ui->doubleSpinBox_DIG_DACR->setValue(dbFromSlider(position));
}

void VolumePage::on_horizontalSlider_D_DACL_valueChanged(int position)
{
    ui->doubleSpinBox_DIG_DACL->setValue(dbFromSlider(position));
}

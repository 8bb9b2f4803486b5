#include "pages/volume/volumepage.h"
#include "ui_volume.h"

#include "common/retranslate.h"
#include "core/volume/gainsmodel.h"
#include "core/volume/volumegain.h"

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
    const bool single = m_model->singleDacChannel();
    ui->label_DIG_R->setVisible(!single);
    ui->doubleSpinBox_DIG_DACR->setVisible(!single);
    ui->horizontalSlider_D_DACR->setVisible(!single);
    ui->label_DIG_L->setText(single ? QStringLiteral("DAC") : QStringLiteral("DACL"));
    if (!single)
        ui->label_DIG_R->setText(QStringLiteral("DACR"));

    fillAdcGainList(m_model->adcListShifted());
    showAnalogGain(ui->comboBox_A_ADC, m_model->analogIndex(GainsModel::Analog::Adc));
    showAnalogGain(ui->comboBox_A_DAC, m_model->analogIndex(GainsModel::Analog::Dac));

    // A digital code beyond what its box holds goes back into the image as the nearest end of
    // the range (no device traffic), so that the image and the boxes agree.
    m_model->normaliseForShow(this);
    showDigitalGain(
        ui->doubleSpinBox_DIG_ADC, ui->horizontalSlider_D_ADC, m_model->digitalCode(GainsModel::Digital::Adc));
    showDigitalGain(
        ui->doubleSpinBox_DIG_DACR, ui->horizontalSlider_D_DACR, m_model->digitalCode(GainsModel::Digital::DacRight));
    showDigitalGain(
        ui->doubleSpinBox_DIG_DACL, ui->horizontalSlider_D_DACL, m_model->digitalCode(GainsModel::Digital::DacLeft));
}

// An index the list does not hold (a device or file with a newer table, say) leaves the
// box without a current item and names the stored value in its placeholder; the word
// is left as it is.
void VolumePage::showAnalogGain(QComboBox* box, uint32_t storedIndex)
{
    const QSignalBlocker blocker(box);
    if (storedIndex < static_cast<uint32_t>(box->count())) {
        box->setCurrentIndex(static_cast<int>(storedIndex));
        return;
    }
    box->setPlaceholderText(QStringLiteral("? (%1)").arg(storedIndex));
    box->setCurrentIndex(-1);
}

// The box shows the code's gain and the slider follows it, even when the value did not change
// (a slider left between whole decibels would otherwise disagree with the repainted value).
void VolumePage::showDigitalGain(QDoubleSpinBox* box, QSlider* slider, uint8_t code)
{
    const QSignalBlocker boxBlocker(box);
    const QSignalBlocker sliderBlocker(slider);
    box->setValue(dbFromCode(code));
    slider->setValue(sliderFromDb(box->value()));
}

void VolumePage::storeDigitalGain(QSlider* slider, GainsModel::Digital which, double dB)
{
    {
        const QSignalBlocker blocker(slider);
        slider->setValue(sliderFromDb(dB));
    }
    m_model->setDigitalDb(which, dB, this);
}

void VolumePage::on_comboBox_A_ADC_currentIndexChanged(int index)
{
    m_model->setAnalogIndex(GainsModel::Analog::Adc, index, this);
}

void VolumePage::on_comboBox_A_DAC_currentIndexChanged(int index)
{
    m_model->setAnalogIndex(GainsModel::Analog::Dac, index, this);
}

void VolumePage::on_doubleSpinBox_DIG_ADC_valueChanged(double dB)
{
    storeDigitalGain(ui->horizontalSlider_D_ADC, GainsModel::Digital::Adc, dB);
}

void VolumePage::on_doubleSpinBox_DIG_DACR_valueChanged(double dB)
{
    storeDigitalGain(ui->horizontalSlider_D_DACR, GainsModel::Digital::DacRight, dB);
}

void VolumePage::on_doubleSpinBox_DIG_DACL_valueChanged(double dB)
{
    storeDigitalGain(ui->horizontalSlider_D_DACL, GainsModel::Digital::DacLeft, dB);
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

#include "volume.h"
#include "ui_volume.h"

#include "retranslate.h"

#include "codecsession.h"
#include "volumegain.h"

#include <QSignalBlocker>

using namespace VolumeGain;

VOLUME::VOLUME(CodecSession& session, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::VOLUME)
    , m_session(session)
{
    ui->setupUi(this);
    // Typed but unsent texts stay; values and derived texts come back from the image.
    Retranslate::form(this, [this] { ui->retranslateUi(this); }, [this] { loadFromImage(); });
    fillAdcGainList(false);
    // Not blocked: the first item makes index 0 current, so the handler stores 0 ("mute")
    // in word 59 and sends it once; no device is open while the window is being built.
    ui->comboBox_A_DAC->addItems(dacAnalogGainList());
}

VOLUME::~VOLUME()
{
    delete ui;
}

void VOLUME::fillAdcGainList(bool shifted)
{
    const QSignalBlocker blocker(ui->comboBox_A_ADC);
    ui->comboBox_A_ADC->clear();
    ui->comboBox_A_ADC->addItems(adcAnalogGainList(shifted));
    ui->comboBox_A_ADC->setCurrentIndex(0);
}

void VOLUME::loadFromImage()
{
    const CodecSession& image = m_session;

    const bool single = singleDacChannel(image.word(kWordLayout));
    ui->label_DIG_R->setVisible(!single);
    ui->doubleSpinBox_DIG_DACR->setVisible(!single);
    ui->horizontalSlider_D_DACR->setVisible(!single);
    ui->label_DIG_L->setText(single ? QStringLiteral("DAC") : QStringLiteral("DACL"));
    if (!single)
        ui->label_DIG_R->setText(QStringLiteral("DACR"));

    fillAdcGainList(image.word(kWordAdcListSelect) != 0);
    showAnalogGain(ui->comboBox_A_ADC, image.word(kWordAdcAnalog));
    showAnalogGain(ui->comboBox_A_DAC, image.word(kWordDacAnalog));

    // A digital code beyond what its box holds goes back into the image as the nearest end of
    // the range (no device traffic), so that the image and the boxes agree.
    const uint32_t adc = withCodeInRange(image.word(kWordAdcDigital), kShiftAdc);
    const uint32_t dac = withCodeInRange(withCodeInRange(image.word(kWordDacDigital), kShiftDacRight), kShiftDacLeft);
    if (adc != image.word(kWordAdcDigital))
        m_session.setImageWords(kWordAdcDigital, { adc }, this, CodecSession::Change::Normalise);
    if (dac != image.word(kWordDacDigital))
        m_session.setImageWords(kWordDacDigital, { dac }, this, CodecSession::Change::Normalise);
    showDigitalGain(ui->doubleSpinBox_DIG_ADC, ui->horizontalSlider_D_ADC, byteAt(adc, kShiftAdc));
    showDigitalGain(ui->doubleSpinBox_DIG_DACR, ui->horizontalSlider_D_DACR, byteAt(dac, kShiftDacRight));
    showDigitalGain(ui->doubleSpinBox_DIG_DACL, ui->horizontalSlider_D_DACL, byteAt(dac, kShiftDacLeft));
}

// An index the list does not hold (a device or file with a newer table, say) leaves the
// box without a current item and names the stored value in its placeholder; the word
// is left as it is.
void VOLUME::showAnalogGain(QComboBox* box, uint32_t storedIndex)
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
void VOLUME::showDigitalGain(QDoubleSpinBox* box, QSlider* slider, uint8_t code)
{
    const QSignalBlocker boxBlocker(box);
    const QSignalBlocker sliderBlocker(slider);
    box->setValue(dbFromCode(code));
    slider->setValue(sliderFromDb(box->value()));
}

void VOLUME::storeAnalogGain(int wordIndex, int listIndex)
{
    if (listIndex < 0)
        return; // the box shows no item: nothing was chosen
    storeWord(wordIndex, static_cast<uint32_t>(listIndex));
}

void VOLUME::storeDigitalGain(QSlider* slider, int wordIndex, int shift, double dB)
{
    {
        const QSignalBlocker blocker(slider);
        slider->setValue(sliderFromDb(dB));
    }
    storeWord(wordIndex, withByte(m_session.word(wordIndex), shift, static_cast<uint8_t>(codeFromDb(dB))));
}

void VOLUME::storeWord(int index, uint32_t word)
{
    m_session.store(index, word, this);
}

void VOLUME::on_comboBox_A_ADC_currentIndexChanged(int index)
{
    storeAnalogGain(kWordAdcAnalog, index);
}

void VOLUME::on_comboBox_A_DAC_currentIndexChanged(int index)
{
    storeAnalogGain(kWordDacAnalog, index);
}

void VOLUME::on_doubleSpinBox_DIG_ADC_valueChanged(double dB)
{
    storeDigitalGain(ui->horizontalSlider_D_ADC, kWordAdcDigital, kShiftAdc, dB);
}

void VOLUME::on_doubleSpinBox_DIG_DACR_valueChanged(double dB)
{
    storeDigitalGain(ui->horizontalSlider_D_DACR, kWordDacDigital, kShiftDacRight, dB);
}

void VOLUME::on_doubleSpinBox_DIG_DACL_valueChanged(double dB)
{
    storeDigitalGain(ui->horizontalSlider_D_DACL, kWordDacDigital, kShiftDacLeft, dB);
}

// A slider gives whole decibels; if the box already holds that value nothing is stored
// or sent and the slider stays where the user left it.
void VOLUME::on_horizontalSlider_D_ADC_valueChanged(int position)
{
    ui->doubleSpinBox_DIG_ADC->setValue(dbFromSlider(position));
}

void VOLUME::on_horizontalSlider_D_DACR_valueChanged(int position)
{
    ui->doubleSpinBox_DIG_DACR->setValue(dbFromSlider(position));
}

void VOLUME::on_horizontalSlider_D_DACL_valueChanged(int position)
{
    ui->doubleSpinBox_DIG_DACL->setValue(dbFromSlider(position));
}

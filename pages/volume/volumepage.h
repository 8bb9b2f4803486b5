#pragma once

#include "pages/pageview.h"

#include <QDialog>
#include <cstdint>

class CodecSession;
class QComboBox;
class QDoubleSpinBox;
class QSlider;

namespace Ui
{
class VOLUME;
}

// Analog gains (ADC and DAC programmable-gain stages) and digital gains (ADC, DAC left,
// DAC right). Every edit changes its field in the register image and sends the whole word;
// the image is the model and showFromModel() repaints the controls from it.
class VolumePage : public QDialog, public PageView
{
    Q_OBJECT

public:
    explicit VolumePage(CodecSession& session, QWidget* parent = nullptr);
    ~VolumePage() override;

    // Repaints every control from the register image with their signals blocked; a digital
    // code beyond its box's range is stored back as the range's end (image only).
    void showFromModel() override;
    // Replaces the ADC analog gain items with the base or the shifted list, running no
    // handler; index 0 is current afterwards.
    void fillAdcGainList(bool shifted);

private slots:
    void on_comboBox_A_ADC_currentIndexChanged(int index);
    void on_comboBox_A_DAC_currentIndexChanged(int index);
    void on_doubleSpinBox_DIG_ADC_valueChanged(double dB);
    void on_doubleSpinBox_DIG_DACR_valueChanged(double dB);
    void on_doubleSpinBox_DIG_DACL_valueChanged(double dB);
    void on_horizontalSlider_D_ADC_valueChanged(int position);
    void on_horizontalSlider_D_DACR_valueChanged(int position);
    void on_horizontalSlider_D_DACL_valueChanged(int position);

private:
    void storeAnalogGain(int wordIndex, int listIndex);
    void storeDigitalGain(QSlider* slider, int wordIndex, int shift, double dB);
    static void showAnalogGain(QComboBox* box, uint32_t storedIndex);
    static void showDigitalGain(QDoubleSpinBox* box, QSlider* slider, uint8_t code);

    void storeWord(int index, uint32_t word);

    Ui::VOLUME* ui;
    CodecSession& m_session;
};

#pragma once

#include "core/volume/gainsmodel.h"
#include "pages/pageview.h"

#include <QDialog>
#include <cstdint>

class RegisterModel;
class QComboBox;
class QDoubleSpinBox;
class QSlider;

namespace Ui
{
class VOLUME;
}

// Analog gains (ADC and DAC programmable-gain stages) and digital gains (ADC, DAC left,
// DAC right): a view of the gains model. Every edit goes to the model, which stores its field
// and sends the whole word; showFromModel() repaints the controls from it.
class VolumePage : public QDialog, public PageView
{
    Q_OBJECT

public:
    explicit VolumePage(RegisterModel& registers, QWidget* parent = nullptr);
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
    void storeDigitalGain(QSlider* slider, GainsModel::Digital which, double dB);
    static void showAnalogGain(QComboBox* box, uint32_t storedIndex);
    static void showDigitalGain(QDoubleSpinBox* box, QSlider* slider, uint8_t code);

    Ui::VOLUME* ui;
    GainsModel* m_model;
};

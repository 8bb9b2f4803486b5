// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/volume/gainsmodel.h"
#include "pages/pageview.h"

#include <QDialog>
#include <cstdint>
#include <functional>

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
// and sends the whole word; the controls follow the model's gainsChanged (the page's own
// edits, and changes from outside while the page is on screen); showFromModel() repaints
// them afresh.
class VolumePage : public QDialog, public PageView
{
    Q_OBJECT

public:
    explicit VolumePage(RegisterModel& registers, QWidget* parent = nullptr);
    ~VolumePage() override;

    // Repaints every control from the register image with their signals blocked; a digital
    // code beyond its box's range is stored back as the range's end (image only).
    void showFromModel() override;
    bool followsOutsideChanges() const override;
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
    void followModel();
    // The gain controls as the model has them, with their signals blocked.
    void showGains();
    void showAnalogGain(GainsModel::Analog which);
    void showDigitalGain(GainsModel::Digital which);
    QComboBox* analogBox(GainsModel::Analog which) const;
    struct DigitalControls {
        QDoubleSpinBox* box;
        QSlider* slider;
    };
    DigitalControls digitalControls(GainsModel::Digital which) const;
    // One edit: the model stores it and `follow` shows it when the model says it changed.
    void storeEdit(const std::function<void()>& store, const std::function<void()>& follow);
    void storeAnalogGain(GainsModel::Analog which, int index);
    void storeDigitalGain(GainsModel::Digital which, double dB);

    Ui::VOLUME* ui;
    GainsModel* m_model;
    std::function<void()> m_followEdit; // set while an edit of this page is being stored
    bool m_showing = false; // showFromModel() is running
};
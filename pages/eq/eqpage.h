// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqband.h"
#include "pages/pageview.h"

#include <QDialog>
#include <QVector>
#include <array>
#include <vector>

class EqModel;
class EqPlotSurface;
class RegisterModel;
class QDoubleSpinBox;
class QMouseEvent;
class QPushButton;
class QSlider;
class QGroupBox;

namespace Ui
{
class EqModule;
}

// The parametric equalizer page: a view of the equalizer model. The five bands of the ADC or
// DAC set are columns of controls above the summed response plot. A control or a drag hands
// the band to the model, which stores its words in one call; the controls, the curve and the
// plot follow the model's bandsChanged.
class EqPage : public QDialog, public PageView
{
    Q_OBJECT

public:
    static constexpr int kSlotCount = 15; // band columns in the form

    explicit EqPage(RegisterModel& registers, QWidget* parent = nullptr);
    ~EqPage() override;

    EqModel& model() const { return *m_model; }

    // Repaints the current set from the model: its words are brought to what the controls can
    // hold (image only, nothing is sent), the controls are set with their signals blocked and
    // the curve is recomputed once.
    void showFromModel() override;

    // The bands as the page shows them (slots 0 .. 14).
    double bandFrequency(int band) const { return m_columns.at(size_t(band)).band.frequencyHz; }
    double bandGain(int band) const { return m_columns.at(size_t(band)).band.gainDb; }
    double bandQ(int band) const { return m_columns.at(size_t(band)).band.q; }
    int bandType(int band) const { return m_columns.at(size_t(band)).type; }
    int bandCount() const { return EqModelBands; }
    int selectedBand() const { return m_selectedBand; }
    double labelOffset() const { return m_labelOffset; }
    EqPlotSurface* plotSurface() const { return m_plot; }
    // The summed response in dB at the frequency grid's points.
    const QVector<double>& totalCurve() const { return m_total; }

private slots:
    void sliderMoved(int band);
    void gainEdited(int band);
    void switchedOnOff(int band);
    void peakChosen(int band);
    void lowPassChosen(int band);
    void highPassChosen(int band);
    void lowShelfChosen(int band);
    void highShelfChosen(int band);
    void frequencyEdited(int band);
    void qEdited(int band);
    void plotPressed(QMouseEvent* event);
    void plotReleased(QMouseEvent* event);
    void plotDragged(QMouseEvent* event);
    void on_pushButton_pass_clicked(bool checked);
    void on_pushButton_reset_clicked();
    void on_pushButton_ALLEN_clicked(bool checked);
    void on_comboBox_TYPE_currentIndexChanged(int index);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int EqModelBands = 5;

    // One column of the form: its controls and what it shows.
    struct Column {
        QSlider* slider = nullptr;
        QDoubleSpinBox* gain = nullptr;
        QDoubleSpinBox* frequency = nullptr;
        QDoubleSpinBox* q = nullptr;
        QPushButton* on = nullptr;
        std::array<QPushButton*, 5> typeButtons {}; // by filter type number
        QGroupBox* group = nullptr;
        EqBand band; // as shown
        int type = 0; // the filter shown: the band's type, kept when the stored one names none
        bool switchedOn = true;
        std::vector<double> response; // dB on the grid
    };

    void setUpPlot();
    void setUpControls();
    void fitColumnsToTheirContents();
    int currentSet() const;
    bool isStoredSlot(int band) const { return band >= 0 && band < EqModelBands; }

    // Hands band `band` with `value` to the model (one edit); the page follows its signal.
    void edit(int band, const EqBand& value);
    void typeChosen(int band, int type);
    // Follows the model after the page's own edit: the bands that differ from what is shown.
    void onBandsChanged(int set);
    // Shows `value` in column `band`: controls (signals blocked), response; `current` makes
    // it the current band.
    void showBand(int band, const EqBand& value, bool current);
    // Puts the frequency box in the display mode for `frequencyHz` and shows it.
    void showFrequency(int band, double frequencyHz);
    void showBandControls(int band);
    void setBandVisible(int band, bool visible);
    // The band frequency the frequency box holds, in Hz.
    double frequencyOfBox(int band) const;

    void recomputeResponse(int band);
    // Re-sums the responses of the bands in use and redraws the curve and the band points.
    void refreshCurve();
    void showCurrentBand(int band);
    void fitPlotSurface();

    Ui::EqModule* ui;
    EqModel* m_model = nullptr;
    std::array<Column, kSlotCount> m_columns;
    bool m_editing = false; // an edit of this page is on its way through the model
    bool m_showing = false;

    int m_selectedBand = -1;
    double m_labelOffset = 6.0; // dB between a point and its info label, follows the plot height

    EqPlotSurface* m_plot = nullptr;
    QVector<double> m_x; // the frequency grid, Hz
    QVector<double> m_total; // summed response, dB
};

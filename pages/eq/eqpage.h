#pragma once

#include <QDialog>
#include <QPair>
#include <QVector>
#include <cstdint>
#include <functional>
#include <vector>

class CodecSession;
class EqPlotSurface;
class QDoubleSpinBox;
class QMouseEvent;
class QPushButton;
class QSignalMapper;
class QSlider;
class QGroupBox;

namespace Ui
{
class EqModule;
}

// The parametric equalizer page: five bands of the ADC or DAC set as columns of controls
// above the summed response plot. Every edit updates the band model, redraws the curve,
// stores the changed field in the register image and sends that word to the device.
class EqModule : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kSlotCount = 15; // band columns in the form
    static constexpr int kSampleRate = 48000; // Hz

    explicit EqModule(CodecSession& session, QWidget* parent = nullptr);
    ~EqModule() override;

    // Repaints the current set from the register image: the set's words are brought to what
    // the controls can hold (EqSetLoad, written to the image only, nothing is sent), the
    // controls are set with their signals blocked and the curve is recomputed once.
    void loadFromImage();

    // The band model as the controls hold it (slots 0 .. 14).
    double bandFrequency(int band) const { return m_frequency.at(band); }
    double bandGain(int band) const { return m_gain.at(band); }
    double bandQ(int band) const { return m_q.at(band); }
    int bandType(int band) const { return int(m_type.at(band)); }
    int bandCount() const { return m_bandCount; }
    int selectedBand() const { return m_selectedBand; }
    double labelOffset() const { return m_labelOffset; }
    EqPlotSurface* plotSurface() const { return m_plot; }
    // The summed response in dB at the frequency grid's points.
    const QVector<double>& totalCurve() const { return m_total; }

private slots:
    void SliderGainChange(int eIndex);
    void QSpinBoxGainChange(int eIndex);
    void PushButtonEnChange(int eIndex);
    void PushButtonPChange(int eIndex);
    void PushButtonLPChange(int eIndex);
    void PushButtonHPChange(int eIndex);
    void PushButtonLSChange(int eIndex);
    void PushButtonHSChange(int eIndex);
    void QSpinBoxFRQChange(int eIndex);
    void QSpinBoxQVChange(int eIndex);
    void myPressEvent(QMouseEvent* event);
    void myReleaseEvent(QMouseEvent* event);
    void myMoveEvent(QMouseEvent* event);
    void on_pushButton_pass_clicked(bool checked);
    void on_pushButton_reset_clicked();
    void on_pushButton_ALLEN_clicked(bool checked);
    void on_comboBox_TYPE_currentIndexChanged(int index);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpPlot();
    void setUpControls();
    void fitColumnsToTheirContents();

    // One user action that edits several fields (RESET, a drag step): the handlers it runs
    // change the image as they go, and each word that ended up different is stored once at
    // the end (Send), so the device gets it once, with its final value. ImageOnly leaves the
    // result in the image without any device traffic (the defaults at construction).
    enum class Commit { Send, ImageOnly };
    void runAsOneEdit(const std::function<void()>& action, Commit commit);
    // A handler's store: the whole word, sent at once or as part of the edit in progress.
    void storeWord(int index, uint32_t word);
    // A word as the edit in progress has it so far.
    uint32_t wordOf(int index) const;

    int currentSet() const;
    bool isStoredSlot(int band) const { return band >= 0 && band < m_bandCount; }
    void typeButtonToggled(int band, QPushButton* button, int type);
    // Shows `frequencyHz` in the band's frequency box, as RESET, loading and dragging do.
    void setFrequencyControl(int band, double frequencyHz);
    // Puts the box in the display mode for `frequencyHz` and shows it; signals blocked.
    void showFrequency(int band, double frequencyHz);
    // Sets band `band`'s gain, Q, slider and type buttons to the model; signals blocked.
    void showBandControls(int band);
    // The frequency handler's work once the band frequency in Hz is known: model, display
    // mode, curve and store.
    void applyFrequency(int band, double frequencyHz);
    void setBandVisible(int band, bool visible);

    // Recomputes band `band`'s response and shows it as the current band.
    void updateBand(int band);
    // Recomputes band `band`'s response from the model.
    void recomputeResponse(int band);
    // Re-sums the responses of the bands in use and redraws the curve and the band points.
    void refreshCurve();
    void showCurrentBand(int band);
    void fitPlotSurface();

    Ui::EqModule* ui;
    CodecSession& m_session;
    // The words the edit in progress changes, in the order it first changed them, with their
    // new values (runAsOneEdit); they reach the session when the edit ends.
    QVector<QPair<int, uint32_t>>* m_edit = nullptr;

    QVector<QSlider*> m_sliders;
    QVector<QDoubleSpinBox*> m_gainBoxes;
    QVector<QDoubleSpinBox*> m_frequencyBoxes;
    QVector<QDoubleSpinBox*> m_qBoxes;
    QVector<QPushButton*> m_enButtons;
    // Type buttons by filter type number (Peak, LowPass, HighPass, LowShelf, HighShelf).
    QVector<QVector<QPushButton*>> m_typeButtons;
    QVector<QGroupBox*> m_groupBoxes;

    // Band model: one entry per slot, as the controls hold the values.
    QVector<double> m_frequency; // Hz
    QVector<double> m_gain; // dB
    QVector<double> m_q;
    QVector<double> m_type; // filter type number
    QVector<double> m_enabled; // 1 or 0

    int m_bandCount = 0;
    int m_sampleRate = kSampleRate;
    int m_selectedBand = -1;
    double m_labelOffset = 6.0; // dB between a point and its info label, follows the plot height

    EqPlotSurface* m_plot = nullptr;
    QVector<double> m_x; // the frequency grid, Hz
    QVector<double> m_total; // summed response, dB
    std::vector<std::vector<double>> m_responses; // per slot, dB on the grid
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/pageview.h"

#include "core/drc/drcfields.h"
#include "core/drc/drcload.h"

#include <QDialog>
#include <QList>
#include <QVector>
#include <optional>

class DynamicsModel;
class RegisterModel;
class QDoubleSpinBox;
class QPushButton;
class QSignalMapper;
class QSpinBox;
class TransferPlot;

namespace Ui
{
class DrcModule;
}

// The dynamics page: noise gate, limiter, AGC, expander and compressor, each on its own
// stacked sub-page with a transfer-curve plot and a draggable threshold marker. Only the
// noise gate and the limiter are stored (words 113-115, 120, 121); the other three blocks
// only shape their curves. Only the noise-gate and limiter selectors are shown.
class DrcPage : public QDialog, public PageView
{
    Q_OBJECT

public:
    explicit DrcPage(RegisterModel& registers, QWidget* parent = nullptr);
    ~DrcPage() override;

    // Repaints the noise-gate and limiter controls from the register image. Controls clamp
    // out-of-range values; a control whose value changes rewrites its field in the image as
    // its edit would (loadDrcControls), but nothing is sent.
    void showFromModel() override;
    bool followsOutsideChanges() const override;

public slots:
    // Shows stacked sub-page `section` (0 noise gate, 1 limiter, 2 AGC, 3 expander, 4 compressor).
    void showSection(int section);

private slots:
    void on_pushButton_NOISEGATE_EN_clicked(bool checked);
    void on_spinBox_NOISEGATE_THlow_valueChanged(int value);
    void on_spinBox_NOISEGATE_THhigh_valueChanged(int value);
    void on_spinBox_NOISEGATE_GateVol_valueChanged(int value);
    void on_spinBox_NOISEGATE_AT_valueChanged(int value);
    void on_spinBox_NOISEGATE_RT_valueChanged(int value);
    void on_spinBox_NOISEGATE_noiseT_valueChanged(int value);

    void on_pushButton_LIMTER_EN_clicked(bool checked);
    void on_pushButton_LIMTER_SOFT_clicked(bool checked);
    void on_doubleSpinBox_LIMTER_point_valueChanged(double value);
    void on_spinBox_LIMTER_AT_valueChanged(int value);
    void on_spinBox_LIMTER_RT_valueChanged(int value);

    void on_spinBox_C_point_valueChanged(int value);
    void on_spinBox_C_ratio_valueChanged(int value);
    void on_pushButton_companderSOFT_clicked(bool checked);
    void on_spinBox_E_point_valueChanged(int value);
    void on_spinBox_E_ratio_valueChanged(int value);
    void on_pushButton_expanderSOFT_clicked(bool checked);
    void on_spinBox_point_agc_valueChanged(int value);
    void on_spinBox_ratio_agc_valueChanged(int value);
    void on_doubleSpinBox_gmax_agc_valueChanged(double value);

private:
    void letPlotsShrink();
    // A block with one marker: limiter, compressor, expander or AGC. The marker's x is the
    // block's threshold in dB; its y always equals its x.
    struct MarkerBlock {
        TransferPlot* plot = nullptr;
        QDoubleSpinBox* decimalPoint = nullptr; // the limiter's point control (0.1 dB)
        QSpinBox* wholePoint = nullptr; // the other blocks' point control (1 dB)
        QVector<double> grid;
        QVector<double> curve;
    };

    // The noise gate: marker 0 is THlow, marker 1 is THhigh.
    struct NoiseGateBlock {
        TransferPlot* plot = nullptr;
        QVector<double> grid;
        QVector<double> lowCurve; // follows the lower threshold
        QVector<double> highCurve; // follows THhigh
    };

    void buildSelector();
    void setUpMarkerBlock(MarkerBlock& block, TransferPlot* plot, const QVector<double>& grid, double lowestDragDb);
    void redrawLimiter();
    void redrawCompressor();
    void redrawExpander();
    void redrawAgc();
    // From the controls, as an edit draws it.
    void redrawNoiseGate();
    void drawNoiseGate(const NoiseGateDrawing& levels);
    static void showCurve(const MarkerBlock& block);
    static void setPointControl(MarkerBlock& block, double db);

    struct StoredControls;
    StoredControls storedControls() const;
    DrcControls shownControls() const;
    // Sets the stored controls with their signals blocked: no edit runs.
    void showControls(const DrcControls& controls);
    DrcRanges formRanges() const;

    // Changes one field of its word in the register image and sends the whole word; the
    // block follows in followModel().
    void storeField(DrcField field, int value);
    void followModel();
    // Draws what the page's stored edit of `field` changes: a marker and its block's curves.
    void drawEdit(DrcField field);

    Ui::DrcModule* ui;
    DynamicsModel* m_model;
    QList<QPushButton*> m_selectorButtons;
    QSignalMapper* m_selectorMapper = nullptr;
    MarkerBlock m_limiter;
    MarkerBlock m_compressor;
    MarkerBlock m_expander;
    MarkerBlock m_agc;
    NoiseGateBlock m_noiseGate;
    std::optional<DrcField> m_editing; // the field of the page's edit being stored
    bool m_showing = false; // showFromModel() is running
};

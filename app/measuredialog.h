// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "measure/measurement.h"
#include "measure/tuning.h"
#include "pages/eq/eqdialogparts.h"
#include "presets/eqfit.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AudioIo;
class CodecSession;
class QComboBox;
class QCPGraph;
class QCustomPlot;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The tuning loop in the window: measure the path of a set through the codec, fit the set's
// five bands to a target on "target − measurement", apply them (one undo step), and measure
// again; the measurement before, the prediction, the measurement after and the target are
// drawn together with the residuals. Measurement and fit run on pool threads; the window only
// polls their progress and draws, and Cancel stops a take at once.
class MeasureDialog : public QDialog
{
    Q_OBJECT

public:
    // Asks the user for a target file; false when none was chosen (or it could not be read, and
    // the user was told).
    using ChooseTarget = std::function<bool(TargetCurve* target, QString* name)>;

    // `virtualAudio` is the software codec's audio (listed first and chosen) or null;
    // `soundCard` the system's devices (listed off the window's thread) or null.
    MeasureDialog(const CodecSession& session, std::shared_ptr<AudioIo> virtualAudio,
        std::shared_ptr<AudioIo> soundCard, EqSet set, const FitOptions& fitOptions, StoreWords store,
        ChooseTarget chooseTarget, QWidget* parent = nullptr);
    ~MeasureDialog() override;

    bool busy() const;
    // The last results, for the tests: the tuned path before and after, the fit's prediction.
    const FrequencyResponse& before() const { return m_before; }
    const FrequencyResponse& after() const { return m_after; }
    const TuneFit& fit() const { return m_fit; }
    double measuredResidualDb() const { return m_afterScore.rmsDb; }

signals:
    void measurementFinished(bool ok);
    void fitFinished();

private:
    struct Job;
    struct MeasureOutcome {
        bool ok = false;
        QString error;
        MeasureResult result;
        RegisterWords words {};
    };

    void listDevices();
    void onListed();
    void startMeasurement(bool again);
    void onMeasured();
    void startFit();
    void onFitted();
    void apply();
    void cancel();
    void openMeasurement();
    void saveMeasurement();
    void pollProgress();
    bool chooseTarget();
    void updateButtons();
    void redraw();
    // Shows a status text that is composed again after a change of language.
    void setStatus(std::function<QString()> text);
    void retranslate();
    QLabel* label(const char* text);
    EqSet set() const;

    const CodecSession& m_session;
    std::shared_ptr<AudioIo> m_virtualAudio;
    std::shared_ptr<AudioIo> m_soundCard;
    FitOptions m_fitOptions;
    StoreWords m_store;
    ChooseTarget m_chooseTarget;

    std::shared_ptr<Job> m_job;
    bool m_measuringAgain = false;
    bool m_fitting = false;
    QFutureWatcher<MeasureOutcome> m_measureWatcher;
    QFutureWatcher<TuneFit> m_fitWatcher;
    QFutureWatcher<std::vector<AudioDeviceInfo>> m_listWatcher;
    QTimer m_poll;

    TargetCurve m_target;
    QString m_targetName;
    FrequencyResponse m_before;
    RegisterWords m_beforeWords {};
    FrequencyResponse m_after;
    FrequencyResponse m_noise;
    TuneFit m_fit;
    bool m_haveFit = false;
    bool m_applied = false;
    FitScore m_beforeScore;
    FitScore m_afterScore;

    QComboBox* m_output;
    QComboBox* m_input;
    QDoubleSpinBox* m_level;
    QSpinBox* m_sweeps;
    QComboBox* m_length;
    QComboBox* m_smoothing;
    QSpinBox* m_window;
    QComboBox* m_set;
    QComboBox* m_targetKind;
    QDoubleSpinBox* m_tilt;
    QLabel* m_status;
    std::function<QString()> m_statusText;
    std::vector<std::pair<QLabel*, const char*>> m_labels;
    QLabel* m_residuals;
    QProgressBar* m_progress;
    QProgressBar* m_meter;
    QCustomPlot* m_plot;
    QCPGraph* m_beforeGraph;
    QCPGraph* m_predictedGraph;
    QCPGraph* m_afterGraph;
    QCPGraph* m_targetGraph;
    QCPGraph* m_noiseGraph;
    QTableWidget* m_bands;
    QPushButton* m_measure;
    QPushButton* m_fitButton;
    QPushButton* m_apply;
    QPushButton* m_again;
    QPushButton* m_cancel;
    QPushButton* m_open;
    QPushButton* m_save;
};

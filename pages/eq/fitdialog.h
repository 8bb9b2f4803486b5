// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/eq/eqdialogparts.h"
#include "presets/eqfit.h"

#include <QDialog>
#include <QFutureWatcher>

class CodecSession;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QCustomPlot;
class QCPGraph;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// Fits the five bands of a set to a target curve and shows target and result overlaid with
// the RMS and maximum error over the range it was measured on after the best constant offset.
// The fit runs on a pool thread (well under a second); the dialog shows it is busy and stays live
// meanwhile. The largest boost the bands may give is set in a box; a change fits again.
// Apply stores the bands into the chosen set of the image as it is then, and the offset as the
// set's digital gain when the user ticks that.
class FitDialog : public QDialog
{
    Q_OBJECT

public:
    FitDialog(const CodecSession& session, const TargetCurve& target, const QString& targetName, EqSet set,
        const FitOptions& options, StoreWords store, QWidget* parent = nullptr);

    bool running() const { return m_watcher.isRunning(); }
    const FitResult& result() const { return m_result; }

signals:
    void fitFinished();

private:
    void startFit();
    void onFinished();
    void showResultTexts();
    void apply();

    const CodecSession& m_session;
    TargetCurve m_target;
    FitOptions m_options;
    StoreWords m_store;
    bool m_fitAgain = false;
    FitResult m_result;
    QFutureWatcher<FitResult> m_watcher;

    QComboBox* m_set;
    QDoubleSpinBox* m_maxBoost;
    QLabel* m_status;
    QProgressBar* m_busy;
    QCustomPlot* m_plot;
    QCPGraph* m_targetGraph;
    QCPGraph* m_resultGraph;
    QTableWidget* m_bands;
    QCheckBox* m_gain;
    QPushButton* m_apply;
};

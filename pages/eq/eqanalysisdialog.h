// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqset.h"

#include <QDialog>

class CodecSession;
class QComboBox;
class QCustomPlot;
class QCPGraph;
class QLabel;

// What the equalizer curve hides, for one set: the fixed-point response the device runs with
// the ideal double-precision response of the same bands overlaid and their largest difference,
// and the phase and group delay of the set. Follows the image while it is open.
class EqAnalysisDialog : public QDialog
{
    Q_OBJECT

public:
    EqAnalysisDialog(const CodecSession& session, EqSet set, QWidget* parent = nullptr);

    // Redraws from the image.
    void refresh();

private:
    const CodecSession& m_session;
    QComboBox* m_set;
    QLabel* m_difference;
    QCustomPlot* m_magnitude;
    QCPGraph* m_fixedGraph;
    QCPGraph* m_idealGraph;
    QCustomPlot* m_phase;
    QCPGraph* m_phaseGraph;
    QCPGraph* m_delayGraph;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <qcustomplot.h>

// The equalizer's response plot: a log frequency axis from 10 Hz to 22 kHz, a gain axis
// from -12 to +12 dB, the summed curve (graph 0), the band points (graph 1), the current
// band's point (graph 2), numbered band labels, an info label for the current band and
// the "BYPASS" notice. It draws what it is given; the page computes every value.
class EqPlotSurface : public QCustomPlot
{
    Q_OBJECT

public:
    static constexpr int kBandLabelCount = 15;

    explicit EqPlotSurface(QWidget* parent = nullptr);

    // Graph 0: the summed response in dB over the frequency grid (ascending keys).
    void setCurve(const QVector<double>& frequencies, const QVector<double>& gains);
    // Graph 1: one point per band in use.
    void setBandPoints(const QVector<double>& frequencies, const QVector<double>& gains);

    void placeBandLabel(int band, double frequency, double gain);
    void setBandLabelVisible(int band, bool visible);

    // Graph 2 and the info label: the band edited or picked last. The label sits at
    // (frequency, labelGain) with the three given lines.
    void showCurrentBand(double frequency, double gain, const QString& info, double labelGain);

    void setBypassNoticeVisible(bool visible);

    QCPGraph* curveGraph() const { return m_curve; }
    QCPGraph* pointsGraph() const { return m_points; }
    QCPGraph* currentGraph() const { return m_current; }
    QCPItemText* bandLabel(int band) const { return m_bandLabels.at(band); }
    QCPItemText* infoLabel() const { return m_info; }
    QCPItemText* bypassNotice() const { return m_bypass; }

private:
    void setUpAxes();

    QCPGraph* m_curve = nullptr;
    QCPGraph* m_points = nullptr;
    QCPGraph* m_current = nullptr;
    QVector<QCPItemText*> m_bandLabels;
    QCPItemText* m_info = nullptr;
    QCPItemText* m_bypass = nullptr;
};

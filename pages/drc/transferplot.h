// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <qcustomplot.h>

// One dynamics block's transfer plot: graph 0 holds the threshold markers (each at (dB, dB)),
// graphs 1.. the block's curves over a level grid, both axes in dB. It owns dragging its
// markers with the left button; the page learns of a drag through markerDragged and
// dragFinished and decides what the control takes. It draws what it is given.
//
// With one marker a press within the grab window of the marker starts a drag. With two (the
// noise gate's THlow and THhigh) a press first picks the marker it aims at, and moves are
// taken only while the markers are in order in whole dB.
class TransferPlot : public QCustomPlot
{
    Q_OBJECT

public:
    // A plot filling `area` (which only hosts it), axes over `range`, `curveCount` curves
    // drawn in `curveColour`, one marker per entry of `markersDb`.
    TransferPlot(QWidget* area, const QCPRange& range, const QColor& curveColour, int curveCount,
        const QVector<double>& markersDb);

    // Pointer positions with an x outside lowDb .. highDb move no marker.
    void setDragRange(double lowDb, double highDb);

    double marker(int index) const { return m_markers.at(index); }
    // Moves a marker; it is drawn there at the next redraw().
    void setMarker(int index, double db) { m_markers[index] = db; }

    // Curve `curve` (0-based, graph curve + 1) as values over `grid` (ascending keys).
    void setCurve(int curve, const QVector<double>& grid, const QVector<double>& values);
    // Puts the markers in graph 0 and replots, now if the plot is on show, else when it is shown.
    void redraw();

signals:
    // A move during a drag put marker `index` at `db` (not rounded).
    void markerDragged(int index, double db);
    // A release (any button) ended a drag; marker `index` is at `db`.
    void dragFinished(int index, double db);

private:
    void pressMarker(QMouseEvent* event);
    void dragMarker(QMouseEvent* event);
    void releaseMarker();

    QVector<double> m_markers;
    double m_lowestDrag = 0.0;
    double m_highestDrag = 0.0;
    bool m_dragging = false;
    int m_picked = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/drc/transferplot.h"

#include "common/retranslate.h"

#include <QCoreApplication>

#include "common/replotwhenshown.h"
#include "core/drc/markergeometry.h"

namespace
{
constexpr int kMarkerSize = 25; // pixels
constexpr int kPenWidth = 2;
} // namespace

TransferPlot::TransferPlot(
    QWidget* area, const QCPRange& range, const QColor& curveColour, int curveCount, const QVector<double>& markersDb)
    : QCustomPlot(area)
    , m_markers(markersDb)
{
    setBackground(QBrush(Qt::black));
    resize(area->size());

    QFont tickFont(QStringLiteral("Microsoft YaHei"), 10, QFont::ExtraBold, false);
    for (QCPAxis* axis : { xAxis, yAxis }) {
        axis->setBasePen(QPen(Qt::white, 1));
        axis->setTickLabelFont(tickFont);
        axis->setTickLabelColor(Qt::white);
        axis->setRange(range);
    }
    // The page replots after a change of language.
    Retranslate::bind(this, [this] { xAxis->setLabel(QCoreApplication::translate("DrcModule", "增益")); });
    xAxis->setLabelColor(Qt::white);

    QCPGraph* markerGraph = addGraph();
    markerGraph->setLineStyle(QCPGraph::lsNone);
    markerGraph->setPen(QPen(Qt::red, kPenWidth));
    markerGraph->setBrush(QBrush(Qt::red));
    markerGraph->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::red, kPenWidth), QBrush(Qt::red), kMarkerSize));

    for (int i = 0; i < curveCount; ++i) {
        QCPGraph* curve = addGraph();
        curve->setBrush(QBrush(QColor(255, 85, 0, 0)));
        curve->setPen(QPen(curveColour, kPenWidth));
    }

    connect(this, &QCustomPlot::mousePress, this, &TransferPlot::pressMarker);
    connect(this, &QCustomPlot::mouseMove, this, &TransferPlot::dragMarker);
    connect(this, &QCustomPlot::mouseRelease, this, &TransferPlot::releaseMarker);
}

void TransferPlot::setDragRange(double lowDb, double highDb)
{
    m_lowestDrag = lowDb;
    m_highestDrag = highDb;
}

void TransferPlot::setCurve(int curve, const QVector<double>& grid, const QVector<double>& values)
{
    graph(curve + 1)->setData(grid, values, true);
}

void TransferPlot::redraw()
{
    graph(0)->setData(m_markers, m_markers);
    replotWhenShown(this);
}

// Positions are taken to the nearest whole pixel before they become dB. The press picks
// the marker it aims at and remembers the pick even when it starts no drag.
void TransferPlot::pressMarker(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_markers.isEmpty())
        return;
    const QPointF p = event->localPos();
    const double x = xAxis->pixelToCoord(nearestPixel(p.x()));
    const double y = yAxis->pixelToCoord(nearestPixel(p.y()));
    m_picked = m_markers.size() == 2 ? pickNoiseGateMarker(x, y, m_markers.constData(), m_markers.constData()) : 0;
    if (withinGrabWindow(x, y, m_markers[m_picked], m_markers[m_picked]))
        m_dragging = true;
}

// With two markers, a move that crosses the other marker is still taken into the marker;
// every later move waits until the markers are in order again (the page's threshold handler
// puts them back when it accepts an edit).
void TransferPlot::dragMarker(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const double x = xAxis->pixelToCoord(nearestPixel(event->localPos().x()));
    if (x < m_lowestDrag || x > m_highestDrag)
        return;
    if (m_markers.size() == 2 && !(int(m_markers[0]) < int(m_markers[1])))
        return;
    m_markers[m_picked] = x;
    emit markerDragged(m_picked, x);
}

void TransferPlot::releaseMarker()
{
    const bool wasDragging = m_dragging;
    m_dragging = false;
    if (wasDragging)
        emit dragFinished(m_picked, m_markers[m_picked]);
}

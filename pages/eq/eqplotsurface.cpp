// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/eq/eqplotsurface.h"

#include "common/retranslate.h"

#include <QCoreApplication>

namespace
{
const QString kTickFontFamily = QStringLiteral("Microsoft YaHei");
constexpr int kTickFontPointSize = 10;
// By name, not number: Qt 5 counts weights 0..99 (ExtraBold 81), Qt 6 100..900 (ExtraBold
// 800), where a plain 81 would draw hairline-thin labels.
constexpr QFont::Weight kTickFontWeight = QFont::ExtraBold;
constexpr double kScatterSize = 16.0; // px
// Where the "BYPASS" notice is anchored, in plot coordinates (Hz, dB): near the
// geometric middle of the 10 Hz .. 22 kHz axis, on the 0 dB line.
constexpr double kBypassFrequency = 480.0;
constexpr double kBypassGain = 0.0;

QSharedPointer<QCPAxisTickerText> frequencyTicker()
{
    // Ticks at 1..9 times each decade from 10 Hz to 10 kHz, plus 20 kHz; only the 1-2-5
    // steps carry a label so the log axis stays readable.
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    for (double decade : { 10.0, 100.0, 1000.0 }) {
        for (int m = 1; m <= 9; ++m)
            ticker->addTick(m * decade, QString());
    }
    ticker->addTick(10000.0, QString());
    ticker->addTick(20000.0, QString());
    const QList<QPair<double, QString>> labels = {
        { 20.0, QStringLiteral("20Hz") },
        { 50.0, QStringLiteral("50Hz") },
        { 100.0, QStringLiteral("100Hz") },
        { 200.0, QStringLiteral("200Hz") },
        { 500.0, QStringLiteral("500Hz") },
        { 1000.0, QStringLiteral("1kHz") },
        { 2000.0, QStringLiteral("2kHz") },
        { 5000.0, QStringLiteral("5kHz") },
        { 10000.0, QStringLiteral("10kHz") },
        { 20000.0, QStringLiteral("20kHz") },
    };
    for (const auto& label : labels)
        ticker->addTick(label.first, label.second); // replaces the empty tick at that key
    return ticker;
}

QSharedPointer<QCPAxisTickerText> gainTicker()
{
    // Every 3 dB from -24 to +12; labels at the multiples of 6.
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    for (int db = -24; db <= 12; db += 3)
        ticker->addTick(db, db % 6 == 0 ? QStringLiteral("%1dB").arg(db) : QString());
    return ticker;
}

void styleAxis(QCPAxis* axis, const QString& label)
{
    const QFont tickFont(kTickFontFamily, kTickFontPointSize, kTickFontWeight);
    axis->setLabel(label);
    axis->setBasePen(QPen(Qt::white, 1));
    axis->setTickLabelFont(tickFont);
    axis->setTickLabelColor(Qt::white);
    // The background is black: ticks and the axis title in white stay readable.
    axis->setTickPen(QPen(Qt::white, 1));
    axis->setSubTickPen(QPen(Qt::white, 1));
    axis->setLabelColor(Qt::white);
}

QCPItemText* makeText(QCustomPlot* plot, const QColor& colour, const QFont* font)
{
    auto* text = new QCPItemText(plot);
    text->setColor(colour);
    if (font)
        text->setFont(*font);
    text->setTextAlignment(Qt::AlignHCenter);
    text->setPositionAlignment(Qt::AlignCenter);
    text->position->setType(QCPItemPosition::ptPlotCoords);
    return text;
}
} // namespace

EqPlotSurface::EqPlotSurface(QWidget* parent)
    : QCustomPlot(parent)
{
    setBackground(QBrush(Qt::black));
    setUpAxes();

    m_curve = addGraph();
    m_curve->setPen(QPen(QColor(170, 0, 255), 2, Qt::SolidLine));
    m_curve->setLineStyle(QCPGraph::lsLine);

    m_points = addGraph();
    m_points->setLineStyle(QCPGraph::lsNone);
    m_points->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssDisc, QPen(QColor(128, 128, 128)), QBrush(Qt::white), kScatterSize));

    m_current = addGraph();
    m_current->setLineStyle(QCPGraph::lsNone);
    m_current->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, QColor(0, 122, 217, 150), kScatterSize));
    m_current->setVisible(false);

    // Items after the graphs, so the numbers are drawn on top of the points.
    for (int k = 0; k < kBandLabelCount; ++k) {
        QCPItemText* label = makeText(this, Qt::white, nullptr);
        label->setText(QString::number(k + 1)); // bands are numbered 1 to 5 wherever the user reads one
        m_bandLabels << label;
    }

    const QFont infoFont(kTickFontFamily, 10);
    m_info = makeText(this, Qt::yellow, &infoFont);
    m_info->setVisible(false);

    const QFont bypassFont(kTickFontFamily, 50);
    // The notice sits where the bands usually are: it lies under the curve, the points and
    // their numbers (on the grid's layer), a little see-through, so it never hides a point.
    m_bypass = makeText(this, QColor(255, 255, 0, 170), &bypassFont);
    m_bypass->setLayer(QStringLiteral("grid"));
    m_bypass->setVisible(false);
}

void EqPlotSurface::setUpAxes()
{
    xAxis->setScaleType(QCPAxis::stLogarithmic);
    xAxis->setRange(10.0, 22000.0);
    xAxis->setTicker(frequencyTicker());
    styleAxis(xAxis, QCoreApplication::translate("EqModule", "频率"));

    yAxis->setRange(-12.0, 12.0);
    yAxis->setTicker(gainTicker());
    styleAxis(yAxis, QCoreApplication::translate("EqModule", "增益"));
    // The page replots after a change of language.
    Retranslate::later(this, [this] {
        xAxis->setLabel(QCoreApplication::translate("EqModule", "频率"));
        yAxis->setLabel(QCoreApplication::translate("EqModule", "增益"));
    });
}

void EqPlotSurface::setCurve(const QVector<double>& frequencies, const QVector<double>& gains)
{
    m_curve->setData(frequencies, gains, true);
}

void EqPlotSurface::setBandPoints(const QVector<double>& frequencies, const QVector<double>& gains)
{
    m_points->setData(frequencies, gains);
}

void EqPlotSurface::placeBandLabel(int band, double frequency, double gain)
{
    m_bandLabels.at(band)->position->setCoords(frequency, gain);
}

void EqPlotSurface::setBandLabelVisible(int band, bool visible)
{
    m_bandLabels.at(band)->setVisible(visible);
}

void EqPlotSurface::showCurrentBand(double frequency, double gain, const QString& info, double labelGain)
{
    m_current->setData(QVector<double> { frequency }, QVector<double> { gain }, true);
    m_current->setVisible(true);
    m_info->setText(info);
    m_info->position->setCoords(frequency, labelGain);
    m_info->setVisible(true);
}

void EqPlotSurface::setBypassNoticeVisible(bool visible)
{
    if (visible) {
        m_bypass->setText(QCoreApplication::translate("EqModule", "BYPASS"));
        m_bypass->position->setCoords(kBypassFrequency, kBypassGain);
    }
    m_bypass->setVisible(visible);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/eq/eqdialogparts.h"

#include "common/retranslate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <qcustomplot.h>

namespace
{
// The filter types as the dialogs show them (the preset files keep "Peak", "LowPass", ...).
QString shownTypeName(EqFilterType type)
{
    // Each of the five enumerators returns a translated name; the call after the switch is reached
    // only for a value outside them.
    switch (type) {
    case EqFilterType::Peak:
        return QObject::tr("Peak");
    case EqFilterType::LowPass:
        return QObject::tr("Low-pass");
    case EqFilterType::HighPass:
        return QObject::tr("High-pass");
    case EqFilterType::LowShelf:
        return QObject::tr("Low shelf");
    case EqFilterType::HighShelf:
        return QObject::tr("High shelf");
    }
    return filterTypeName(type);
}
} // namespace

namespace EqDialogParts
{

QComboBox* setChooser(EqSet current, QWidget* parent)
{
    auto* chooser = new QComboBox(parent);
    chooser->setObjectName(QStringLiteral("comboBox_SET"));
    // Item i is EqSet(i).
    chooser->addItem(eqSetName(EqSet::Adc));
    chooser->addItem(eqSetName(EqSet::Dac));
    chooser->setCurrentIndex(static_cast<int>(current));
    return chooser;
}

EqSet chosenSet(const QComboBox* chooser)
{
    // Any index other than the DAC one, including -1 for an empty selector, reads as the ADC set.
    return chooser->currentIndex() == static_cast<int>(EqSet::Dac) ? EqSet::Dac : EqSet::Adc;
}

QTableWidget* bandTable(QWidget* parent)
{
    // Five rows, one per band, and four columns: type, frequency, gain and Q.
    auto* table = new QTableWidget(5, 4, parent);
    table->setObjectName(QStringLiteral("tableWidget_BANDS"));
    // The header labels are set inside the binding so that they follow a change of language.
    Retranslate::bind(table, [table] {
        table->setHorizontalHeaderLabels(
            { QObject::tr("Type"), QObject::tr("Frequency (Hz)"), QObject::tr("Gain (dB)"), QObject::tr("Q") });
        QStringList rows;
        for (int band = 0; band < 5; ++band)
            rows << QObject::tr("Band %1").arg(band + 1);
        table->setVerticalHeaderLabels(rows);
    });
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // All five rows without a scroll bar.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits the header, five default-height rows and the frame on both sides; e.g. a
    // 25-pixel header, 30-pixel rows and a 1-pixel frame give 25 + 150 + 2 = 177 pixels.
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height()
        + 5 * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth());
    return table;
}

void showBands(QTableWidget* table, const DeviceBands& bands)
{
    for (int band = 0; band < 5; ++band) {
        // Reads bands 0 to 4, so `bands` must hold at least five entries.
        const DeviceBand& b = bands[size_t(band)];
        const QString texts[] = { shownTypeName(b.type), QString::number(b.frequencyHz),
            QString::number(b.gainDb(), 'f', 1), QString::number(b.q(), 'f', 1) };
        for (int column = 0; column < 4; ++column)
            table->setItem(band, column, new QTableWidgetItem(texts[column]));
    }
}

void setUpPlot(QCustomPlot* plot, const QString& yLabel)
{
    // A logarithmic scale with a log ticker puts ticks at powers of ten; the "gb" format prints
    // them in general notation with powers written out.
    plot->xAxis->setScaleType(QCPAxis::stLogarithmic);
    plot->xAxis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
    plot->xAxis->setNumberFormat(QStringLiteral("gb"));
    plot->xAxis->setRange(20.0, 20000.0);
    plot->xAxis->setLabel(QObject::tr("Frequency (Hz)"));
    plot->yAxis->setLabel(yLabel);
    plot->legend->setVisible(true);
    plot->setMinimumSize(480, 160); // two of them and their dialog still fit a 640-pixel-high screen
}

QCPGraph* addGraph(QCustomPlot* plot, const QString& name, const QColor& color, QCPAxis* valueAxis)
{
    // A null `valueAxis` puts the graph on the left axis.
    QCPGraph* graph = plot->addGraph(plot->xAxis, valueAxis ? valueAxis : plot->yAxis);
    graph->setName(name);
    graph->setPen(QPen(color, 2));
    return graph;
}

void setData(QCPGraph* graph, const std::vector<double>& x, const std::vector<double>& y)
{
    // The data is copied into QVectors and passed as already sorted, so `x` must be in ascending
    // order.
    graph->setData(QVector<double>(x.begin(), x.end()), QVector<double>(y.begin(), y.end()), true);
}

} // namespace EqDialogParts

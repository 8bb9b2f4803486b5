// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqset.h"

#include <QColor>
#include <QString>
#include <vector>

class QComboBox;
class QCustomPlot;
class QCPAxis;
class QCPGraph;
class QTableWidget;
class QWidget;

// Pieces the EQ dialogs share: the set selector, the table of a set's bands and the frequency
// plots (a logarithmic frequency axis over the audio band).
namespace EqDialogParts
{
// A selector of the ADC and DAC sets (object name comboBox_SET), on `current`.
QComboBox* setChooser(EqSet current, QWidget* parent);
EqSet chosenSet(const QComboBox* chooser);

// A read-only table of five bands (object name tableWidget_BANDS).
QTableWidget* bandTable(QWidget* parent);
void showBands(QTableWidget* table, const DeviceBands& bands);

// Sets up `plot`'s x axis (Hz, logarithmic, 20 Hz – 20 kHz) and names its left axis.
void setUpPlot(QCustomPlot* plot, const QString& yLabel);
// A graph on `valueAxis` (the left axis when null), shown in the legend as `name`.
QCPGraph* addGraph(QCustomPlot* plot, const QString& name, const QColor& color, QCPAxis* valueAxis = nullptr);
void setData(QCPGraph* graph, const std::vector<double>& x, const std::vector<double>& y);
} // namespace EqDialogParts

#include <functional>

// Stores a whole image's words through the session (only the changed words are written);
// false when it was refused and the user has been told why.
using StoreWords = std::function<bool(const RegisterWords& words)>;

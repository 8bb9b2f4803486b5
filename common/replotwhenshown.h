#pragma once

#include <qcustomplot.h>

// Replots `plot` now when it is on show; otherwise once, when it is next shown. A plot on a
// page or block that is not on show costs nothing to keep up to date: the window builds
// its hidden pages at start, and each replot lays out and draws the whole plot.
void replotWhenShown(QCustomPlot* plot, QCustomPlot::RefreshPriority priority = QCustomPlot::rpRefreshHint);

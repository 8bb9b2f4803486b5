// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

// Plots on a page or block that is not on show cost nothing: the window builds its hidden
// pages at start, and each replot lays out and draws a whole plot.

// Holds back every replot of `plot` while it is not on show - the one QCustomPlot queues
// when it is built, those queued with rpQueuedReplot and those asked for through
// replotWhenShown() - and replots once when it is next shown.
void holdReplotsWhileHidden(QCustomPlot* plot);

// Replots `plot` now when it is on show; otherwise once, when it is next shown.
void replotWhenShown(QCustomPlot* plot, QCustomPlot::RefreshPriority priority = QCustomPlot::rpRefreshHint);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presets/eqfit.h"

// The earlier, time-bounded fit (see previousfit.cpp); options.timeBudgetSeconds is its budget.
FitResult previousFitBands(const TargetCurve& target, const FitOptions& options);

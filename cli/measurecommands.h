// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// "korvi-cli measure" and "korvi-cli tune": a measurement through the codec's audio path, and
// the loop measure → fit → apply → measure again. `args` starts with the program's name.
int runMeasure(const QStringList& args);
int runTune(const QStringList& args);

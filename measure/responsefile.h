// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "measure/impulseanalysis.h"

#include <QString>

// Measured responses as text other tools read and write:
//   - the two-or-three column text export of room-measurement programs: "*" comment lines,
//     then "* Freq(Hz) SPL(dB) Phase(degrees)" and one line per frequency;
//   - the headphone-database CSV: a header "frequency,raw" and one "f,dB" line per frequency.
enum class ResponseFormat { Text, Csv };

// Csv for a name ending in ".csv" (any case), else Text.
ResponseFormat responseFormatFor(const QString& fileName);
QString formatResponse(const FrequencyResponse& response, ResponseFormat format);

// Reads either format (or plain "frequency dB [phase]" columns separated by spaces, tabs,
// commas or semicolons); frequencies must increase strictly. On failure false with
// "line N: why" or a whole-file reason.
bool parseResponse(const QString& text, FrequencyResponse* out, QString* error);

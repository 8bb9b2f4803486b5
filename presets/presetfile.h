// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqset.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The whole configuration as a JSON preset:
//   {
//     "format": "velmo-korvi-preset", "version": 1,
//     "device": { "product": "...", "serial": "..." }, "date": "2026-12-16T05:34:39Z",
//     "words": [ 256 unsigned 32-bit integers ],
//     "eq": { "adc": {...}, "dac": {...} }, "gains": {...}, "dynamics": {...}, "usb": {...}
//   }
// "words" is the store of record; the other sections are a readable decoding of it, written on
// saving and ignored on reading.
struct Preset {
    RegisterWords words {};
    QString deviceProduct;
    QString deviceSerial;
    QDateTime date;
};

namespace PresetFile
{
constexpr int kVersion = 1;
constexpr const char* kFormat = "velmo-korvi-preset";
// A preset is some 30 KB; a file far larger is refused before it is read.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QByteArray toJson(const Preset& preset);

// Parses and validates a preset. On failure returns false, leaves `out` untouched and puts a
// sentence for the user into `error`: not JSON, not a preset, an unknown version, a words array
// of the wrong length, or a word that is not an integer in 0 .. 4294967295.
bool fromJson(const QByteArray& json, Preset* out, QString* error);

// Reads and validates a file; `error` names the file.
bool load(const QString& path, Preset* out, QString* error);
// Writes atomically: the file is either the complete new preset or left as it was.
bool save(const QString& path, const Preset& preset, QString* error);
// The same for any bytes (exported EQ text, for one).
bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error);
} // namespace PresetFile

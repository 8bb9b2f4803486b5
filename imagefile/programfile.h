// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The device's program file as far as the configuration is concerned: raw bytes with the
// 256 configuration words at a fixed place and no header, length or checksum.
//
//   0    .. 4095   the program's own bytes
//   4096 .. 5119   the configuration region: the register image's 1024-byte view
//                  (word i at 4096 + 4*i, least significant byte first)
//   5120 .. end    the program's own bytes
namespace ProgramFile
{

constexpr int kRegionOffset = 4096;
constexpr int kRegionSize = 1024;
constexpr int kRegionEnd = kRegionOffset + kRegionSize;
// A program shorter than the region's offset is padded with spaces up to it.
constexpr char kFiller = 0x20;
// The largest file taken as a program: far more than any device program holds, and small
// enough to read into memory at once. A larger file is refused, never read in part.
constexpr qint64 kMaxFileSize = qint64(64) * 1024 * 1024;

// The program bytes with the region replaced by `image` (kRegionSize bytes): the first
// 4096 bytes are kept (a shorter program is padded with kFiller), bytes 4096 to 5119
// (or to the end of a shorter program) are dropped, the image goes in at 4096, and the
// program's bytes from 5120 on follow it unchanged.
QByteArray patched(const QByteArray& program, const QByteArray& image);

// True when the program holds a whole region, that is at least kRegionEnd bytes.
bool holdsRegion(const QByteArray& program);

// The region's kRegionSize bytes, or an empty array when the program is too short to hold it.
QByteArray extractRegion(const QByteArray& program);

// The name the patched copy is written under: the chosen name with "_new.bin" appended,
// so app.bin becomes app.bin_new.bin next to it.
QString patchedFileName(const QString& programFileName);

} // namespace ProgramFile

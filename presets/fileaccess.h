// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Every file the program reads or writes whole goes through here.
namespace FileAccess
{
// EQ texts and target curves are a few kilobytes; a file far larger is not one of them.
constexpr qint64 kMaxTextBytes = 16 * 1024 * 1024;

// Reads a regular file of at most `maxBytes`. Anything else is refused before it is read, with
// the reason in `error` (no file name): a FIFO or device (opening one could wait for ever), a
// folder, a larger file (checked before reading), or a read that brings fewer bytes than the
// file holds.
bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error);

// Reads a text file of at most `maxBytes` as readRegularFile() does: UTF-8 (a byte order mark
// is dropped), or UTF-16 with its byte order mark. Binary content (a NUL character) is refused
// with its line number.
bool readTextFile(const QString& path, qint64 maxBytes, QString* text, QString* error);

// The same check for text already in hand: false with "line N: ..." when it holds a NUL.
bool isPlainText(const QString& text, QString* error);

// Writes `bytes` through a temporary file that replaces `path` only once every byte is written
// and flushed, so a full disk or a failed write leaves an earlier file at `path` as it was.
// On failure returns false with the reason in `error` (no file name).
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error);
} // namespace FileAccess

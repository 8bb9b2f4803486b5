// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registermap.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// Encodings of the USB identity in the register image, free of widgets.
//
// Word 91: vendor ID in bits 0-15, product ID in bits 16-31.
// Each descriptor string lives in a 32-byte text area of eight words, byte n of the area in
// bits 8 * (n % 4) .. 8 * (n % 4) + 7 of word first + n / 4 (first character in the least
// significant byte). There is no length byte: the text ends at the first zero byte. The
// page writes at most 26 bytes, keeps bytes 26 and 27 zero and never touches bytes 28-31
// (the area's last word), which the device uses for itself.
namespace UsbIdentity
{

constexpr int kWordVidPid = RegisterMap::kUsbVidPid;
constexpr int kWordManufacturer = RegisterMap::kUsbManufacturer;
constexpr int kWordProduct = RegisterMap::kUsbProduct;
constexpr int kWordSerial = RegisterMap::kUsbSerial;

constexpr int kAreaBytes = RegisterMap::kUsbTextWords * 4;
constexpr int kMaxTextBytes = 26;
// Words 0-6 of an area (bytes 0-27) are rewritten on every store; word 7 is left alone.
constexpr int kStoredWords = 7;

uint32_t packVidPid(uint16_t vid, uint16_t pid);
uint16_t vidOf(uint32_t word);
uint16_t pidOf(uint32_t word);

// The bytes stored for a text, at most kMaxTextBytes of them. One byte per character, as
// the device expects: Latin-1. The page's line edits refuse wider characters as typed, so
// such a character can only come from a device string read back as UTF-8; that text is
// stored as UTF-8 again (cut at a whole character), so pressing the button does not spoil
// a string the user did not touch.
QByteArray encodeText(const QString& text);

// The words 0-6 of a text area holding `bytes`: the bytes from the start, the rest zero.
// Bytes beyond kMaxTextBytes are dropped so that bytes 26 and 27 stay zero.
std::array<uint32_t, kStoredWords> packText(const QByteArray& bytes);

// The text at the start of `area` (at most kAreaBytes bytes are looked at), up to its first
// zero byte or the end of the area. Bytes that form valid UTF-8 are read as UTF-8 (what the
// device itself supplies); anything else as Latin-1, which is what encodeText() wrote.
QString decodeText(const QByteArray& area);

// The bytes to store for the text a box holds, given the area it was loaded from. A text
// the user left as it was loaded (it equals decodeText(loadedArea) and its bytes fit in
// kMaxTextBytes) goes back byte for byte, so a device string in UTF-8 with characters
// U+0080..U+00FF is not rewritten as Latin-1; any other text is encodeText(text).
QByteArray bytesToStore(const QString& text, const QByteArray& loadedArea);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool isValidUtf8(const QByteArray& bytes);

} // namespace UsbIdentity

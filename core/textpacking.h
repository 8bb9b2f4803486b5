// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QVector>
#include <cstdint>

// Bytes and text in 32-bit words, least significant byte first: byte n lives in bits
// 8 * (n % 4) .. 8 * (n % 4) + 7 of word n / 4. Texts end at their first zero byte.
namespace TextPacking
{

// `wordCount` words holding `bytes` from the start; bytes beyond wordCount * 4 are dropped and
// missing ones are zero.
QVector<uint32_t> packWords(const QByteArray& bytes, int wordCount);

// The 4 * count bytes of `count` words.
QByteArray unpackWords(const uint32_t* words, int count);
inline QByteArray unpackWords(const QVector<uint32_t>& words)
{
    return unpackWords(words.constData(), words.size());
}

// The bytes of `bytes` before its first zero byte, at most `maxBytes` of them.
QByteArray zeroTerminated(const QByteArray& bytes, int maxBytes);

} // namespace TextPacking

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/textpacking.h"

namespace TextPacking
{

// Each byte is ORed into a zeroed word at its place, so bytes 01 02 packed into two words give
// 0x00000201 and 0; a negative wordCount gives an empty vector.
QVector<uint32_t> packWords(const QByteArray& bytes, int wordCount)
{
    QVector<uint32_t> words(qMax(wordCount, 0), 0u);
    // Only as many bytes as the words can hold are read; words past the end of the bytes stay
    // zero.
    const int n = qMin(bytes.size(), words.size() * 4);
    for (int i = 0; i < n; ++i)
        words[i / 4] |= uint32_t(uint8_t(bytes.at(i))) << (8 * (i % 4));
    return words;
}

QByteArray unpackWords(const uint32_t* words, int count)
{
    // A count of zero or less gives an empty array; `words` must hold at least `count` entries.
    QByteArray bytes(qMax(count, 0) * 4, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(uint8_t(words[i / 4] >> (8 * (i % 4))));
    return bytes;
}

QByteArray zeroTerminated(const QByteArray& bytes, int maxBytes)
{
    const QByteArray head = bytes.left(qMax(maxBytes, 0));
    // With no zero byte in the first maxBytes, the whole head is the text; a zero at byte 0 gives
    // an empty text.
    const int end = head.indexOf('\0');
    return end < 0 ? head : head.left(end);
}

} // namespace TextPacking

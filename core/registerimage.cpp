// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/registerimage.h"

QByteArray RegisterImage::bytes() const
{
    // Each word becomes four little-endian bytes at offset 4·i.
    QByteArray out(kByteCount, '\0');
    auto* p = reinterpret_cast<uint8_t*>(out.data());
    for (int i = 0; i < kWordCount; ++i)
        writeLe32(p + 4 * i, m_words[static_cast<size_t>(i)]);
    return out;
}

void RegisterImage::setBytes(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    // Only whole words are read, so 10 bytes set words 0 and 1. Words beyond the input keep their
    // values.
    const int words = qMin(kWordCount, bytes.size() / 4);
    for (int i = 0; i < words; ++i)
        m_words[static_cast<size_t>(i)] = readLe32(p + 4 * i);
}

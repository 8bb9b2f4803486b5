// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

// The host's copy of the device's configuration: 256 words of 32 bits, zero at start.
// Byte view: word i occupies bytes 4*i .. 4*i+3, least significant byte first.
// The codec session owns the program's image; tests and tools may make their own.
class RegisterImage
{
public:
    static constexpr int kWordCount = 256;
    static constexpr int kByteCount = kWordCount * 4;
    using Words = std::array<uint32_t, kWordCount>;

    RegisterImage() { m_words.fill(0); }

    uint32_t word(int index) const { return m_words.at(static_cast<size_t>(index)); }
    void setWord(int index, uint32_t value) { m_words.at(static_cast<size_t>(index)) = value; }
    const Words& words() const { return m_words; }
    void setWords(const Words& words) { m_words = words; }

    // The 1024 bytes of the byte view.
    QByteArray bytes() const;
    // Replaces all 256 words from 1024 bytes in the byte view's order; a shorter array
    // leaves the words it does not reach as they are (callers pass 1024).
    void setBytes(const QByteArray& bytes);

    void clear() { m_words.fill(0); }

private:
    Words m_words;
};

// Little-endian helpers shared by the image, the reports and the file operations.
inline uint32_t readLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void writeLe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

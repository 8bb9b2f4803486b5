// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <array>
#include <cstdint>

// What a configuration word means, as a short text for lists and logs: the equalizer band
// fields, gains in dB, the dynamics fields, the USB identity and the identification texts.
// Decoding goes through the pages' own register cores, so this text and the pages agree.
class WordMeaning
{
    Q_DECLARE_TR_FUNCTIONS(WordMeaning)

public:
    static constexpr int kWordCount = 256;
    using WordArray = std::array<uint32_t, kWordCount>;

    // A value as shown in lists and logs: "0x" and `digits` upper-case hexadecimal digits.
    static QString hex(uint32_t value, int digits = 8);

    // The word's name ("DAC EQ band 3 gain/frequency"); empty for a word the program gives
    // no meaning to.
    static QString name(int index);

    // Name and decoded value of `value` taken as word `index` on its own
    // ("DAC EQ band 3: 1000 Hz, +3.5 dB"). A word of a text area shows its own four bytes;
    // a word that depends on another (the ADC analog gain on its list selector) is read as
    // if the other were zero. Empty when the word has no known meaning.
    static QString describe(int index, uint32_t value);

    // The same, read within a whole image: a text word shows the area's whole text, the ADC
    // analog gain is looked up in the list that word 57 selects.
    static QString describe(const WordArray& words, int index);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/worddiff.h"

// Compares the two images slot by slot and records index, left and right for each unequal word;
// identical images give an empty vector.
QVector<WordDifference> differingWords(const std::array<uint32_t, 256>& left, const std::array<uint32_t, 256>& right)
{
    QVector<WordDifference> out;
    for (size_t i = 0; i < left.size(); ++i) {
        if (left[i] != right[i])
            out.push_back({ int(i), left[i], right[i] });
    }
    return out;
}

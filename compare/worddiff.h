// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPair>
#include <QVector>
#include <array>
#include <cstdint>

// Word-by-word comparison of two configuration images (device, host image, a file...).
struct WordDifference {
    int index;
    uint32_t left;
    uint32_t right;

    bool operator==(const WordDifference& o) const { return index == o.index && left == o.left && right == o.right; }
};

// (word index, value) pairs: what a compare or verify hands back to be stored.
using WordValues = QVector<QPair<int, uint32_t>>;

// The words at which `left` and `right` differ, in index order.
QVector<WordDifference> differingWords(const std::array<uint32_t, 256>& left, const std::array<uint32_t, 256>& right);

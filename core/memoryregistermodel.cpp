// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memoryregistermodel.h"

bool MemoryRegisterModel::inRange(int first, int count) const
{
    // An empty range that starts exactly at kWordCount is accepted.
    return first >= 0 && count >= 0 && first + count <= RegisterImage::kWordCount;
}

bool MemoryRegisterModel::storeWord(int index, uint32_t word, QObject* source)
{
    if (!inRange(index, 1))
        return false;
    m_image.setWord(index, word);
    // A word is recorded even when it equals the stored value, whereas storeWords skips unchanged
    // words.
    m_stored.append(qMakePair(index, word));
    emit wordsChanged(index, index, source, Change::Edit);
    return true;
}

bool MemoryRegisterModel::storeWords(int first, const QVector<uint32_t>& words, QObject* source)
{
    if (!inRange(first, words.size()))
        return false;
    if (words.isEmpty())
        return true;
    for (int i = 0; i < words.size(); ++i) {
        if (m_image.word(first + i) == words[i])
            continue;
        m_image.setWord(first + i, words[i]);
        m_stored.append(qMakePair(first + i, words[i]));
    }
    // The signal covers the whole range even when no word changed.
    emit wordsChanged(first, first + words.size() - 1, source, Change::Edit);
    return true;
}

// Writes the image without recording anything in m_stored, and passes the caller's change kind
// through to the signal.
bool MemoryRegisterModel::setImageWords(int first, const QVector<uint32_t>& words, QObject* source, Change change)
{
    if (!inRange(first, words.size()))
        return false;
    if (words.isEmpty())
        return true;
    for (int i = 0; i < words.size(); ++i)
        m_image.setWord(first + i, words[i]);
    emit wordsChanged(first, first + words.size() - 1, source, change);
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registermodel.h"

#include <QVector>
#include <functional>

// What a typed model hears of the register words: `changed` runs once for each change that
// touches one of the words it covers, whoever made it (an edit, a file loaded, undo, SYNC).
// Changes made while a Batch lives are the model's own and are told once, when it ends.
class WordWatch
{
public:
    WordWatch(RegisterModel& registers, QObject* context, QVector<int> covered, std::function<void(bool own)> changed);

    bool covers(int first, int last) const;

    class Batch
    {
    public:
        explicit Batch(WordWatch& watch);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        WordWatch& m_watch;
    };

private:
    void onWordsChanged(int first, int last);

    QVector<int> m_covered;
    std::function<void(bool own)> m_changed;
    int m_batches = 0;
    bool m_pending = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wordwatch.h"

#include <algorithm>

WordWatch::WordWatch(
    RegisterModel& registers, QObject* context, QVector<int> covered, std::function<void(bool own)> changed)
    : m_covered(std::move(covered))
    , m_changed(std::move(changed))
{
    // The lambda runs in the context object's thread and is disconnected when the context is
    // destroyed; the signal's source and change arguments are not used.
    QObject::connect(&registers, &RegisterModel::wordsChanged, context,
        [this](int first, int last) { onWordsChanged(first, last); });
}

bool WordWatch::covers(int first, int last) const
{
    // True when any covered word lies in first..last: covering 91 and a change of 64..91 match.
    return std::any_of(m_covered.cbegin(), m_covered.cend(), [=](int i) { return i >= first && i <= last; });
}

void WordWatch::onWordsChanged(int first, int last)
{
    if (!covers(first, last))
        return;
    // Inside a batch, any number of covered changes collapse into one pending flag.
    if (m_batches > 0)
        m_pending = true;
    else
        m_changed(false);
}

WordWatch::Batch::Batch(WordWatch& watch)
    : m_watch(watch)
{
    ++m_watch.m_batches;
}

WordWatch::Batch::~Batch()
{
    // Only the outermost Batch reports, and only if a covered change came while it lived; inner
    // batches just count down.
    if (--m_watch.m_batches > 0 || !m_watch.m_pending)
        return;
    m_watch.m_pending = false;
    m_watch.m_changed(true);
}

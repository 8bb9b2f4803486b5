// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/replotwhenshown.h"

namespace
{
const QString kHoldName = QStringLiteral("replotHold");

// Sits on a plot as an event filter. QCustomPlot queues a replot as a queued call of its
// replot() slot (a meta-call event, the only one it posts to itself); while the plot is
// hidden such a call is dropped and remembered, and the show event replots once.
class ReplotHold : public QObject
{
public:
    explicit ReplotHold(QCustomPlot* plot)
        : QObject(plot)
    {
        setObjectName(kHoldName);
        plot->installEventFilter(this);
    }

    void setPending() { m_pending = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* plot = static_cast<QCustomPlot*>(watched);
        if (event->type() == QEvent::MetaCall && !plot->isVisible()) {
            m_pending = true;
            return true;
        }
        if (event->type() == QEvent::Show && m_pending) {
            m_pending = false;
            plot->replot(QCustomPlot::rpRefreshHint);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_pending = false;
};

ReplotHold* holdOf(QCustomPlot* plot)
{
    return static_cast<ReplotHold*>(plot->findChild<QObject*>(kHoldName, Qt::FindDirectChildrenOnly));
}
} // namespace

void holdReplotsWhileHidden(QCustomPlot* plot)
{
    if (!holdOf(plot))
        new ReplotHold(plot);
}

void replotWhenShown(QCustomPlot* plot, QCustomPlot::RefreshPriority priority)
{
    if (plot->isVisible()) {
        plot->replot(priority);
        return;
    }
    holdReplotsWhileHidden(plot);
    holdOf(plot)->setPending();
}

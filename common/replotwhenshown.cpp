#include "replotwhenshown.h"

namespace
{
// Waits on a hidden plot for its show event, replots it then and goes away.
class ReplotOnShow : public QObject
{
public:
    explicit ReplotOnShow(QCustomPlot* plot)
        : QObject(plot)
    {
        setObjectName(QStringLiteral("replotOnShow"));
        plot->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            static_cast<QCustomPlot*>(watched)->replot(QCustomPlot::rpRefreshHint);
            deleteLater();
            watched->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void replotWhenShown(QCustomPlot* plot, QCustomPlot::RefreshPriority priority)
{
    if (plot->isVisible())
        plot->replot(priority);
    else if (!plot->findChild<QObject*>(QStringLiteral("replotOnShow"), Qt::FindDirectChildrenOnly))
        new ReplotOnShow(plot);
}

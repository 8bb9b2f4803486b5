// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pageescapefilter.h"

#include <QKeyEvent>

bool PageEscapeFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Escape key presses are accepted and reported handled; all other events go on to the default
    // filter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

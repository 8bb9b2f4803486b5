// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/firstpaintexit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

void FirstPaintExit::installIfAsked(QWidget* window)
{
    if (qEnvironmentVariableIsSet("KORVI_EXIT_ON_FIRST_PAINT"))
        window->installEventFilter(new FirstPaintExit(window));
}

bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event)
{
    // The window's paint event opens the first repaint; its children paint in the same pass
    // and the picture is flushed before the queued exit runs. The exit skips tearing the
    // window down, which is no part of the start.
    if (event->type() == QEvent::Paint && !m_done) {
        m_done = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                std::fflush(nullptr);
                std::_Exit(0);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

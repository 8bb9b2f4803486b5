// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/screenfit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace
{
// Room for the window manager's frame, which is not known before the window is on screen.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;
} // namespace

// The filter is found again by its object name among the application's direct children, so a
// second call returns without installing a second filter.
void ScreenFit::install()
{
    QCoreApplication* app = QCoreApplication::instance();
    const QString name = QStringLiteral("korvi_screen_fit");
    if (app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new ScreenFit(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}

void ScreenFit::fit(QWidget* window)
{
    // A dialog with a parent uses the screen of the parent's top-level window, since its own
    // position is not settled yet.
    const QWidget* anchor = window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen* screen = anchor->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize room(free.width() - kFrameWidth, free.height() - kFrameHeight);
    // The screen bounds the size first, then the layout's minimum size hint wins over it. For
    // example, a 1000×700 dialog on a 1024×600 free area gets room 1008×560 and becomes 1000×560,
    // unless its minimum hint is taller.
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSizeHint());
    if (size != window->size())
        window->resize(size);
    // Centred on its parent as Qt places it, but never beyond the screen's edges.
    QRect placed(window->pos(), size);
    // Only dialogs with a parent are centred and moved; a top-level dialog is resized but keeps
    // the position Qt gives it.
    if (window->parentWidget())
        placed.moveCenter(anchor->geometry().center());
    // qMax keeps the upper bound at or above the free area's left edge when the window is wider
    // than the room, so qBound gets a valid range and pins the window to the left edge. The next
    // line does the same for the top edge.
    placed.moveLeft(qBound(free.left(), placed.left(), qMax(free.left(), free.right() - size.width() - kFrameWidth)));
    placed.moveTop(qBound(free.top(), placed.top(), qMax(free.top(), free.bottom() - size.height() - kFrameHeight)));
    if (window->parentWidget())
        window->move(placed.topLeft());
}

// Runs for every event of the application. It acts only on the Show of a top-level dialog and
// always returns false, so the event continues unchanged.
bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && qobject_cast<QDialog*>(widget))
            fit(widget);
    }
    return false;
}

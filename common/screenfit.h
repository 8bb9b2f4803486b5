// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Every dialog fits the screen it opens on: one shown larger than the screen's free area (a
// small laptop screen, a 1024×640 one) is made smaller and moved onto it before it appears,
// so that its buttons are never off screen. Its layout decides how small it can go.
class ScreenFit : public QObject
{
public:
    // Watches the application's windows from now on; once per application is enough.
    static void install();
    // Shrinks and moves `window` into the free area of its screen (its parent's, if any).
    static void fit(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

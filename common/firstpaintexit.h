// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Ends the program at once, without tearing anything down, when `window` has been painted
// for the first time and the environment variable KORVI_EXIT_ON_FIRST_PAINT is set: the
// start-up benchmark times a start from the command up to the first picture on screen.
// Does nothing otherwise.
class FirstPaintExit : public QObject
{
    Q_OBJECT

public:
    static void installIfAsked(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool m_done = false;
};

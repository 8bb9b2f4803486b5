// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// The pages are dialogs shown inside the main window's page stack. A dialog closes itself
// on Escape, which would leave an empty page area; this filter keeps Escape away from them.
class PageEscapeFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window asks of every page: show what the model holds now. The window calls it
// for the page on show, and only that page, when the page comes on show and when the words
// change from outside the page (SYNC, a file, undo); a page follows its own edits itself.
class PageView
{
public:
    virtual ~PageView() = default;
    virtual void showFromModel() = 0;
    // True when the page follows changes of its words from outside by itself right now (it is
    // on screen and hears its model's change signal); the window then leaves it alone.
    virtual bool followsOutsideChanges() const { return false; }
};

#pragma once

// What the main window asks of every page: show what the model holds now. The window calls it
// for the page on show, and only that page, when the page comes on show and when the words
// change from outside the page (SYNC, a file, undo); a page follows its own edits itself.
class PageView
{
public:
    virtual ~PageView() = default;
    virtual void showFromModel() = 0;
};

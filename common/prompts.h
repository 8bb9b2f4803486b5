// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

// Modal dialogs, message boxes and the desktop's URL handler, behind one seam so that
// tests replace them and never block on a window.
class Prompts
{
public:
    // The answers to "edits are not stored yet" questions.
    enum class SaveChoice { Save, Discard, Cancel };

    virtual ~Prompts() = default;

    // An open-file dialog; empty when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
    // A save-file dialog (asks before overwriting); empty when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
    virtual void information(QWidget* parent, const QString& title, const QString& text);
    virtual void warning(QWidget* parent, const QString& title, const QString& text);
    // A yes/no question for a step that cannot be taken back; true: go ahead. `yesText`
    // names the step on its button ("Erase flash").
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text, const QString& yesText);
    // Save / Discard / Cancel, with `saveText` on the Save button ("Save to flash").
    virtual SaveChoice askSave(QWidget* parent, const QString& title, const QString& text, const QString& saveText);
    // One of `choices` (a button each, the first the default) or Cancel: the index of the
    // choice, or -1 for Cancel.
    virtual int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& choices);
    // Opens a URL (a folder, say) with the desktop's default handler.
    virtual bool openUrl(const QUrl& url);

    // The prompts in use: the real dialogs unless a test installed others.
    static Prompts& current();
    // Installs `prompts` (not owned); nullptr goes back to the real dialogs.
    static void install(Prompts* prompts);
};

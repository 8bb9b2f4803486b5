#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// Modal dialogs, message boxes and the desktop's URL handler, behind one seam so that
// tests replace them and never block on a window.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // An open-file dialog; empty when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
    // A save-file dialog (asks before overwriting); empty when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
    virtual void information(QWidget* parent, const QString& title, const QString& text);
    virtual void warning(QWidget* parent, const QString& title, const QString& text);
    // Opens a URL (a folder, say) with the desktop's default handler.
    virtual bool openUrl(const QUrl& url);

    // The prompts in use: the real dialogs unless a test installed others.
    static Prompts& current();
    // Installs `prompts` (not owned); nullptr goes back to the real dialogs.
    static void install(Prompts* prompts);
};

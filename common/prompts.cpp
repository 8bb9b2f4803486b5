// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/prompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace
{
// The prompts a test installed, not owned by this file; while it is nullptr, current() hands out
// the built-in instance whose methods open the real dialogs.
Prompts* g_installed = nullptr;
}

// Both file dialogs hand the arguments straight to the QFileDialog static functions, whose result
// is empty when the user cancels.
QString Prompts::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString Prompts::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

void Prompts::information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text);
}

void Prompts::warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

// No standard buttons are set on construction, so the box holds only the named accept button and
// Cancel. Escape, closing the window and Cancel all leave clickedButton() different from `yes`, so
// they answer false.
bool Prompts::confirm(QWidget* parent, const QString& title, const QString& text, const QString& yesText)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(yesText, QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel)); // Enter never erases by accident
    box.exec();
    return box.clickedButton() == yes;
}

// Enter picks Save and Escape maps to Cancel. Any answer that is neither the Save nor the Discard
// button, including a closed window, falls through to Cancel.
Prompts::SaveChoice Prompts::askSave(
    QWidget* parent, const QString& title, const QString& text, const QString& saveText)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(saveText, QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QMessageBox::Discard);
    box.setDefaultButton(save);
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    return box.clickedButton() == discard ? SaveChoice::Discard : SaveChoice::Cancel;
}

// The Cancel button is added after the loop and is not in `buttons`, so it yields -1 from indexOf.
// With choices {"A", "B"}, clicking B gives 1. With no choices, only Cancel is offered and the
// result is always -1.
int Prompts::choose(QWidget* parent, const QString& title, const QString& text, const QStringList& choices)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QPushButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    if (!buttons.isEmpty())
        box.setDefaultButton(buttons.first());
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    return int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}

bool Prompts::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

// The real instance is built on the first call and kept for the program's life; it is returned
// whenever nothing is installed.
Prompts& Prompts::current()
{
    static Prompts real;
    return g_installed ? *g_installed : real;
}

// The caller keeps ownership, so an installed object must outlive its installation;
// install(nullptr) goes back to the real dialogs.
void Prompts::install(Prompts* prompts)
{
    g_installed = prompts;
}

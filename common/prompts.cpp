#include "prompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace
{
Prompts* g_installed = nullptr;
}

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

bool Prompts::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

Prompts& Prompts::current()
{
    static Prompts real;
    return g_installed ? *g_installed : real;
}

void Prompts::install(Prompts* prompts)
{
    g_installed = prompts;
}

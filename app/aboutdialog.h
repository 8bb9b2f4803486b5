// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// Help → About: the program's version, its licence and the versions of the libraries it
// runs on, each as built against and as loaded where the two can differ.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // The text the dialog shows (rich text), built from the headers and the running libraries.
    static QString aboutText();
};

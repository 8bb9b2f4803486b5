// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// A combo box that shows its placeholder text while it has no current item. Qt 5's
// QComboBox keeps the placeholder but never paints it unless the box is editable, so a
// box at index -1 would look empty.
class PlaceholderComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit PlaceholderComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

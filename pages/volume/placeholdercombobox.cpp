// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/volume/placeholdercombobox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

PlaceholderComboBox::PlaceholderComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

// QComboBox's own painting, with the placeholder as the shown text when no item is current.
void PlaceholderComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    const bool noItem = currentIndex() < 0;
    if (noItem && !isEditable())
        option.currentText = placeholderText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    if (noItem)
        option.palette.setBrush(QPalette::ButtonText, option.palette.brush(QPalette::ButtonText).color().lighter());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

/*
 * Gives the REG dialog its object name; loading from the image changes nothing.
 */
#include "reg.h"

REG::REG(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("REG"));
}

void REG::loadFromImage() { }

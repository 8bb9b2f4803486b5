#include "volume.h"

VOLUME::VOLUME(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VOLUME"));
}

void VOLUME::loadFromImage() { }

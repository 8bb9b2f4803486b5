#include "drcmodule.h"

DrcModule::DrcModule(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DrcModule"));
}

void DrcModule::loadFromImage() { }

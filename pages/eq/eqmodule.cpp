#include "eqmodule.h"

EqModule::EqModule(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EqModule"));
}

void EqModule::loadFromImage() { }

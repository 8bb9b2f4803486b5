#include "config.h"

Config::Config(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Config"));
}

void Config::loadFromImage() { }

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/registermodel.h"

RegisterModel::RegisterModel(QObject* parent)
    : QObject(parent)
{
    // wordsChanged() crosses threads and reaches signal spies.
    qRegisterMetaType<RegisterModel::Change>("RegisterModel::Change");
}

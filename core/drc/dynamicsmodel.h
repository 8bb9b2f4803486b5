// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/drc/drcfields.h"
#include "core/drc/drcload.h"
#include "core/registermodel.h"
#include "core/wordwatch.h"

#include <QObject>

// The noise gate and the limiter on the register words: each field read and stored with the
// layouts in drcfields.h, for the dynamics page and every other reader.
class DynamicsModel : public QObject
{
    Q_OBJECT

public:
    explicit DynamicsModel(RegisterModel& registers, QObject* parent = nullptr);

    // The five words the dynamics fields live in, as stored.
    DrcWords words() const;
    int field(DrcField field) const;

    // One edit: the field's word is stored and written.
    bool setField(DrcField field, int value, QObject* source = nullptr);
    // The words as showing them leaves them (the load rules in drcload.h), into the image
    // alone: no device traffic and no edit. True when a word changed.
    bool normaliseForShow(const DrcWords& shown, QObject* source = nullptr);

signals:
    // One of the five words changed, through this model or anything else (once per change).
    void dynamicsChanged();

private:
    RegisterModel& m_registers;
    WordWatch m_watch;
};

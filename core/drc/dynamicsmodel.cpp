// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/drc/dynamicsmodel.h"

// The watch is given every index in DrcWords::kIndices, and its callback emits dynamicsChanged
// whatever its bool argument is.
DynamicsModel::DynamicsModel(RegisterModel& registers, QObject* parent)
    : QObject(parent)
    , m_registers(registers)
    , m_watch(registers, this, QVector<int>(DrcWords::kIndices.cbegin(), DrcWords::kIndices.cend()),
          [this](bool) { emit dynamicsChanged(); })
{
}

DrcWords DynamicsModel::words() const
{
    DrcWords stored;
    // Each word is copied from the register image, so the result is a snapshot and later stores do
    // not change it.
    for (int index : DrcWords::kIndices)
        stored.setWord(index, m_registers.word(index));
    return stored;
}

int DynamicsModel::field(DrcField field) const
{
    // The field's layout names the word it lives in, and drcFieldValue extracts the field from
    // that one stored word.
    return drcFieldValue(m_registers.word(drcFieldLayout(field).word), field);
}

bool DynamicsModel::setField(DrcField field, int value, QObject* source)
{
    const int index = drcFieldLayout(field).word;
    // The Batch guard on m_watch lives until the function returns, so it covers the whole store
    // below.
    const WordWatch::Batch own(m_watch);
    // The stored word has only this field replaced by withDrcField. The result of storeWord is
    // passed back as is.
    return m_registers.storeWord(index, withDrcField(m_registers.word(index), field, value), source);
}

bool DynamicsModel::normaliseForShow(const DrcWords& shown, QObject* source)
{
    const WordWatch::Batch own(m_watch);
    bool changed = false;
    for (int index : DrcWords::kIndices) {
        // Words that already match are skipped, so an unchanged set writes nothing to the image
        // and `changed` stays false.
        if (shown.word(index) == m_registers.word(index))
            continue;
        m_registers.setImageWords(index, { shown.word(index) }, source, RegisterModel::Change::Normalise);
        changed = true;
    }
    return changed;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registerimage.h"
#include "core/registermodel.h"

#include <QPair>

// A register model with nothing behind it: the words live here, every store is kept in the
// order it came, and nothing is ever sent. For tests and tools that need no device.
class MemoryRegisterModel : public RegisterModel
{
    Q_OBJECT

public:
    using RegisterModel::RegisterModel;

    uint32_t word(int index) const override { return m_image.word(index); }
    bool storeWord(int index, uint32_t word, QObject* source = nullptr) override;
    bool storeWords(int first, const QVector<uint32_t>& words, QObject* source = nullptr) override;
    bool setImageWords(int first, const QVector<uint32_t>& words, QObject* source = nullptr,
        Change change = Change::ImageEdit) override;

    const RegisterImage& image() const { return m_image; }
    // The words storeWord() stored and those each storeWords() changed, (index, value) in
    // order: what a device would get.
    const QVector<QPair<int, uint32_t>>& stored() const { return m_stored; }
    void clearStored() { m_stored.clear(); }

private:
    bool inRange(int first, int count) const;

    RegisterImage m_image;
    QVector<QPair<int, uint32_t>> m_stored;
};

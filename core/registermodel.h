// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QVector>
#include <cstdint>

// The 256 configuration words as the pages, their models and the tools see them: read a word,
// store an edit, bring words to what a page shows, hear what changed. The codec session
// implements it over the device; MemoryRegisterModel holds the words in memory alone.
class RegisterModel : public QObject
{
    Q_OBJECT

public:
    // What changed the words: an edit that is written to the device, an edit of the image
    // alone (the USB page, whose words reach the device with DOWNLOAD), a page making its
    // stored fields what its controls hold, a file loaded into the image, or SYNC.
    enum class Change { Edit, ImageEdit, Normalise, Load, Read };
    Q_ENUM(Change)

    explicit RegisterModel(QObject* parent = nullptr);

    virtual uint32_t word(int index) const = 0;
    // One edit of one word: stored and, on a device, written even when the word holds that
    // value already (the device may hold another).
    virtual bool storeWord(int index, uint32_t word, QObject* source = nullptr) = 0;
    // One edit, one call: the words from `first` on; each that differs is stored and, on a
    // device, written in order. `source` (the page that made the edit) comes back in
    // wordsChanged. False when the words cannot be edited now (a whole-image transfer).
    virtual bool storeWords(int first, const QVector<uint32_t>& words, QObject* source = nullptr) = 0;
    // Changes words without any device traffic (a page's normalisation, the USB page's apply).
    virtual bool setImageWords(
        int first, const QVector<uint32_t>& words, QObject* source = nullptr, Change change = Change::ImageEdit)
        = 0;

signals:
    // Words `first` .. `last` may have changed.
    void wordsChanged(int first, int last, QObject* source, RegisterModel::Change change);
};

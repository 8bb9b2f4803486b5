// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/eq/eqband.h"
#include "core/eq/eqregisters.h"
#include "core/registermodel.h"

#include <QObject>
#include <array>
#include <optional>

// The two equalizer sets (0 = ADC, 1 = DAC) on the register words. A band is read with the
// one decoding rule (EqBandCodec) and stored with the one encoding rule, its two words in one
// call; whatever changes the words, bandsChanged() says which set to look at again.
class EqModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSetCount = EqRegisters::kSetCount;
    static constexpr int kBandCount = EqRegisters::kBandsPerSet;
    using Bands = std::array<EqBand, kBandCount>;

    explicit EqModel(RegisterModel& registers, QObject* parent = nullptr);

    RegisterModel& registers() const { return m_registers; }

    // Band `band` of `set` as the page shows it. Its frequency is the one last set through
    // this model while its word still holds it (unrounded, as the control gave it), else the
    // stored whole hertz.
    EqBand band(int set, int band) const;
    Bands bands(int set) const;
    bool allEnable(int set) const;

    // One edit: the band's fields that differ from band(set, band) are encoded into its two
    // words, which are stored in one call (only a word that changed is written). False when
    // the words cannot be edited now.
    bool setBand(int set, int band, const EqBand& value, QObject* source = nullptr);
    // Several bands as one edit (RESET): their changed words in one call, in word order.
    bool setBands(int set, const Bands& values, QObject* source = nullptr);
    // The same into the image alone: no device traffic (the page's defaults).
    bool setBandsInImage(int set, const Bands& values, QObject* source = nullptr);
    bool setAllEnable(int set, bool on, QObject* source = nullptr);

    // Brings the set's words to what the page's controls hold (a stored Q 707 becomes 700),
    // in the image only: no device traffic and no edit. True when a word changed.
    bool normaliseForShow(int set, QObject* source = nullptr);

signals:
    // Words of `set` changed, through this model or anything else.
    void bandsChanged(int set);

private:
    // The set's twelve words with `values` encoded; unchanged fields keep their bits.
    QVector<uint32_t> encodedSet(int set, const Bands& values) const;
    void keepFrequencies(int set, const Bands& values);
    void onWordsChanged(int first, int last, QObject* source, RegisterModel::Change change);

    RegisterModel& m_registers;
    // The frequency each band was last given through this model, until the words change
    // from elsewhere or the set is shown afresh.
    std::array<std::array<std::optional<double>, kBandCount>, kSetCount> m_frequency {};
    bool m_storing = false;
};

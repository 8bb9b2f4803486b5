// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registermodel.h"
#include "core/wordwatch.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <optional>

// The analog and digital gains on the register words, read and stored with the rules in
// volumegain.h for every reader (the volume page, presets, EQ text's preamp, compare).
class GainsModel : public QObject
{
    Q_OBJECT

public:
    enum class Analog { Adc, Dac };
    enum class Digital { Adc, DacLeft, DacRight };

    explicit GainsModel(RegisterModel& registers, QObject* parent = nullptr);

    // Word 1 describes a single DAC channel.
    bool singleDacChannel() const;
    // The ADC analog list is the one 6 dB lower (word 57 != 0).
    bool adcListShifted() const;
    // The stored index into the analog gain list (the whole word).
    uint32_t analogIndex(Analog which) const;
    // The digital gain's code byte as stored, and in dB.
    uint8_t digitalCode(Digital which) const;
    double digitalDb(Digital which) const;
    // The gain as the volume page shows it: the one last set through this model while its
    // code still holds it (-59.9 dB for the code of -59.5 dB, as the box gave it), else
    // digitalDb(). A change from elsewhere or a fresh show drops it.
    double shownDb(Digital which) const;

    // One edit each: the word is stored and written.
    bool setAnalogIndex(Analog which, int index, QObject* source = nullptr);
    bool setDigitalDb(Digital which, double dB, QObject* source = nullptr);

    // Brings every digital code beyond what its box holds to the nearest end of the range, in
    // the image only (no device traffic, no edit), and drops the kept gains. True when a word
    // changed.
    bool normaliseForShow(QObject* source = nullptr);

signals:
    // A word of the gains changed, through this model or anything else (once per change).
    void gainsChanged();

private:
    RegisterModel& m_registers;
    std::array<std::optional<double>, 3> m_shownDb {};
    WordWatch m_watch;
};

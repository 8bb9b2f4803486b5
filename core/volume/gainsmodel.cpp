// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/volume/gainsmodel.h"

#include "core/volume/volumegain.h"

using namespace VolumeGain;

namespace
{
// Adc maps to word 58; any other value maps to word 59.
int wordOf(GainsModel::Analog which)
{
    return which == GainsModel::Analog::Adc ? kWordAdcAnalog : kWordDacAnalog;
}

int wordOf(GainsModel::Digital which)
{
    return which == GainsModel::Digital::Adc ? kWordAdcDigital : kWordDacDigital;
}

// Adc and DacLeft both sit at bit 0, but in different words (101 and 102); DacRight sits at bit 8
// of word 102.
int shiftOf(GainsModel::Digital which)
{
    switch (which) {
    case GainsModel::Digital::Adc:
        return kShiftAdc;
    case GainsModel::Digital::DacLeft:
        return kShiftDacLeft;
    case GainsModel::Digital::DacRight:
        break;
    }
    return kShiftDacRight;
}
} // namespace

GainsModel::GainsModel(RegisterModel& registers, QObject* parent)
    : QObject(parent)
    , m_registers(registers)
    , m_watch(registers, this,
          { kWordLayout, kWordAdcListSelect, kWordAdcAnalog, kWordDacAnalog, kWordAdcDigital, kWordDacDigital },
          [this](bool own) {
              // A change from elsewhere may have replaced the codes the kept gains stood for, so
              // they are dropped; a change of this model's own keeps them.
              if (!own)
                  m_shownDb.fill(std::nullopt);
              emit gainsChanged();
          })
{
}

bool GainsModel::singleDacChannel() const
{
    return VolumeGain::singleDacChannel(m_registers.word(kWordLayout));
}

bool GainsModel::adcListShifted() const
{
    return m_registers.word(kWordAdcListSelect) != 0;
}

uint32_t GainsModel::analogIndex(Analog which) const
{
    return m_registers.word(wordOf(which));
}

uint8_t GainsModel::digitalCode(Digital which) const
{
    return byteAt(m_registers.word(wordOf(which)), shiftOf(which));
}

double GainsModel::digitalDb(Digital which) const
{
    return dbFromCode(digitalCode(which));
}

double GainsModel::shownDb(Digital which) const
{
    // A kept gain counts only while its code matches the stored byte: setting -59.9 dB stores code
    // -119, and -59.9 is shown instead of -59.5 until the byte holds another code.
    const std::optional<double>& kept = m_shownDb[size_t(which)];
    if (kept && static_cast<uint8_t>(codeFromDb(*kept)) == digitalCode(which))
        return *kept;
    return digitalDb(which);
}

bool GainsModel::setAnalogIndex(Analog which, int index, QObject* source)
{
    if (index < 0)
        return false; // no item chosen
    // With the batch, gainsChanged() comes once, with `own` true, so the kept gains survive this
    // store.
    const WordWatch::Batch own(m_watch);
    return m_registers.storeWord(wordOf(which), static_cast<uint32_t>(index), source);
}

bool GainsModel::setDigitalDb(Digital which, double dB, QObject* source)
{
    const int index = wordOf(which);
    const WordWatch::Batch own(m_watch);
    // The gain is kept before storing and put back if the store is refused, so a refused edit
    // leaves the shown gain as it was.
    const std::optional<double> before = m_shownDb[size_t(which)];
    m_shownDb[size_t(which)] = dB;
    // Only the byte at the channel's shift changes, and the other DAC channel's byte in word 102
    // stays: DacRight at -3 dB puts code -6 (0xFA) in bits 8-15.
    const bool stored = m_registers.storeWord(
        index, withByte(m_registers.word(index), shiftOf(which), static_cast<uint8_t>(codeFromDb(dB))), source);
    if (!stored)
        m_shownDb[size_t(which)] = before;
    return stored;
}

bool GainsModel::normaliseForShow(QObject* source)
{
    // Normalising is a fresh show, so every gain falls back to its stored code.
    m_shownDb.fill(std::nullopt);
    const WordWatch::Batch own(m_watch);
    const uint32_t adc = withCodeInRange(m_registers.word(kWordAdcDigital), kShiftAdc);
    // Both DAC bytes of word 102 are clamped in turn; each call leaves the other byte as it is.
    const uint32_t dac
        = withCodeInRange(withCodeInRange(m_registers.word(kWordDacDigital), kShiftDacRight), kShiftDacLeft);
    bool changed = false;
    // Only a word that actually changes is written back, so an image already in range is not
    // announced; a stored code of -128 becomes -120.
    if (adc != m_registers.word(kWordAdcDigital)) {
        m_registers.setImageWords(kWordAdcDigital, { adc }, source, RegisterModel::Change::Normalise);
        changed = true;
    }
    if (dac != m_registers.word(kWordDacDigital)) {
        m_registers.setImageWords(kWordDacDigital, { dac }, source, RegisterModel::Change::Normalise);
        changed = true;
    }
    return changed;
}

#include "core/volume/gainsmodel.h"

#include "core/volume/volumegain.h"

using namespace VolumeGain;

namespace
{
int wordOf(GainsModel::Analog which)
{
    return which == GainsModel::Analog::Adc ? kWordAdcAnalog : kWordDacAnalog;
}

int wordOf(GainsModel::Digital which)
{
    return which == GainsModel::Digital::Adc ? kWordAdcDigital : kWordDacDigital;
}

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
{
    connect(&m_registers, &RegisterModel::wordsChanged, this, [this](int first, int last) {
        for (int index :
            { kWordLayout, kWordAdcListSelect, kWordAdcAnalog, kWordDacAnalog, kWordAdcDigital, kWordDacDigital }) {
            if (index >= first && index <= last) {
                emit gainsChanged();
                return;
            }
        }
    });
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

bool GainsModel::setAnalogIndex(Analog which, int index, QObject* source)
{
    if (index < 0)
        return false; // no item chosen
    return m_registers.storeWord(wordOf(which), static_cast<uint32_t>(index), source);
}

bool GainsModel::setDigitalDb(Digital which, double dB, QObject* source)
{
    const int index = wordOf(which);
    return m_registers.storeWord(
        index, withByte(m_registers.word(index), shiftOf(which), static_cast<uint8_t>(codeFromDb(dB))), source);
}

bool GainsModel::normaliseForShow(QObject* source)
{
    const uint32_t adc = withCodeInRange(m_registers.word(kWordAdcDigital), kShiftAdc);
    const uint32_t dac
        = withCodeInRange(withCodeInRange(m_registers.word(kWordDacDigital), kShiftDacRight), kShiftDacLeft);
    bool changed = false;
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

#include "eqstore.h"

#include "devicelink.h"
#include "eqregisters.h"
#include "registerimage.h"

namespace
{
void storeWord(int index, uint32_t word)
{
    RegisterImage::instance().setWord(index, word);
    writeWord(uint32_t(index), word);
}
} // namespace

void storeGainFrequency(int set, int band, GainFrequencyField field, double value)
{
    const int index = EqRegisters::gainFrequencyWord(set, band);
    const uint32_t old = RegisterImage::instance().word(index);
    storeWord(index,
        field == GainFrequencyField::Gain ? EqRegisters::withGain(old, value) : EqRegisters::withFrequency(old, value));
}

void storeQType(int set, int band, QTypeField field, double value)
{
    const int index = EqRegisters::qTypeWord(set, band);
    const uint32_t old = RegisterImage::instance().word(index);
    storeWord(index, field == QTypeField::Q ? EqRegisters::withQ(old, value) : EqRegisters::withType(old, value));
}

void storeAllEnable(int set, bool on)
{
    const int index = EqRegisters::headerWord(set);
    storeWord(index, EqRegisters::withAllEnable(RegisterImage::instance().word(index), on));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/volume/volumegain.h"

#include <QCoreApplication>

#include "core/saturate.h"

namespace VolumeGain
{

int8_t codeFromDb(double dB)
{
    // Truncated toward zero; a gain beyond what the signed byte holds (never one the
    // controls offer) takes the nearest code it holds, NaN gives 0.
    return static_cast<int8_t>(saturatingTrunc(dB * 2.0, -128, 127));
}

double dbFromCode(uint8_t code)
{
    return static_cast<int8_t>(code) * 0.5;
}

int sliderFromDb(double dB)
{
    return saturatingTrunc(dB * 10.0);
}

double dbFromSlider(int position)
{
    return static_cast<double>(position / 10);
}

uint8_t byteAt(uint32_t word, int shift)
{
    return static_cast<uint8_t>(word >> shift);
}

uint32_t withByte(uint32_t word, int shift, uint8_t code)
{
    return (word & ~(uint32_t(0xFF) << shift)) | (uint32_t(code) << shift);
}

bool singleDacChannel(uint32_t layoutWord)
{
    return (layoutWord & 0x300u) == 0x200u;
}

QStringList adcAnalogGainList(bool shifted)
{
    // Index 1 (-6 dB) lies below index 0 in the device's table; the order is the device's.
    static const int kBaseDb[] = { 0, -6, 8, 14, 20, 26, 32, 44 };
    const int offset = shifted ? -6 : 0;
    QStringList list;
    for (int dB : kBaseDb)
        list << QString::number(dB + offset) + QStringLiteral(" dB");
    return list;
}

QStringList dacAnalogGainList()
{
    QStringList list { QCoreApplication::translate("VOLUME", "mute") };
    for (int k = 1; k <= 15; ++k)
        list << QString::number((k - 1) * 1.5 - 18.0, 'f', 1) + QStringLiteral(" dB");
    return list;
}

uint32_t withCodeInRange(uint32_t word, int shift)
{
    const int code = int8_t(byteAt(word, shift));
    if (code >= kMinCode && code <= kMaxCode)
        return word;
    return withByte(word, shift, uint8_t(int8_t(code < kMinCode ? kMinCode : kMaxCode)));
}

} // namespace VolumeGain

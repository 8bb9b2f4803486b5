// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/usb/usbidentitymodel.h"

#include "core/registerimage.h"
#include "core/usb/usbidentity.h"

using namespace UsbIdentity;

namespace
{
// Serial, and any value outside the enum, falls through to the serial area.
int firstWordOf(UsbIdentityModel::Text which)
{
    switch (which) {
    case UsbIdentityModel::Text::Manufacturer:
        return kWordManufacturer;
    case UsbIdentityModel::Text::Product:
        return kWordProduct;
    case UsbIdentityModel::Text::Serial:
        break;
    }
    return kWordSerial;
}

// The ids' word and the three areas, word 7 of each included (area() reads it).
QVector<int> coveredWords()
{
    // Word 91 and the eight words at each of 64, 72 and 80 make 25 words, so a change to an area's
    // word 7 also signals, although apply() never writes it.
    QVector<int> words { kWordVidPid };
    for (int first : { kWordManufacturer, kWordProduct, kWordSerial }) {
        for (int i = 0; i < kAreaBytes / 4; ++i)
            words << first + i;
    }
    return words;
}
} // namespace

// The callback ignores `own`: a change from elsewhere and the end of apply()'s batch both give one
// identityChanged().
UsbIdentityModel::UsbIdentityModel(RegisterModel& registers, QObject* parent)
    : QObject(parent)
    , m_registers(registers)
    , m_watch(registers, this, coveredWords(), [this](bool) { emit identityChanged(); })
{
}

uint16_t UsbIdentityModel::vendorId() const
{
    return vidOf(m_registers.word(kWordVidPid));
}

uint16_t UsbIdentityModel::productId() const
{
    return pidOf(m_registers.word(kWordVidPid));
}

QByteArray UsbIdentityModel::area(Text which) const
{
    // Each word is laid out least significant byte first, so byte n of the result is byte n of the
    // text area.
    QByteArray bytes(kAreaBytes, '\0');
    const int first = firstWordOf(which);
    for (int i = 0; i < kAreaBytes / 4; ++i)
        writeLe32(reinterpret_cast<uint8_t*>(bytes.data()) + 4 * i, m_registers.word(first + i));
    return bytes;
}

void UsbIdentityModel::apply(uint16_t vendorId, uint16_t productId, const QByteArray& manufacturer,
    const QByteArray& product, const QByteArray& serial, QObject* source)
{
    // The batch lasts for all four setImageWords calls, so the watch reports them as one change
    // when `own` goes out of scope.
    const WordWatch::Batch own(m_watch);
    // setImageWords defaults to Change::ImageEdit: the image changes with no device traffic.
    m_registers.setImageWords(kWordVidPid, { packVidPid(vendorId, productId) }, source);
    const std::pair<Text, const QByteArray*> areas[] = {
        { Text::Manufacturer, &manufacturer },
        { Text::Product, &product },
        { Text::Serial, &serial },
    };
    // Only words 0-6 of each area are handed over, so the device's word 7 is never rewritten.
    for (const auto& [which, bytes] : areas) {
        const auto words = packText(*bytes);
        m_registers.setImageWords(
            firstWordOf(which), QVector<uint32_t>(words.begin(), words.begin() + kStoredWords), source);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registermodel.h"
#include "core/wordwatch.h"

#include <QByteArray>
#include <QObject>
#include <cstdint>

// The USB identity on the register words: vendor and product id and the three descriptor text
// areas, read and stored with the rules in usbidentity.h. Stored in the image alone: the words
// reach the device with DOWNLOAD.
class UsbIdentityModel : public QObject
{
    Q_OBJECT

public:
    enum class Text { Manufacturer, Product, Serial };

    explicit UsbIdentityModel(RegisterModel& registers, QObject* parent = nullptr);

    uint16_t vendorId() const;
    uint16_t productId() const;
    // The text area's 32 bytes as stored.
    QByteArray area(Text which) const;

    // The ids, then words 0-6 of each area (text, then zeros to byte 27), into the image; word 7
    // of each area is the device's and stays.
    void apply(uint16_t vendorId, uint16_t productId, const QByteArray& manufacturer, const QByteArray& product,
        const QByteArray& serial, QObject* source = nullptr);

signals:
    // The ids' word or a word of a text area changed, through this model or anything else
    // (once per change: apply() is one).
    void identityChanged();

private:
    RegisterModel& m_registers;
    WordWatch m_watch;
};

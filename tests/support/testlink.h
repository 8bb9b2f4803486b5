// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/textpacking.h"
#include "device/devicelink.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <algorithm>

// The link with the operations only the tests and the reply fuzzer use: any command, raw
// reports, the chip's text, opening by ids. Built on the link's own exchanges, so the reports
// and their order are the ones the link's operations make.
class TestLink : public DeviceLink
{
public:
    using DeviceLink::DeviceLink;

    static constexpr int kChipTextBytes = 20;

    // Any command whose reply carries a word (bytes 7..10).
    bool sendCommand(uint8_t command, uint32_t address, uint32_t value, uint32_t* out)
    {
        return commandWithValue(command, address, value, kReplyValueOffset, out);
    }

    // The text in the chip's zero-filled 20-byte buffer at `address`: at most five words read.
    bool readChipText(uint32_t address, int wordCount, QString* text)
    {
        wordCount = std::clamp(wordCount, 0, kChipTextBytes / 4);
        QVector<uint32_t> words(wordCount, 0u);
        for (int i = 0; i < wordCount; ++i) {
            if (!readChipRegister(address + 4u * uint32_t(i), &words[i]))
                return false;
        }
        *text = QString::fromUtf8(TextPacking::zeroTerminated(TextPacking::unpackWords(words), kChipTextBytes));
        return true;
    }

    // `request` written as it is, and the reply to it; `reply` is left alone on failure.
    bool transferRawReport(const QByteArray& request, QByteArray* reply)
    {
        Bytes bytes {};
        if (!exchangeRaw(reinterpret_cast<const uint8_t*>(request.constData()), size_t(request.size()), &bytes))
            return false;
        *reply = QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
        return true;
    }

    bool writeRawReport(const QByteArray& request)
    {
        return exchangeRaw(reinterpret_cast<const uint8_t*>(request.constData()), size_t(request.size()), nullptr);
    }

    // The ten bytes "T12345678\0", no reply read.
    bool writeTestReport()
    {
        static const uint8_t report[10] = { 'T', '1', '2', '3', '4', '5', '6', '7', '8', 0 };
        return exchangeRaw(report, sizeof report, nullptr);
    }

    // Opens the first device any backend lists with these ids.
    bool openByIds(uint16_t vendorId, uint16_t productId)
    {
        close();
        for (HidBackend* b : backends()) {
            for (const HidDeviceRecord& d : b->enumerate(vendorId, productId)) {
                if (d.vendorId == vendorId && d.productId == productId)
                    return open(QString::fromUtf8(d.path));
            }
        }
        return false;
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/hidbackend.h"

// Real HID devices through the hidapi library (hidraw on Linux). The only file that
// includes hidapi.h is hidapibackend.cpp.
class HidapiBackend : public HidBackend
{
public:
    bool init() override;
    std::vector<HidDeviceRecord> enumerate(uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<HidHandle> open(const QByteArray& path) override;
    QString lastError() const override { return m_lastError; }
    OpenFailure lastOpenFailure() const override { return m_lastOpenFailure; }

    // hidapi's version as the program was built against it (its header) and as the loaded
    // library reports it; "unknown" where the library is too old to say.
    struct Versions {
        QString built;
        QString running;
    };
    static Versions libraryVersions();

private:
    QString m_lastError;
    OpenFailure m_lastOpenFailure;
};

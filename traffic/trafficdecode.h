// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <optional>

#include "device/commandreport.h"

// Reads the reports of the command protocol back as short lines for the traffic log:
//   W word 42 = 0x03E80023 (DAC EQ band 3 gain/frequency: 1000 Hz, +3.5 dB)
//   R word 5                      R 5 → 0x332E3156
//   S (save to flash)             S → OK
//   register read 0x00000104      register 0x00000104 → 0x12345678
// A reply carries no command of its own that the host may trust, so it is read in the light
// of the request it answers.
class TrafficDecode
{
    Q_DECLARE_TR_FUNCTIONS(TrafficDecode)

public:
    // The request in `report`, or nothing when it is no 11-byte report with number 0x4B.
    static std::optional<CommandReport> parseRequest(const QByteArray& report);

    // An outgoing report.
    static QString request(const QByteArray& report);
    // An incoming report; `answered` is the request it answers, nothing when none was waiting.
    static QString reply(const std::optional<CommandReport>& answered, const QByteArray& report);

    // Whether a request of this command waits for a reply (0x88 does not).
    static bool expectsReply(uint8_t command);
};

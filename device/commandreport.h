// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The 11-byte HID request and reply of the command protocol.
//
// Request: [0] report number 0x4B, [1..4] address (LE), [5] command, [6] 0, [7..10] value (LE).
// Reply:   [0] report number 0x4B, [1..4] chip register value for 0x08,
//          [7..10] status (0x4F) for "W"/"S"/"C" or the word for "R".
namespace Protocol
{
constexpr uint8_t kReportNumber = 0x4B; // "K"
constexpr uint32_t kStatusOk = 0x4F; // "O" in byte 7, zero in bytes 8..10
constexpr int kReportSize = 11;
constexpr int kReplyTimeoutMs = 500;

enum class Command : uint8_t {
    WriteWord = 0x57, // "W"
    ReadWord = 0x52, // "R"
    SaveFlash = 0x53, // "S"
    ClearFlash = 0x43, // "C"
    ReadChipRegister = 0x08,
    WriteChipRegister = 0x88, // the device sends no reply
};
} // namespace Protocol

struct CommandReport {
    uint8_t reportNumber = Protocol::kReportNumber;
    uint32_t address = 0;
    uint8_t command = 0;
    uint8_t reserved = 0;
    uint32_t value = 0;

    using Bytes = std::array<uint8_t, Protocol::kReportSize>;

    static CommandReport request(Protocol::Command command, uint32_t address, uint32_t value);
    Bytes toBytes() const;
    static CommandReport fromBytes(const uint8_t* bytes);
    static CommandReport fromBytes(const Bytes& bytes) { return fromBytes(bytes.data()); }

    // True for an input report that can be the device's reply: all 11 bytes, starting with
    // report number 0x4B. A shorter report or another report number is something else; a
    // stray report of this shape cannot be told apart (the protocol has no sequence number).
    static bool isReply(const uint8_t* data, int length);

    bool operator==(const CommandReport& o) const
    {
        return reportNumber == o.reportNumber && address == o.address && command == o.command && reserved == o.reserved
            && value == o.value;
    }
};

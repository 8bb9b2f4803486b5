// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/commandreport.h"
#include "core/registerimage.h"

CommandReport CommandReport::request(Protocol::Command command, uint32_t address, uint32_t value)
{
    CommandReport r;
    r.address = address;
    r.command = static_cast<uint8_t>(command);
    r.value = value;
    return r;
}

CommandReport::Bytes CommandReport::toBytes() const
{
    // Value-initialised, so every byte past the fields (offsets 0 report number, 1–4 address
    // little-endian, 5 command, 6 reserved, 7–10 value little-endian) stays zero.
    Bytes b {};
    b[0] = reportNumber;
    writeLe32(&b[1], address);
    b[5] = command;
    b[6] = reserved;
    writeLe32(&b[7], value);
    return b;
}

// Reads the layout toBytes() writes; `bytes` must hold at least 11 bytes, as nothing here checks
// the length.
CommandReport CommandReport::fromBytes(const uint8_t* bytes)
{
    CommandReport r;
    r.reportNumber = bytes[0];
    r.address = readLe32(bytes + 1);
    r.command = bytes[5];
    r.reserved = bytes[6];
    r.value = readLe32(bytes + 7);
    return r;
}

bool CommandReport::isReply(const uint8_t* data, int length)
{
    // Null data, a short or long read, or another report number is refused.
    return data && length == Protocol::kReportSize && data[0] == Protocol::kReportNumber;
}

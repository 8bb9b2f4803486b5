// SPDX-License-Identifier: GPL-3.0-or-later
#include "traffic/trafficdecode.h"

#include "compare/wordmeaning.h"
#include "core/registerimage.h"

namespace
{

QString hex32(uint32_t value)
{
    return WordMeaning::hex(value);
}

QString rawBytes(const QByteArray& report)
{
    // toHex(' ') puts a space between bytes, giving text such as "4b 2a 00".
    return QString::fromLatin1(report.toHex(' '));
}

// Bytes 1..4 (address, or a chip register's value in a reply) and 7..10 (value) of a report
// of at least 11 bytes.
uint32_t field(const QByteArray& report, int offset)
{
    // Reads four bytes little-endian from `offset`. The caller must make sure the report has at
    // least offset+4 bytes; request() gets this from parseRequest's size check, reply() from its
    // own short-reply check.
    return readLe32(reinterpret_cast<const uint8_t*>(report.constData()) + offset);
}

constexpr int kAddressOffset = 1;
constexpr int kValueOffset = 7;

} // namespace

std::optional<CommandReport> TrafficDecode::parseRequest(const QByteArray& report)
{
    // Only an exact 11-byte report numbered 0x4B parses; any other size or number gives nothing.
    if (report.size() != Protocol::kReportSize || uint8_t(report.at(0)) != Protocol::kReportNumber)
        return std::nullopt;
    return CommandReport::fromBytes(reinterpret_cast<const uint8_t*>(report.constData()));
}

bool TrafficDecode::expectsReply(uint8_t command)
{
    // Every other command byte counts as expecting a reply, including codes outside the enum.
    return command != uint8_t(Protocol::Command::WriteChipRegister);
}

QString TrafficDecode::request(const QByteArray& report)
{
    const std::optional<CommandReport> r = parseRequest(report);
    if (!r)
        return tr("unknown report of %n byte(s): %1", nullptr, report.size()).arg(rawBytes(report));
    switch (Protocol::Command(r->command)) {
    case Protocol::Command::WriteWord: {
        QString line = tr("W word %1 = %2").arg(r->address).arg(hex32(r->value));
        // A meaning is looked up only for addresses below kWordCount; an empty meaning adds no
        // parentheses.
        const QString meaning = r->address < uint32_t(WordMeaning::kWordCount)
            ? WordMeaning::describe(int(r->address), r->value)
            : QString();
        if (!meaning.isEmpty())
            line += QStringLiteral(" (") + meaning + QLatin1Char(')');
        return line;
    }
    case Protocol::Command::ReadWord:
        return tr("R word %1").arg(r->address);
    case Protocol::Command::SaveFlash:
        return tr("S (save to flash)");
    case Protocol::Command::ClearFlash:
        return tr("C (clear flash)");
    case Protocol::Command::ReadChipRegister:
        return tr("register read %1").arg(hex32(r->address));
    case Protocol::Command::WriteChipRegister:
        return tr("register write %1 = %2 (no reply)").arg(hex32(r->address)).arg(hex32(r->value));
    }
    // A command byte outside the enum ends up here, printed as two zero-padded hex digits, e.g. 7
    // becomes "07".
    return tr("command 0x%1, address %2, value %3")
        .arg(r->command, 2, 16, QLatin1Char('0'))
        .arg(hex32(r->address))
        .arg(hex32(r->value));
}

QString TrafficDecode::reply(const std::optional<CommandReport>& answered, const QByteArray& report)
{
    // Byte 0 is whatever report number the HID layer delivered: not examined, as the host does.
    if (report.size() < Protocol::kReportSize)
        return tr("short reply of %n byte(s): %1", nullptr, report.size()).arg(rawBytes(report));
    // A reply with no waiting request is shown raw, cut to 11 bytes.
    if (!answered)
        return tr("unsolicited report: %1").arg(rawBytes(report.left(Protocol::kReportSize)));
    // Bytes 7..10 are the status word for W, S and C and the data word for R; chip register reads
    // use bytes 1..4 instead.
    const uint32_t value = field(report, kValueOffset);
    const auto status
        = [value] { return value == Protocol::kStatusOk ? tr("OK") : tr("status %1 (failed)").arg(hex32(value)); };
    switch (Protocol::Command(answered->command)) {
    case Protocol::Command::WriteWord:
        return tr("W %1 → %2").arg(answered->address).arg(status());
    case Protocol::Command::ReadWord:
        return tr("R %1 → %2").arg(answered->address).arg(hex32(value));
    case Protocol::Command::SaveFlash:
        return tr("S → %1").arg(status());
    case Protocol::Command::ClearFlash:
        return tr("C → %1").arg(status());
    case Protocol::Command::ReadChipRegister:
        return tr("register %1 → %2").arg(hex32(answered->address)).arg(hex32(field(report, kAddressOffset)));
    case Protocol::Command::WriteChipRegister:
        break; // never answered: a report now is unasked for
    }
    // A reply matched to a 0x88 request or to an unknown command is shown as raw bytes under its
    // command number.
    return tr("reply to command 0x%1: %2")
        .arg(answered->command, 2, 16, QLatin1Char('0'))
        .arg(rawBytes(report.left(Protocol::kReportSize)));
}

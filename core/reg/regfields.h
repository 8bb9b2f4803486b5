// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/registermap.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

// What the register page shows and parses, free of widgets.
namespace RegFields
{

// Addresses 0 to 0x100 inclusive go to the configuration-word commands ("R"/"W"; the device
// answers 0x100 too, one past the image's last word), higher ones to the chip-register commands.
constexpr uint32_t kLastWordAddress = 0x100;
inline bool isWordAddress(uint32_t address)
{
    return address <= kLastWordAddress;
}

// Both boxes accept up to eight hexadecimal digits and nothing else.
constexpr const char* kHexPattern = "[a-fA-F0-9]{8}";

// The text of a box as an unsigned 32-bit hexadecimal number; empty text, text that is
// no number and a number wider than 32 bits all give 0.
uint32_t parseHex(const QString& text);
// A read value: exactly eight lowercase digits, zero-filled (0x1234 -> "00001234").
QString formatValue(uint32_t value);

// Text areas in the image's byte view: byte n of a text is byte n mod 4 (least significant
// first) of word firstWord + n div 4.
struct TextArea {
    int firstWord;
    int maxBytes;
};
constexpr TextArea kVersionArea { RegisterMap::kVersionText, RegisterMap::kShortTextWords * 4 };
constexpr TextArea kDateArea { RegisterMap::kDateText, RegisterMap::kShortTextWords * 4 };
constexpr TextArea kTimeArea { RegisterMap::kTimeText, RegisterMap::kShortTextWords * 4 };
// The device gives the GIT text no fixed length; word 24 starts the equalizer, so the
// text can occupy words 16 to 23 at most.
constexpr TextArea kGitArea { RegisterMap::kGitText, RegisterMap::kGitTextWords * 4 };

// The UTF-8 text starting at the area's first word, ended by its first zero byte, by the end
// of the area or by the end of `imageBytes`, whichever comes first.
QString areaText(const QByteArray& imageBytes, TextArea area);

// The identification table: label and value for each row, in display order.
struct Row {
    QString label;
    QString value;
};
QVector<Row> identificationRows(const QByteArray& imageBytes);

} // namespace RegFields

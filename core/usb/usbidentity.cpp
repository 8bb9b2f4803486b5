// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/usb/usbidentity.h"

#include "core/textpacking.h"

#include <algorithm>

namespace UsbIdentity
{

uint32_t packVidPid(uint16_t vid, uint16_t pid)
{
    // Vendor 0x1234 and product 0x5678 give 0x56781234.
    return uint32_t(vid) | (uint32_t(pid) << 16);
}

uint16_t vidOf(uint32_t word)
{
    return static_cast<uint16_t>(word);
}

uint16_t pidOf(uint32_t word)
{
    return static_cast<uint16_t>(word >> 16);
}

QByteArray encodeText(const QString& text)
{
    // An empty text, or one with every character at or below U+00FF, is stored as Latin-1 cut at
    // 26 characters of one byte each; a single wider character sends the whole text to UTF-8.
    const bool oneByte = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (oneByte)
        return text.left(kMaxTextBytes).toLatin1();

    QByteArray bytes;
    for (int i = 0; i < text.size();) {
        // A valid surrogate pair counts as one character, so its UTF-8 form is never split; a lone
        // surrogate is taken by itself.
        const int units
            = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QByteArray character = text.mid(i, units).toUtf8();
        // The loop stops at the first character that would pass 26 bytes, so the result ends on a
        // whole character: 25 bytes followed by a 3-byte character leave 25 bytes.
        if (bytes.size() + character.size() > kMaxTextBytes)
            break;
        bytes += character;
        i += units;
    }
    return bytes;
}

std::array<uint32_t, kStoredWords> packText(const QByteArray& bytes)
{
    // Cutting to 26 bytes before packing seven words keeps bytes 26 and 27 zero.
    const QVector<uint32_t> packed = TextPacking::packWords(bytes.left(kMaxTextBytes), kStoredWords);
    std::array<uint32_t, kStoredWords> words {};
    std::copy(packed.cbegin(), packed.cend(), words.begin());
    return words;
}

bool isValidUtf8(const QByteArray& bytes)
{
    const int n = bytes.size();
    int i = 0;
    while (i < n) {
        const uint8_t lead = static_cast<uint8_t>(bytes.at(i));
        int more;
        uint32_t cp;
        uint32_t min;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            more = 1;
            cp = lead & 0x1F;
            min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2;
            cp = lead & 0x0F;
            min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3;
            cp = lead & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        // The last continuation byte is at i + more, which must lie before n; otherwise the
        // sequence is cut off at the end.
        if (i + more >= n)
            return false;
        for (int k = 1; k <= more; ++k) {
            const uint8_t b = static_cast<uint8_t>(bytes.at(i + k));
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // This rejects overlong forms (C0 80 decodes to 0, below the minimum of 0x80), UTF-16
        // surrogate code points and anything above U+10FFFF.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

QString decodeText(const QByteArray& area)
{
    const QByteArray text = TextPacking::zeroTerminated(area, kAreaBytes);
    // Plain ASCII is valid UTF-8, so it reads the same either way.
    return isValidUtf8(text) ? QString::fromUtf8(text) : QString::fromLatin1(text);
}

QByteArray bytesToStore(const QString& text, const QByteArray& loadedArea)
{
    // The loaded area is cut the way decodeText() cuts it, so the comparison below sees the same
    // bytes the box was filled from.
    QByteArray loaded = loadedArea.left(kAreaBytes);
    const int end = loaded.indexOf('\0');
    if (end >= 0)
        loaded.truncate(end);
    // A loaded text longer than 26 bytes cannot go back as it is, so even an untouched one goes
    // through encodeText() and is cut there.
    if (loaded.size() <= kMaxTextBytes && text == decodeText(loaded))
        return loaded;
    return encodeText(text);
}

} // namespace UsbIdentity

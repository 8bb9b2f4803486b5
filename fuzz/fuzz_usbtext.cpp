// SPDX-License-Identifier: GPL-3.0-or-later
// USB descriptor texts: any area decodes, an untouched text goes back byte for byte, typed
// one-byte text round-trips, and the stored words never reach bytes 26..31.
#include "core/usb/usbidentity.h"
#include "fuzz/fuzzcheck.h"

#include <algorithm>

using namespace UsbIdentity;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const uint16_t vid = in.ConsumeIntegral<uint16_t>();
    const uint16_t pid = in.ConsumeIntegral<uint16_t>();
    FUZZ_CHECK(vidOf(packVidPid(vid, pid)) == vid && pidOf(packVidPid(vid, pid)) == pid);

    const QByteArray area = consumeBytes(in, kAreaBytes);
    const QString shown = decodeText(area);
    QByteArray text = area;
    if (text.indexOf('\0') >= 0)
        text.truncate(text.indexOf('\0'));

    // The strict check agrees with Qt's decoder on what is UTF-8 (which drops a leading
    // byte-order mark).
    if (isValidUtf8(text)) {
        const QByteArray bom("\xEF\xBB\xBF");
        FUZZ_CHECK(QString::fromUtf8(text).toUtf8() == (text.startsWith(bom) ? text.mid(bom.size()) : text));
    }

    // A string the user leaves alone is stored as it came, when it fits.
    const QByteArray kept = bytesToStore(shown, area);
    if (text.size() <= kMaxTextBytes)
        FUZZ_CHECK(kept == text);
    FUZZ_CHECK(kept.size() <= kMaxTextBytes);

    // Typed text: the page's validator allows U+0001..U+00FF, up to 26 characters.
    QString typed;
    const int length = in.ConsumeIntegralInRange<int>(0, kMaxTextBytes);
    for (int i = 0; i < length; ++i)
        typed += QChar(ushort(in.ConsumeIntegralInRange<int>(1, 0xFF)));
    const QByteArray encoded = encodeText(typed);
    FUZZ_CHECK(encoded == typed.toLatin1());
    // Read back as Latin-1 unless the bytes happen to be valid UTF-8 (then the device's
    // own encoding is assumed, as for strings it supplies).
    if (!isValidUtf8(encoded))
        FUZZ_CHECK(decodeText(encoded) == typed);
    FUZZ_CHECK(bytesToStore(typed, area) == (typed == shown && text.size() <= kMaxTextBytes ? text : encoded));

    // Any text at all (wider characters come only from device strings): at most 26 bytes,
    // cut at a whole character.
    const QString wide = QString::fromUtf8(area);
    const QByteArray wideBytes = encodeText(wide);
    FUZZ_CHECK(wideBytes.size() <= kMaxTextBytes);
    const bool oneByte = std::all_of(wide.begin(), wide.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (!oneByte) {
        FUZZ_CHECK(isValidUtf8(wideBytes));
        FUZZ_CHECK(wide.toUtf8().startsWith(wideBytes)); // bytes: the decoder would drop a leading BOM
    }

    const auto words = packText(wideBytes);
    FUZZ_CHECK((words[6] >> 16) == 0); // bytes 26 and 27 stay zero
    for (int i = 0; i < wideBytes.size(); ++i)
        FUZZ_CHECK(uint8_t(words[size_t(i / 4)] >> (8 * (i % 4))) == uint8_t(wideBytes[i]));
    return 0;
}

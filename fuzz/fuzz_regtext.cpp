// SPDX-License-Identifier: GPL-3.0-or-later
// Register-page text: hex parsing and formatting round-trip, and text areas of any place and
// length in any image stay inside the image and end at the first zero byte.
#include "core/reg/regfields.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const uint32_t value = in.ConsumeIntegral<uint32_t>();
    FUZZ_CHECK(RegFields::parseHex(RegFields::formatValue(value)) == value);
    FUZZ_CHECK(RegFields::formatValue(value).size() == 8);

    const RegFields::TextArea area { int(in.ConsumeIntegral<uint32_t>()), int(in.ConsumeIntegral<uint32_t>()) };
    const QByteArray text = consumeBytes(in, in.ConsumeIntegral<uint8_t>());
    // Whatever the user can type: any text, parsed without trouble; the validator's eight
    // hex digits at most parse to their value.
    const QString typed = QString::fromUtf8(text);
    const uint32_t parsed = RegFields::parseHex(typed);
    bool ok = false;
    const uint wide = typed.toUInt(&ok, 16);
    FUZZ_CHECK(parsed == (ok ? uint32_t(wide) : 0u));

    const QByteArray image = consumeBytes(in, in.remaining_bytes());
    const QString shown = RegFields::areaText(image, area);
    const qint64 start = qint64(area.firstWord) * 4;
    if (start < 0 || start >= image.size() || area.maxBytes <= 0) {
        FUZZ_CHECK(shown.isEmpty());
    } else {
        const QByteArray bytes = image.mid(int(start), int(qMin<qint64>(area.maxBytes, image.size() - start)));
        const int zero = bytes.indexOf('\0');
        FUZZ_CHECK(shown == QString::fromUtf8(zero >= 0 ? bytes.left(zero) : bytes));
    }
    FUZZ_CHECK(RegFields::identificationRows(image).size() == 5);
    return 0;
}

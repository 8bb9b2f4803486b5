// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/wordmeaning.h"

#include "core/drc/drcfields.h"
#include "core/eq/eqregisters.h"
#include "core/reg/regfields.h"
#include "core/usb/usbidentity.h"
#include "core/volume/volumegain.h"

#include "core/registerimage.h"

#include <QByteArray>

namespace
{

// Text areas of the image: first word, length in bytes and the name shown.
struct TextAreaName {
    // Register index of the area's first word; the area covers bytes / 4 words from here.
    int firstWord;
    // Area length in bytes; divided by 4 to get its word count, so a length that is not a multiple
    // of 4 leaves its last partial word outside the area.
    int bytes;
    bool usb; // decoded as the USB page does (UTF-8, else Latin-1), else as the register page (UTF-8)
    const char* name;
};

// The identification texts use the register page's areas; the USB strings are 32 bytes each.
const TextAreaName kTextAreas[] = {
    { RegFields::kVersionArea.firstWord, RegFields::kVersionArea.maxBytes, false,
        QT_TRANSLATE_NOOP("WordMeaning", "Version text") },
    { RegFields::kDateArea.firstWord, RegFields::kDateArea.maxBytes, false,
        QT_TRANSLATE_NOOP("WordMeaning", "DATE text") },
    { RegFields::kTimeArea.firstWord, RegFields::kTimeArea.maxBytes, false,
        QT_TRANSLATE_NOOP("WordMeaning", "TIME text") },
    { RegFields::kGitArea.firstWord, RegFields::kGitArea.maxBytes, false,
        QT_TRANSLATE_NOOP("WordMeaning", "GIT text") },
    { UsbIdentity::kWordManufacturer, UsbIdentity::kAreaBytes, true,
        QT_TRANSLATE_NOOP("WordMeaning", "USB manufacturer") },
    { UsbIdentity::kWordProduct, UsbIdentity::kAreaBytes, true, QT_TRANSLATE_NOOP("WordMeaning", "USB product") },
    { UsbIdentity::kWordSerial, UsbIdentity::kAreaBytes, true, QT_TRANSLATE_NOOP("WordMeaning", "USB serial number") },
};

// Linear search: an index belongs to an area when it lies in [firstWord, firstWord + bytes / 4). A
// 32-byte USB area starting at word w covers w to w + 7. The first matching entry wins, and
// nullptr means the word is not text.
const TextAreaName* textAreaOf(int index)
{
    for (const TextAreaName& a : kTextAreas) {
        if (index >= a.firstWord && index < a.firstWord + a.bytes / 4)
            return &a;
    }
    return nullptr;
}

// Uses the same "WordMeaning" context as the QT_TRANSLATE_NOOP marks, so the texts stored in the
// tables are found in the translations.
QString translated(const char* text)
{
    return QCoreApplication::translate("WordMeaning", text);
}

QString hex(uint32_t value, int digits = 8)
{
    return WordMeaning::hex(value, digits);
}

// Only a positive value gets an explicit plus; zero and negative values keep the sign
// QString::number gives. With one decimal, 3.5 gives "+3.5 dB" and -2 gives "-2.0 dB".
QString signedDb(double dB, int decimals)
{
    const QString number = QString::number(dB, 'f', decimals);
    return (dB > 0 ? QStringLiteral("+") : QString()) + number + QStringLiteral(" dB");
}

QString onOff(bool on)
{
    return on ? QCoreApplication::translate("WordMeaning", "on") : QCoreApplication::translate("WordMeaning", "off");
}

// Bits the program does not interpret but the device may use: named so that two words
// differing only there do not read alike.
QString otherBits(uint32_t value, uint32_t knownMask)
{
    // The bits outside knownMask. Value 0x12345678 with mask 0xFF leaves 0x12345600, appended as
    // ", other bits 0x12345600"; when no such bit is set, nothing is appended.
    const uint32_t rest = value & ~knownMask;
    return rest ? QStringLiteral(", ") + QCoreApplication::translate("WordMeaning", "other bits %1").arg(hex(rest))
                : QString();
}

// Types inside [0, kTypeCount) get their translated name; any other value is shown by number, so a
// stray type code still reads as something.
QString eqTypeName(int type)
{
    static const char* const names[EqRegisters::kTypeCount] = {
        QT_TRANSLATE_NOOP("WordMeaning", "peak"),
        QT_TRANSLATE_NOOP("WordMeaning", "low-pass"),
        QT_TRANSLATE_NOOP("WordMeaning", "high-pass"),
        QT_TRANSLATE_NOOP("WordMeaning", "low shelf"),
        QT_TRANSLATE_NOOP("WordMeaning", "high shelf"),
    };
    if (type >= 0 && type < EqRegisters::kTypeCount)
        return translated(names[type]);
    return QCoreApplication::translate("WordMeaning", "undefined type %1").arg(type);
}

// Set 0 is the ADC equalizer; every other set number reads as the DAC one.
QString eqSetName(int set)
{
    return set == 0 ? QCoreApplication::translate("WordMeaning", "ADC EQ")
                    : QCoreApplication::translate("WordMeaning", "DAC EQ");
}

// Set and band of an equalizer word; band -1 for the header, -2 for the spare word.
bool eqPosition(int index, int* set, int* band, bool* second)
{
    // The range runs from the header of set 0 to the word just before where a set numbered
    // kSetCount would start, i.e. the last word of the last set.
    const int first = EqRegisters::headerWord(0);
    const int last = EqRegisters::headerWord(EqRegisters::kSetCount) - 1;
    if (index < first || index > last)
        return false;
    *set = (index - first) / EqRegisters::kWordsPerSet;
    // Splitting by kWordsPerSet assumes the sets lie back to back from headerWord(0). Within a
    // set, offset 0 is the header (band -1), offset 1 the spare word (band -2), then two words per
    // band. Offset 7 gives band (7 - 2) / 2 = 2, and (7 - 2) % 2 = 1 makes it the second (Q/type)
    // word.
    const int offset = (index - first) % EqRegisters::kWordsPerSet;
    *band = offset < 2 ? -1 - offset : (offset - 2) / 2;
    *second = offset >= 2 && (offset - 2) % 2 == 1;
    return true;
}

QString msText(int ms)
{
    return QStringLiteral("%1 ms").arg(ms);
}

// The field's integer value is printed as dB as it is, with no scaling.
QString drcDb(uint32_t value, DrcField field)
{
    return QStringLiteral("%1 dB").arg(drcFieldValue(value, field));
}

QString drcMs(uint32_t value, DrcField field)
{
    return msText(drcFieldValue(value, field));
}

// The decoded fields of every word that is not part of a text area; empty when unknown.
// `adcListShifted`: word 57 selects the shifted ADC analog gain list.
QString fields(int index, uint32_t value, bool adcListShifted)
{
    int set = 0, band = 0;
    bool second = false;
    // Equalizer words are recognised by range first, so they never reach the switch below.
    if (eqPosition(index, &set, &band, &second)) {
        // Header word: the all-enable flag, plus whatever is set outside kAllEnableMask.
        if (band == -1)
            return QCoreApplication::translate("WordMeaning", "all-enable %1")
                       .arg(onOff(EqRegisters::allEnableOf(value)))
                + otherBits(value, EqRegisters::kAllEnableMask);
        // The spare word has no fields, so the raw value is shown.
        if (band == -2)
            return hex(value);
        // First word of a band pair: frequency and gain with one decimal.
        if (!second)
            return QStringLiteral("%1 Hz, %2")
                .arg(EqRegisters::frequencyOf(value))
                .arg(signedDb(EqRegisters::gainOf(value), 1));
        // Second word of a band pair: Q with three decimals and the filter type, plus any bits
        // outside the Q and type masks.
        return QStringLiteral("Q %1, %2")
                   .arg(QString::number(EqRegisters::qOf(value), 'f', 3))
                   .arg(eqTypeName(EqRegisters::typeOf(value)))
            + otherBits(value, EqRegisters::kQMask | EqRegisters::kTypeMask);
    }

    switch (index) {
    case VolumeGain::kWordLayout:
        // The protocol part prints the whole word in lower-case hexadecimal without a prefix, next
        // to the channel layout.
        return (VolumeGain::singleDacChannel(value) ? QCoreApplication::translate("WordMeaning", "one DAC channel")
                                                    : QCoreApplication::translate("WordMeaning", "two DAC channels"))
            + QStringLiteral(", ")
            + QCoreApplication::translate("WordMeaning", "protocol %1").arg(QString::number(value, 16));
    case VolumeGain::kWordAdcListSelect:
        // Zero selects the base list and any non-zero value the lower one, matching the != 0 test
        // in describe(words, index).
        return value == 0 ? QCoreApplication::translate("WordMeaning", "base list")
                          : QCoreApplication::translate("WordMeaning", "list 6 dB lower");
    case VolumeGain::kWordAdcAnalog:
    case VolumeGain::kWordDacAnalog: {
        // The ADC list depends on the selector passed in; the DAC list has a single variant.
        const QStringList list = index == VolumeGain::kWordAdcAnalog ? VolumeGain::adcAnalogGainList(adcListShifted)
                                                                     : VolumeGain::dacAnalogGainList();
        // The comparison is unsigned, so any value at or beyond the list size, however large,
        // falls to the outside-the-list text instead of indexing.
        if (value < uint32_t(list.size()))
            return QCoreApplication::translate("WordMeaning", "index %1 (%2)").arg(value).arg(list.at(int(value)));
        return QCoreApplication::translate("WordMeaning", "index %1 (outside the list)").arg(value);
    }
    case VolumeGain::kWordAdcDigital:
        // One gain byte converted to dB; bits above the low byte are reported as other bits.
        return signedDb(VolumeGain::dbFromCode(VolumeGain::byteAt(value, VolumeGain::kShiftAdc)), 1)
            + otherBits(value, 0xFFu);
    case VolumeGain::kWordDacDigital:
        // Left and right gain bytes decoded separately; bits above the low 16 are reported as
        // other bits.
        return QCoreApplication::translate("WordMeaning", "left %1, right %2")
                   .arg(signedDb(VolumeGain::dbFromCode(VolumeGain::byteAt(value, VolumeGain::kShiftDacLeft)), 1))
                   .arg(signedDb(VolumeGain::dbFromCode(VolumeGain::byteAt(value, VolumeGain::kShiftDacRight)), 1))
            + otherBits(value, 0xFFFFu);
    case UsbIdentity::kWordVidPid:
        // Each ID is shown with exactly four hexadecimal digits.
        return QStringLiteral("VID %1, PID %2")
            .arg(hex(UsbIdentity::vidOf(value), 4))
            .arg(hex(UsbIdentity::pidOf(value), 4));
    case DrcWord::kNoiseGateLevels:
        // Enable bit 31 and the three signed level bytes in bits 0-23, as drcFieldLayout places
        // them; the mask 0x80FFFFFF covers exactly those, so bits 24-30 show as other bits.
        return QCoreApplication::translate("WordMeaning", "%1, THlow %2, THhigh %3, GateVol %4")
                   .arg(onOff(drcFieldValue(value, DrcField::NoiseGateEnable)))
                   .arg(drcDb(value, DrcField::NoiseGateThLow))
                   .arg(drcDb(value, DrcField::NoiseGateThHigh))
                   .arg(drcDb(value, DrcField::NoiseGateGateVol))
            + otherBits(value, 0x80FFFFFFu);
    case DrcWord::kNoiseGateTimes:
        // The two 16-bit times fill the whole word, so there are no other bits to report.
        return QCoreApplication::translate("WordMeaning", "attack %1, release %2")
            .arg(drcMs(value, DrcField::NoiseGateAttack))
            .arg(drcMs(value, DrcField::NoiseGateRelease));
    case DrcWord::kNoiseGateDetect:
        // The detection time takes bits 16-31; anything in the low half shows as other bits.
        return QCoreApplication::translate("WordMeaning", "detection time %1")
                   .arg(drcMs(value, DrcField::NoiseGateDetectTime))
            + otherBits(value, 0xFFFF0000u);
    case DrcWord::kLimiter:
        // Enable bit 31, soft-knee bit 30 and the signed point in bits 0-7; the mask 0xC00000FF
        // covers these, leaving bits 8-29 as other bits.
        return QCoreApplication::translate("WordMeaning", "%1, soft knee %2, point %3")
                   .arg(onOff(drcFieldValue(value, DrcField::LimiterEnable)))
                   .arg(onOff(drcFieldValue(value, DrcField::LimiterSoft)))
                   .arg(drcDb(value, DrcField::LimiterPoint))
            + otherBits(value, 0xC00000FFu);
    case DrcWord::kLimiterTimes:
        return QCoreApplication::translate("WordMeaning", "attack %1, release %2")
            .arg(drcMs(value, DrcField::LimiterAttack))
            .arg(drcMs(value, DrcField::LimiterRelease));
    default:
        // An empty result makes describe fall back to the name alone through joined.
        return {};
    }
}

QString joined(const QString& name, const QString& decoded)
{
    // With no name the result is empty even when something was decoded, so a word without a name
    // never appears in a list.
    if (name.isEmpty())
        return {};
    return decoded.isEmpty() ? name : name + QStringLiteral(": ") + decoded;
}

QByteArray wordBytes(uint32_t value)
{
    // The word is written little-endian, so a text word yields its lowest byte first, in the order
    // the bytes sit in the image.
    QByteArray b(4, '\0');
    writeLe32(reinterpret_cast<uint8_t*>(b.data()), value);
    return b;
}

QString areaText(const TextAreaName& area, const QByteArray& bytes)
{
    // USB areas go through the USB page's decoder; the others through the register page's, over
    // the whole buffer as one range starting at 0.
    return area.usb ? UsbIdentity::decodeText(bytes) : RegFields::areaText(bytes, { 0, int(bytes.size()) });
}

// A text as shown in a list: quoted, control characters as \xNN so a list row stays one line.
QString quoted(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        // Characters below 0x20 and DEL become a two-digit lower-case escape, a newline giving
        // "\x0a", so one row stays one line.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace

QString WordMeaning::hex(uint32_t value, int digits)
{
    // Only the digits are upper-cased, so the prefix stays "0x": 255 with 4 digits gives "0x00FF".
    // digits is a minimum width; wider values are not cut.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString WordMeaning::name(int index)
{
    // Text areas are checked before the equalizer range and the fixed words, so an index in a text
    // area always takes the area's name.
    if (const TextAreaName* area = textAreaOf(index))
        return tr(area->name);
    int set = 0, band = 0;
    bool second = false;
    if (eqPosition(index, &set, &band, &second)) {
        if (band == -1)
            return tr("%1 header").arg(eqSetName(set));
        if (band == -2)
            return tr("%1 spare word").arg(eqSetName(set));
        // Bands count from 0 inside the code and are shown from 1.
        return (second ? tr("%1 band %2 Q/type") : tr("%1 band %2 gain/frequency")).arg(eqSetName(set)).arg(band + 1);
    }
    switch (index) {
    case VolumeGain::kWordLayout:
        return tr("Protocol word");
    case VolumeGain::kWordAdcListSelect:
        return tr("ADC analog gain list");
    case VolumeGain::kWordAdcAnalog:
        return tr("ADC analog gain");
    case VolumeGain::kWordDacAnalog:
        return tr("DAC analog gain");
    case VolumeGain::kWordAdcDigital:
        return tr("ADC digital gain");
    case VolumeGain::kWordDacDigital:
        return tr("DAC digital gain");
    case UsbIdentity::kWordVidPid:
        return tr("USB identity");
    case DrcWord::kNoiseGateLevels:
        return tr("Noise gate");
    case DrcWord::kNoiseGateTimes:
        return tr("Noise gate times");
    case DrcWord::kNoiseGateDetect:
        return tr("Noise gate detection");
    case DrcWord::kLimiter:
        return tr("Limiter");
    case DrcWord::kLimiterTimes:
        return tr("Limiter times");
    default:
        return {};
    }
}

QString WordMeaning::describe(int index, uint32_t value)
{
    if (const TextAreaName* area = textAreaOf(index)) {
        // Byte offset of this word inside its area: the third word of an area gives bytes 8-11.
        const int firstByte = 4 * (index - area->firstWord);
        return tr("%1, bytes %2-%3: %4")
            .arg(tr(area->name))
            .arg(firstByte)
            .arg(firstByte + 3)
            .arg(quoted(areaText(*area, wordBytes(value))));
    }
    // The ADC analog gain is read with the base list here, since a lone word gives no selector.
    return joined(name(index), fields(index, value, false));
}

QString WordMeaning::describe(const WordArray& words, int index)
{
    // Range check before indexing the array; the single-word overload only uses the index for
    // lookups and needs none.
    if (index < 0 || index >= kWordCount)
        return {};
    if (const TextAreaName* area = textAreaOf(index)) {
        QByteArray bytes;
        // Every word of the area is joined so the text decodes as a whole, not four bytes at a
        // time.
        for (int i = 0; i < area->bytes / 4; ++i)
            bytes += wordBytes(words[size_t(area->firstWord + i)]);
        return joined(tr(area->name), quoted(areaText(*area, bytes)));
    }
    // The list selector is read from the same image, so the ADC analog gain is looked up in the
    // list that image selects.
    return joined(name(index), fields(index, words[size_t(index)], words[size_t(VolumeGain::kWordAdcListSelect)] != 0));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/presetfile.h"

#include "core/drc/drcfields.h"
#include "core/registerimage.h"
#include "core/usb/usbidentity.h"
#include "core/volume/volumegain.h"
#include "presets/fileaccess.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace
{

// Decodes one EQ set for people to read: for each band the type name, or "none" where readSet()
// left the band's valid flag false, with its frequency, gain and Q, plus the set's all-enable
// flag. fromJson() never reads this section, so its keys can change without breaking loading.
QJsonObject eqSection(const RegisterWords& words, EqSet set)
{
    // Zero-initialised, so all five flags start false before readSet() is given them.
    std::array<bool, 5> valid {};
    const DeviceBands bands = readSet(words, set, &valid);
    QJsonArray list;
    for (size_t j = 0; j < bands.size(); ++j) {
        const DeviceBand& b = bands[j];
        QJsonObject o;
        o.insert(QStringLiteral("type"), valid[j] ? filterTypeName(b.type) : QStringLiteral("none"));
        o.insert(QStringLiteral("frequencyHz"), b.frequencyHz);
        o.insert(QStringLiteral("gainDb"), b.gainDb());
        o.insert(QStringLiteral("q"), b.q());
        list.append(o);
    }
    QJsonObject o;
    o.insert(QStringLiteral("allEnable"), allEnableOf(words, set));
    o.insert(QStringLiteral("bands"), list);
    return o;
}

// The analog gains are written as the raw register values. The digital gains are written as dB,
// each decoded from one byte; the left and right DAC bytes sit in the same word at different
// shifts.
QJsonObject gainsSection(const RegisterWords& words)
{
    using namespace VolumeGain;
    QJsonObject o;
    // Written as a double because JSON numbers are doubles, and a 32-bit word fits one exactly.
    o.insert(QStringLiteral("adcAnalogIndex"), double(words[kWordAdcAnalog]));
    o.insert(QStringLiteral("dacAnalogIndex"), double(words[kWordDacAnalog]));
    o.insert(QStringLiteral("adcDigitalDb"), dbFromCode(byteAt(words[kWordAdcDigital], kShiftAdc)));
    o.insert(QStringLiteral("dacLeftDigitalDb"), dbFromCode(byteAt(words[kWordDacDigital], kShiftDacLeft)));
    o.insert(QStringLiteral("dacRightDigitalDb"), dbFromCode(byteAt(words[kWordDacDigital], kShiftDacRight)));
    return o;
}

QJsonObject dynamicsSection(const RegisterWords& words)
{
    // Each field names its word through its layout, and drcFieldValue() then takes the field out
    // of that word. The enable and soft-knee flags are written as booleans, with any nonzero value
    // as true.
    const auto field = [&](DrcField f) { return drcFieldValue(words[size_t(drcFieldLayout(f).word)], f); };
    QJsonObject gate;
    gate.insert(QStringLiteral("enabled"), field(DrcField::NoiseGateEnable) != 0);
    gate.insert(QStringLiteral("thresholdLowDb"), field(DrcField::NoiseGateThLow));
    gate.insert(QStringLiteral("thresholdHighDb"), field(DrcField::NoiseGateThHigh));
    gate.insert(QStringLiteral("gateVolumeDb"), field(DrcField::NoiseGateGateVol));
    gate.insert(QStringLiteral("attackMs"), field(DrcField::NoiseGateAttack));
    gate.insert(QStringLiteral("releaseMs"), field(DrcField::NoiseGateRelease));
    gate.insert(QStringLiteral("detectMs"), field(DrcField::NoiseGateDetectTime));
    QJsonObject limiter;
    limiter.insert(QStringLiteral("enabled"), field(DrcField::LimiterEnable) != 0);
    limiter.insert(QStringLiteral("softKnee"), field(DrcField::LimiterSoft) != 0);
    limiter.insert(QStringLiteral("pointDb"), field(DrcField::LimiterPoint));
    limiter.insert(QStringLiteral("attackMs"), field(DrcField::LimiterAttack));
    limiter.insert(QStringLiteral("releaseMs"), field(DrcField::LimiterRelease));
    QJsonObject o;
    o.insert(QStringLiteral("noiseGate"), gate);
    o.insert(QStringLiteral("limiter"), limiter);
    return o;
}

// Rebuilds a text area from kAreaBytes / 4 consecutive words starting at `first`, each stored
// little-endian. Word first gives bytes 0..3, word first + 1 gives bytes 4..7, and so on; bytes
// past the last whole word stay zero.
QString textArea(const RegisterWords& words, int first)
{
    QByteArray area(UsbIdentity::kAreaBytes, '\0');
    for (int i = 0; i < UsbIdentity::kAreaBytes / 4; ++i)
        writeLe32(reinterpret_cast<uint8_t*>(area.data()) + 4 * i, words[size_t(first + i)]);
    return UsbIdentity::decodeText(area);
}

QJsonObject usbSection(const RegisterWords& words)
{
    using namespace UsbIdentity;
    // Four lowercase hex digits, zero-padded: 4660 gives "0x1234".
    const auto hex4 = [](uint16_t v) { return QStringLiteral("0x%1").arg(v, 4, 16, QLatin1Char('0')); };
    QJsonObject o;
    o.insert(QStringLiteral("vendorId"), hex4(vidOf(words[kWordVidPid])));
    o.insert(QStringLiteral("productId"), hex4(pidOf(words[kWordVidPid])));
    o.insert(QStringLiteral("manufacturer"), textArea(words, kWordManufacturer));
    o.insert(QStringLiteral("product"), textArea(words, kWordProduct));
    o.insert(QStringLiteral("serial"), textArea(words, kWordSerial));
    return o;
}

} // namespace

namespace PresetFile
{

// Writes the format and version that fromJson() checks, the device strings, a date and the raw
// words, then the decoded sections, all taken from preset.words.
QByteArray toJson(const Preset& preset)
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(kFormat));
    root.insert(QStringLiteral("version"), kVersion);
    QJsonObject device;
    device.insert(QStringLiteral("product"), preset.deviceProduct);
    device.insert(QStringLiteral("serial"), preset.deviceSerial);
    root.insert(QStringLiteral("device"), device);
    // A preset without a valid date is stamped with the current UTC time, so every saved file
    // carries one.
    const QDateTime date = preset.date.isValid() ? preset.date : QDateTime::currentDateTimeUtc();
    root.insert(QStringLiteral("date"), date.toUTC().toString(Qt::ISODate));
    QJsonArray words;
    for (uint32_t w : preset.words)
        words.append(double(w)); // exact: every 32-bit value fits a double
    root.insert(QStringLiteral("words"), words);
    QJsonObject eq;
    eq.insert(QStringLiteral("adc"), eqSection(preset.words, EqSet::Adc));
    eq.insert(QStringLiteral("dac"), eqSection(preset.words, EqSet::Dac));
    root.insert(QStringLiteral("eq"), eq);
    root.insert(QStringLiteral("gains"), gainsSection(preset.words));
    root.insert(QStringLiteral("dynamics"), dynamicsSection(preset.words));
    root.insert(QStringLiteral("usb"), usbSection(preset.words));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The version as the file gives it, for a message: a number, a quoted string, or what it is.
static QString versionText(const QJsonValue& version)
{
    // Used only for the error message. A string is cut to 40 characters so that a long value does
    // not flood the message; a bool, null, array or object falls through to the last case.
    if (version.isDouble())
        return QString::number(version.toDouble());
    if (version.isString())
        return QStringLiteral("\"%1\"").arg(version.toString().left(40));
    if (version.isUndefined())
        return QStringLiteral("(missing)");
    return QCoreApplication::translate("PresetFile", "(not a number)");
}

// The checks run in this order and stop at the first failure. Everything is built in a local
// Preset and copied to `out` only at the end. The device strings and the date are optional:
// missing ones give empty strings and an invalid date.
bool fromJson(const QByteArray& json, Preset* out, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull()) {
        *error = QStringLiteral("not a JSON file (%1 at byte %2)").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    // A top-level array fails here, as does a wrong or missing "format".
    if (!doc.isObject() || doc.object().value(QStringLiteral("format")).toString() != QLatin1String(kFormat)) {
        *error = QStringLiteral("not a velmo Korvi preset (\"format\" is not \"%1\")").arg(QLatin1String(kFormat));
        return false;
    }
    const QJsonObject root = doc.object();
    const QJsonValue version = root.value(QStringLiteral("version"));
    // JSON numbers are doubles, so 1 and 1.0 pass, while the string "1" or the number 1.5 fail.
    if (!version.isDouble() || version.toDouble() != kVersion) {
        *error = QStringLiteral("preset version %1 is not supported (this program reads version %2)")
                     .arg(versionText(version))
                     .arg(kVersion);
        return false;
    }
    const QJsonValue wordsValue = root.value(QStringLiteral("words"));
    if (!wordsValue.isArray()) {
        *error = QStringLiteral("the preset has no \"words\" array");
        return false;
    }
    const QJsonArray words = wordsValue.toArray();
    // The expected length comes from the RegisterWords array in Preset.
    if (words.size() != int(Preset().words.size())) {
        *error = QStringLiteral("the \"words\" array holds %1 values; a preset has %2")
                     .arg(words.size())
                     .arg(Preset().words.size());
        return false;
    }
    Preset p;
    for (int i = 0; i < words.size(); ++i) {
        const QJsonValue v = words.at(i);
        const double d = v.toDouble(-1.0);
        if (!v.isDouble() || d < 0.0 || d > 4294967295.0 || std::floor(d) != d) {
            *error = QStringLiteral("word %1 is not an integer from 0 to 4294967295").arg(i);
            return false;
        }
        p.words[size_t(i)] = uint32_t(d);
    }
    // A missing or non-object "device" gives an empty object, and hence empty strings.
    const QJsonObject device = root.value(QStringLiteral("device")).toObject();
    p.deviceProduct = device.value(QStringLiteral("product")).toString();
    p.deviceSerial = device.value(QStringLiteral("serial")).toString();
    // A missing or unparsable date gives an invalid QDateTime, which toJson() replaces with the
    // time of the next save.
    p.date = QDateTime::fromString(root.value(QStringLiteral("date")).toString(), Qt::ISODate);
    *out = p;
    return true;
}

// Reading is capped at kMaxFileBytes. The two kinds of failure are worded differently: "cannot
// open" for a problem with the file itself, and the bare reason for a problem with its contents,
// both after the path.
bool load(const QString& path, Preset* out, QString* error)
{
    QByteArray bytes;
    QString why;
    if (!FileAccess::readRegularFile(path, kMaxFileBytes, &bytes, &why)) {
        *error = QStringLiteral("%1: cannot open: %2").arg(path, why);
        return false;
    }
    if (!fromJson(bytes, out, &why)) {
        *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    return true;
}

// Serialises with toJson() and writes through the same path as any other whole-file export.
bool save(const QString& path, const Preset& preset, QString* error)
{
    return writeAtomically(path, toJson(preset), error);
}

// Adds the path and "cannot write" to the reason from FileAccess::writeWholeFile(), which names no
// file.
bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QString why;
    if (!FileAccess::writeWholeFile(path, bytes, &why)) {
        *error = QStringLiteral("%1: cannot write: %2").arg(path, why);
        return false;
    }
    return true;
}

} // namespace PresetFile

// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/eqtext.h"

#include "core/eq/eqregisters.h"
#include "core/eq/portablemath.h"
#include "presets/fileaccess.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace
{

// A number as either notation writes it; NumberFormat reads it as the whole file does.
const QString kNumber = QStringLiteral("([-+]?(?:\\d[\\d.,]*|[.,]\\d+)(?:[eE][-+]?\\d+)?)");

// The translation context of what an import says about the file (the CLI prints it as written).
struct EqTextNotes {
    Q_DECLARE_TR_FUNCTIONS(EqTextNotes)
};

// How the file writes its numbers, decided once for the whole file.
struct NumberFormat {
    bool decimalComma = false; // "4,0" and "8.000" (thousands dot) instead of "4.0" and "8000"

    // With decimal commas a number may group its whole part in threes with dots and hold at most
    // one comma. The dots are dropped and the comma becomes a point, so "1.000,5" reads as 1000.5.
    // With decimal points any comma fails. A non-finite result is refused as well.
    bool read(const QString& s, double* v) const
    {
        QString t = s;
        if (decimalComma) {
            static const QRegularExpression commaNumber(
                QStringLiteral("^[-+]?(?:\\d{1,3}(?:\\.\\d{3})+|\\d+)?(?:,\\d*)?(?:[eE][-+]?\\d+)?$"));
            if (!commaNumber.match(t).hasMatch())
                return false;
            t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        } else if (t.contains(QLatin1Char(','))) {
            return false;
        }
        bool ok = false;
        *v = t.toDouble(&ok);
        return ok && std::isfinite(*v);
    }
};

// hasGain says whether a filter of this name must carry a "Gain ... dB" field.
struct TypeInfo {
    const char* name;
    EqFilterType type;
    bool hasGain;
};

// Names as both programs write them, upper-cased.
const TypeInfo kTypes[] = {
    { "PK", EqFilterType::Peak, true },
    { "PEQ", EqFilterType::Peak, true },
    { "MODAL", EqFilterType::Peak, true },
    { "LS", EqFilterType::LowShelf, true },
    { "LSC", EqFilterType::LowShelf, true },
    { "LSQ", EqFilterType::LowShelf, true },
    { "HS", EqFilterType::HighShelf, true },
    { "HSC", EqFilterType::HighShelf, true },
    { "HSQ", EqFilterType::HighShelf, true },
    { "LP", EqFilterType::LowPass, false },
    { "LPQ", EqFilterType::LowPass, false },
    { "HP", EqFilterType::HighPass, false },
    { "HPQ", EqFilterType::HighPass, false },
};

// Prefixes a message with its 1-based line number, the form every error and note of an import
// takes.
QString lineError(int line, const QString& why)
{
    return EqTextNotes::tr("line %1: %2").arg(line).arg(why);
}

// Parses the part after "Filter N:". Returns false with the reason in `why`; sets `skip` for
// OFF filters and REW's "None".
bool parseFilter(const QString& body, const NumberFormat& numbers, TextFilter* f, bool* skip, QString* why)
{
    // Group 2 is the type and may carry a second word of digits and "dB", as in "LSC 10.8 dB".
    // Group 3 is everything after it, for the field searches below.
    static const QRegularExpression head(
        QStringLiteral("^\\s*(ON|OFF)\\s+(\\S+(?:\\s+[\\d.,]+\\s*dB(?=\\s|$))?)\\s*(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    // Shelves with a slope: "LSC 10.8 dB" (dB per octave) and "LS 6dB" / "LS 12dB" (fixed).
    static const QRegularExpression slopeShelf(QStringLiteral("^(LSC|HSC|LS|HS)([\\d.,]+)DB$"));
    const auto toFiniteDouble = [&numbers](const QString& s, double* v) { return numbers.read(s, v); };
    const QRegularExpressionMatch m = head.match(body);
    if (!m.hasMatch()) {
        *why = EqTextNotes::tr("expected ON or OFF and a filter type after the colon");
        return false;
    }
    // Upper-cased with spaces removed, so "lsc 10.8 dB" becomes "LSC10.8DB" for slopeShelf and the
    // names match kTypes.
    const QString typeText = m.captured(2).toUpper().remove(QLatin1Char(' '));
    // OFF lines and "None" return before the type is checked, so an unknown type on an OFF line is
    // no error.
    if (m.captured(1).compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0 || typeText == QLatin1String("NONE")) {
        *skip = true;
        return true;
    }
    *skip = false;
    const TypeInfo* info = nullptr;
    QString baseType = typeText;
    const QRegularExpressionMatch sm = slopeShelf.match(typeText);
    if (sm.hasMatch()) {
        baseType = sm.captured(1);
        double slope = 0.0;
        // A "C" shelf takes any slope above 0 dB per octave. Plain LS and HS take only 6 or 12 dB,
        // kept as corner order 1 or 2.
        if (baseType.endsWith(QLatin1Char('C'))) {
            if (!toFiniteDouble(sm.captured(2), &slope) || slope <= 0.0) {
                *why = EqTextNotes::tr("shelf slope %1 dB per octave is not a number above 0").arg(sm.captured(2));
                return false;
            }
            f->slopeDbPerOctave = slope;
        } else if (sm.captured(2) == QLatin1String("6") || sm.captured(2) == QLatin1String("12")) {
            f->cornerOrder = sm.captured(2) == QLatin1String("6") ? 1 : 2;
        } else {
            // Clearing the base type makes the lookup below fail, so the filter is reported as an
            // unknown type.
            baseType = QString(); // "LS 18dB": no such shelf
        }
    }
    for (const TypeInfo& t : kTypes) {
        if (baseType == QString::fromLatin1(t.name))
            info = &t;
    }
    if (!info) {
        *why = EqTextNotes::tr("filter type %1 is not one the device has (PK, LS, HS, LP, HP)").arg(m.captured(2));
        return false;
    }
    f->type = info->type;

    // Each field found is cut out of this text, so whatever remains at the end is text no field
    // accounts for.
    QString rest = m.captured(3);
    static const QRegularExpression fc(QStringLiteral("\\bFc\\s+") + kNumber + QStringLiteral("\\s*(k?Hz)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression gain(QStringLiteral("\\bGain\\s+") + kNumber + QStringLiteral("\\s*dB\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression q(
        QStringLiteral("\\bQ\\s+") + kNumber + QStringLiteral("(?=\\s|$)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bw(QStringLiteral("\\bBW\\s+Oct\\s+") + kNumber + QStringLiteral("(?=\\s|$)"),
        QRegularExpression::CaseInsensitiveOption);

    double v = 0.0;
    QRegularExpressionMatch fm = fc.match(rest);
    if (!fm.hasMatch() || !toFiniteDouble(fm.captured(1), &v)) {
        *why = EqTextNotes::tr("no frequency (\"Fc <number> Hz\")");
        return false;
    }
    // The unit decides the scale: "Fc 1.5 kHz" gives 1500 Hz.
    if (fm.captured(2).compare(QLatin1String("kHz"), Qt::CaseInsensitive) == 0)
        v *= 1000.0;
    if (v <= 0.0) {
        *why = EqTextNotes::tr("frequency %1 Hz is not above 0").arg(v);
        return false;
    }
    f->frequencyHz = v;
    rest.remove(fm.capturedStart(), fm.capturedLength());

    // Gain is required only for types that have one. A gain given to LP or HP is still stored and
    // reported as ignored when the band is built.
    const QRegularExpressionMatch gm = gain.match(rest);
    if (gm.hasMatch()) {
        if (!toFiniteDouble(gm.captured(1), &v)) {
            *why = EqTextNotes::tr("gain %1 is not a number").arg(gm.captured(1));
            return false;
        }
        f->gainDb = v;
        rest.remove(gm.capturedStart(), gm.capturedLength());
    } else if (info->hasGain) {
        *why = EqTextNotes::tr("no gain (\"Gain <number> dB\")");
        return false;
    }

    const QRegularExpressionMatch qm = q.match(rest);
    const QRegularExpressionMatch bm = bw.match(rest);
    // Q is taken before a bandwidth. If both are written, the BW field stays in the remaining text
    // and the line fails as unexpected text.
    if (qm.hasMatch()) {
        if (!toFiniteDouble(qm.captured(1), &v) || v <= 0.0) {
            *why = EqTextNotes::tr("Q %1 is not a number above 0").arg(qm.captured(1));
            return false;
        }
        f->q = v;
        rest.remove(qm.capturedStart(), qm.capturedLength());
    } else if (bm.hasMatch()) {
        if (!toFiniteDouble(bm.captured(1), &v) || v <= 0.0) {
            *why = EqTextNotes::tr("bandwidth %1 octaves is not a number above 0").arg(bm.captured(1));
            return false;
        }
        // Bandwidth N octaves between the -3 dB points: Q = sqrt(2^N) / (2^N - 1), written so
        // that no width overflows into NaN: 1 / (2 sinh(x)) = 1 / (e^x - e^-x), x = N ln2 / 2.
        const double x = v * 0.34657359027997264; // ln 2 / 2
        const double q = 1.0 / (portable::exp(x) - portable::exp(-x));
        // A very wide bandwidth makes e^x infinite, so Q becomes 0 and is refused here.
        if (!std::isfinite(q) || q <= 0.0) {
            *why = EqTextNotes::tr("bandwidth %1 octaves is too wide for any filter").arg(bm.captured(1));
            return false;
        }
        f->q = q;
        rest.remove(bm.capturedStart(), bm.capturedLength());
    }
    // Any leftover text, such as a second Q or a field in the wrong form, rejects the line.
    if (!rest.trimmed().isEmpty()) {
        *why = EqTextNotes::tr("unexpected text \"%1\"").arg(rest.simplified());
        return false;
    }
    return true;
}

// Values in the usual range use fixed decimals. 1e7 gives "1e+07" and 0.001 gives "0.001", while 0
// stays in fixed form.
QString formatValue(double v, int decimals)
{
    // Far outside any device range a value is shown in short exponent form, never 300 digits.
    if (std::abs(v) >= 1e6 || (v != 0.0 && std::abs(v) < 0.005))
        return QString::number(v, 'g', 3);
    return QString::number(v, 'f', decimals);
}

// The first line that writes numbers the other way, or 0: a file that writes both decimal
// commas and decimal points cannot be read without guessing.
struct FormatVote {
    int commaLine = 0; // a decimal comma ("4,0", "1.000,5")
    int commaAmbiguousLine = 0; // "1,000": a decimal comma or a thousands comma
    int pointLine = 0; // a decimal point that is no thousands dot ("4.0", "0.70")
};

// Tokens start with a digit not preceded by a letter, digit, dot or comma. A leading "Filter N:"
// is cut off so the filter number casts no vote. For "1.000,5" the comma votes comma and the whole
// part "1.000" is a thousands grouping, so no point vote. "4.0" votes point. Only the first line
// of each kind is kept.
void voteNumbers(const QString& body, int lineNo, FormatVote* vote)
{
    static const QRegularExpression token(QStringLiteral("(?<![\\w.,])\\d[\\d.,]*"));
    static const QRegularExpression thousands(QStringLiteral("^\\d{1,3}(?:\\.\\d{3})+$"));
    static const QRegularExpression commaThousands(QStringLiteral("^\\d{1,3},\\d{3}$"));
    static const QRegularExpression countLabel(
        QStringLiteral("^\\s*Filter\\s*\\d*\\s*:"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch label = countLabel.match(body);
    const QString values = label.hasMatch() ? body.mid(label.capturedEnd()) : body;
    QRegularExpressionMatchIterator it = token.globalMatch(values);
    while (it.hasNext()) {
        QString t = it.next().captured(0);
        // Trailing dots and commas are punctuation, not part of the number.
        while (t.endsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char(',')))
            t.chop(1);
        const int comma = t.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            int& line = commaThousands.match(t).hasMatch() ? vote->commaAmbiguousLine : vote->commaLine;
            if (line == 0)
                line = lineNo;
        }
        const QString whole = comma >= 0 ? t.left(comma) : t;
        if (whole.contains(QLatin1Char('.')) && !thousands.match(whole).hasMatch() && vote->pointLine == 0)
            vote->pointLine = lineNo;
    }
}

// The channels a "Channel:" line selects include both of the main pair.
bool selectsMainPair(const QString& selection)
{
    // Names are split on spaces and commas, case-insensitively. "L R" and "1,2" select the pair;
    // "L" alone or "C SUB" do not.
    const QStringList names
        = selection.toUpper().split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (names.contains(QStringLiteral("ALL")))
        return true;
    const bool left = names.contains(QStringLiteral("L")) || names.contains(QStringLiteral("1"));
    const bool right = names.contains(QStringLiteral("R")) || names.contains(QStringLiteral("2"));
    return left && right;
}

} // namespace

// Two passes. The first decides the number format from the Filter and Preamp lines. The second
// reads every line with that format and stops at the first error. Nothing is written to out unless
// the whole text is read.
bool parseEqText(const QString& text, EqText* out, QString* error)
{
    static const QRegularExpression filterLine(
        QStringLiteral("^\\s*Filter\\s*(\\d+)?\\s*:(.*)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression preampLine(
        QStringLiteral("^\\s*Preamp\\s*:\\s*") + kNumber + QStringLiteral("\\s*dB\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression otherCommand(QStringLiteral("^\\s*[A-Za-z][A-Za-z ]*:"));
    static const QRegularExpression channelLine(
        QStringLiteral("^\\s*Channel\\s*:(.*)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression graphicEqLine(
        QStringLiteral("^\\s*GraphicEQ\\s*:"), QRegularExpression::CaseInsensitiveOption);
    // REW's header: "Filter Settings file", then the program and version ("Room EQ V5.19").
    static const QRegularExpression rewHeader(
        QStringLiteral("^(?:Filter Settings file|Room EQ V\\d\\S*)$"), QRegularExpression::CaseInsensitiveOption);

    // Text the plain-text check refuses ends the import with that check's error.
    if (!FileAccess::isPlainText(text, error))
        return false;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    // A REW header anywhere in the text lets the second pass pass over free-form lines.
    const bool rew = std::any_of(
        lines.begin(), lines.end(), [](const QString& l) { return rewHeader.match(l.trimmed()).hasMatch(); });

    // The number format of the file as a whole.
    FormatVote vote;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // Only Filter and Preamp lines vote, so numbers in headers or comments cannot sway the
        // format.
        if (filterLine.match(line).hasMatch()
            || line.trimmed().startsWith(QLatin1String("Preamp"), Qt::CaseInsensitive))
            voteNumbers(line, i + 1, &vote);
    }
    NumberFormat numbers;
    // The error is placed at the later of the two conflicting lines and names both.
    if (vote.pointLine && (vote.commaLine || vote.commaAmbiguousLine)) {
        *error = lineError(std::max(vote.pointLine, vote.commaLine ? vote.commaLine : vote.commaAmbiguousLine),
            EqTextNotes::tr("the file writes numbers both with decimal commas (line %1) and decimal points (line %2); "
                            "which is meant cannot be told")
                .arg(vote.commaLine ? vote.commaLine : vote.commaAmbiguousLine)
                .arg(vote.pointLine));
        return false;
    }
    // "1,000" alone cannot be settled. Beside a clear decimal comma it is read as a decimal comma,
    // 1.0.
    if (vote.commaAmbiguousLine && !vote.commaLine) {
        *error = lineError(vote.commaAmbiguousLine,
            EqTextNotes::tr(
                "a number like \"1,000\" may be a decimal comma or a thousands comma, and no other number in the "
                "file tells which; write it as 1000 or 1,0"));
        return false;
    }
    numbers.decimalComma = vote.commaLine != 0;

    EqText result;
    // mainPair starts true, so every filter before the first "Channel:" line is taken without a
    // note.
    int channelLineNo = 0; // the "Channel:" line in force, 0 before any
    QString channels;
    bool mainPair = true;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString line = lines.at(i);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch fm = filterLine.match(line);
        if (fm.hasMatch()) {
            TextFilter f;
            f.line = lineNo;
            bool skip = false;
            QString why;
            if (!parseFilter(fm.captured(2), numbers, &f, &skip, &why)) {
                *error = lineError(lineNo, why);
                return false;
            }
            // OFF filters are skipped before the channel check, so they produce no channel note.
            if (skip)
                continue;
            if (!mainPair) {
                result.notes << lineError(lineNo,
                    EqTextNotes::tr("filter skipped: it acts on channels %1 (\"Channel:\" on line %2), not on L and R")
                        .arg(channels)
                        .arg(channelLineNo));
                continue;
            }
            if (channelLineNo)
                result.notes << lineError(lineNo,
                    EqTextNotes::tr("filter taken: it acts on channels %1 (\"Channel:\" on line %2)")
                        .arg(channels)
                        .arg(channelLineNo));
            result.filters.append(f);
            continue;
        }
        // A later Preamp line replaces an earlier one.
        if (trimmed.startsWith(QLatin1String("Preamp"), Qt::CaseInsensitive)) {
            const QRegularExpressionMatch pm = preampLine.match(line);
            double v = 0.0;
            if (!pm.hasMatch() || !numbers.read(pm.captured(1), &v)) {
                *error = lineError(lineNo, EqTextNotes::tr("expected \"Preamp: <number> dB\""));
                return false;
            }
            result.preampDb = v;
            continue;
        }
        // The selection is shortened to 80 characters for the notes. The line is not consumed
        // here: in a non-REW file it then matches otherCommand and is listed as ignored.
        if (const QRegularExpressionMatch cm = channelLine.match(line); cm.hasMatch()) {
            channelLineNo = lineNo;
            channels = cm.captured(1).simplified().left(80);
            mainPair = selectsMainPair(channels);
        }
        // GraphicEQ only sets the flag and also falls through to the ignored list.
        if (graphicEqLine.match(line).hasMatch())
            result.graphicEq = true;
        // REW writes a free-form header (program, date, notes); Equalizer APO has further
        // commands (Channel:, Device:, Include:, ...) that do not concern one set's bands.
        if (rew)
            continue;
        if (otherCommand.match(line).hasMatch()) {
            result.ignored << lineError(lineNo, trimmed.left(200));
            continue;
        }
        *error = lineError(lineNo, EqTextNotes::tr("not an equalizer line: \"%1\"").arg(trimmed.left(200)));
        return false;
    }
    *out = result;
    return true;
}

// Converts one parsed filter into device fields. Each rounding, clamping or conversion appends a
// change tagged with the 0-based band.
DeviceBand deviceBandFromText(const TextFilter& filter, int band, QVector<EqChange>* changes)
{
    using namespace EqLimits;
    const auto note = [&](const QString& what) {
        changes->append({ band, EqTextNotes::tr("band %1 (line %2): %3").arg(band + 1).arg(filter.line).arg(what) });
    };
    // Brings v to a multiple of 1/scale within [lo, hi] and says what happened.
    const auto fit = [&](const QString& name, double v, double scale, int lo, int hi, int decimals,
                         const QString& unit) {
        if (std::isnan(v)) { // never from the parser; no NaN reaches a cast
            note(EqTextNotes::tr("%1 is not a number, %2%3 used").arg(name, formatValue(lo / scale, decimals), unit));
            return lo;
        }
        // The value is scaled, rounded, then clamped. Gain 12.34 dB at scale 10 gives 123.4,
        // rounded to 123, noted as "rounded to 12.3 dB". A clamped value gets the clamp note
        // instead.
        const double rounded = std::round(v * scale);
        const int clamped = int(std::clamp(rounded, double(lo), double(hi)));
        if (rounded != clamped)
            note(EqTextNotes::tr("%1 %2%4 clamped to %3%4")
                     .arg(name, formatValue(v, 2), formatValue(clamped / scale, decimals), unit));
        else if (rounded != v * scale)
            note(EqTextNotes::tr("%1 %2%4 rounded to %3%4")
                     .arg(name, QString::number(v), formatValue(clamped / scale, decimals), unit));
        return clamped;
    };

    DeviceBand b;
    b.type = filter.type;
    const bool hasGain = filter.type != EqFilterType::LowPass && filter.type != EqFilterType::HighPass;
    // The gain the device will hold, for converting other shelf forms (its notes come later).
    const double fileGain = filter.gainDb.value_or(0.0);
    // The gain in tenths of a dB, rounded and clamped as the gain field will be. Shelf conversions
    // below therefore use the gain the band actually holds.
    const double heldGainDb = std::isnan(fileGain)
        ? 0.0
        : std::clamp(std::round(fileGain * 10.0), double(kMinGain10), double(kMaxGain10)) / 10.0;
    // The device's shelf is the cookbook's: Fc the centre (half the gain in dB), a Q. Other
    // shelf forms are converted with the gain the device will hold.
    double frequencyHz = filter.frequencyHz;
    std::optional<double> q = filter.q;
    const bool lowShelf = filter.type == EqFilterType::LowShelf;
    // For 6 dB, A = 10^(6/40) ≈ 1.413.
    const double a = portable::pow10(heldGainDb / 40.0); // the cookbook's A
    // Q of a cookbook shelf with slope S: 1/Q^2 = (A + 1/A)(1/S - 1) + 2.
    const auto shelfQ = [a](double s) { return 1.0 / std::sqrt((a + 1.0 / a) * (1.0 / s - 1.0) + 2.0); };
    const QString typeName = lowShelf ? QStringLiteral("LS") : QStringLiteral("HS");
    if (filter.slopeDbPerOctave) {
        // S = 1 is the steepest monotonic shelf, 12 dB per octave; the slope scales with S.
        const double slope = std::min(*filter.slopeDbPerOctave, 12.0);
        if (slope != *filter.slopeDbPerOctave)
            note(EqTextNotes::tr("shelf slope %1 dB per octave is steeper than a shelf can be; 12 dB per octave used")
                     .arg(formatValue(*filter.slopeDbPerOctave, 2)));
        // "LSC 10.8 dB" gives S = 0.9. Only LS and HS reach here, since the parser sets a slope or
        // order only for shelves.
        const double s = slope / 12.0;
        q = shelfQ(s);
        note(EqTextNotes::tr("%1C slope %2 dB per octave (S %3) taken as Q %4")
                 .arg(typeName, formatValue(slope, 1), formatValue(s, 2), formatValue(*q, 2)));
    } else if (filter.cornerOrder > 0) {
        // A fixed-slope shelf of order n: the flat line plus a low-pass (high-pass) at the corner
        // frequency. Its centre lies g^(1/2n) above (below) the corner, g the linear gain.
        const int order = filter.cornerOrder;
        // "LS 12dB" at 6 dB: factor = 10^(6/80) ≈ 1.189, so a 100 Hz corner becomes a 118.9 Hz
        // centre with Q ≈ 0.7071.
        const double factor = portable::pow10(heldGainDb / (40.0 * order)); // g^(1/2n), g = 10^(gain/20)
        frequencyHz = lowShelf ? filter.frequencyHz * factor : filter.frequencyHz / factor;
        q = order == 1 ? shelfQ(0.5) : 1.0 / std::sqrt(2.0);
        note(EqTextNotes::tr("%1 %2dB: corner %3 Hz taken as centre %4 Hz, Q %5")
                 .arg(typeName, QString::number(6 * order), formatValue(filter.frequencyHz, 1),
                     formatValue(frequencyHz, 1), formatValue(*q, 2)));
    }
    b.frequencyHz = fit(
        EqTextNotes::tr("frequency"), frequencyHz, 1.0, kMinFrequencyHz, kMaxFrequencyHz, 0, QStringLiteral(" Hz"));
    if (hasGain) {
        b.gain10 = fit(EqTextNotes::tr("gain"), fileGain, 10.0, kMinGain10, kMaxGain10, 1, QStringLiteral(" dB"));
    } else {
        b.gain10 = 0;
        if (filter.gainDb && *filter.gainDb != 0.0)
            note(EqTextNotes::tr("gain %1 dB ignored: low-pass and high-pass have none").arg(*filter.gainDb));
    }
    // Slope and fixed-order shelves always set q, so the 0.7 default (q10 = 7) applies only to
    // filters written without Q or bandwidth.
    if (q) {
        b.q10 = fit(QStringLiteral("Q"), *q, 10.0, kMinQ10, kMaxQ10, 1, QString());
    } else {
        b.q10 = 7;
        note(EqTextNotes::tr("no Q given, 0.7 used"));
    }
    return b;
}

// Builds the register words for the set and the list of changes. File-wide notes come first with
// band −1, then the band notes in band order.
EqImport importEqText(const RegisterWords& words, EqSet set, const EqText& text)
{
    EqImport result;
    result.filterCount = text.filters.size();
    result.tooManyFilters = text.filters.size() > 5;
    for (const QString& line : text.ignored)
        result.changes.append({ -1, EqTextNotes::tr("%1 ignored").arg(line) });
    if (result.tooManyFilters)
        result.changes.append(
            { -1, EqTextNotes::tr("the file has %1 filters; only the first 5 were used").arg(text.filters.size()) });

    for (const QString& note : text.notes)
        result.changes.append({ -1, note });

    // The first five filters, each on a band that can hold its type: the bands are in series,
    // so moving a filter to another band keeps the response.
    QVector<TextFilter> placed;
    // At most the first five filters are considered. A filter goes on the next band if that band
    // takes its type. Otherwise it is put first if band 0 takes it, no placed filter has its type,
    // and the current first filter can move to band 1. Any other filter is left out, which leaves
    // a band flat.
    for (int i = 0; i < std::min(5, int(text.filters.size())); ++i) {
        const TextFilter& f = text.filters.at(i);
        if (eqBandTakesType(int(placed.size()), f.type)) {
            placed.append(f);
            continue;
        }
        if (eqBandTakesType(0, f.type)
            && std::none_of(placed.begin(), placed.end(), [&](const TextFilter& p) { return p.type == f.type; })
            && (placed.isEmpty() || eqBandTakesType(1, placed.front().type))) {
            placed.prepend(f);
            result.changes.append({ 0,
                EqTextNotes::tr(
                    "line %1: high shelf put on band 1, the only band that holds one (the bands are in series, so the "
                    "response is the same)")
                    .arg(f.line) });
            continue;
        }
        result.changes.append({ -1,
            EqTextNotes::tr("line %1: left out: only band 1 holds a high shelf and it holds another already")
                .arg(f.line) });
    }

    // Starting from the set as it stands keeps the frequency and Q of bands the file does not
    // fill. Only their type and gain are made flat.
    DeviceBands bands = readSet(words, set);
    for (int j = 0; j < 5; ++j) {
        if (j < placed.size()) {
            bands[size_t(j)] = deviceBandFromText(placed.at(j), j, &result.changes);
        } else {
            DeviceBand& b = bands[size_t(j)];
            b.type = EqFilterType::Peak;
            b.gain10 = 0;
            result.changes.append({ j, EqTextNotes::tr("band %1: not in the file, set flat (peak, 0 dB)").arg(j + 1) });
        }
    }
    result.words = writeSet(words, set, bands);
    // The set's ALL_EN is switched on when it was off, with a note.
    if (!allEnableOf(words, set)) {
        result.words = withAllEnable(result.words, set, true);
        result.changes.append({ -1, EqTextNotes::tr("%1 set: ALL_EN switched on").arg(eqSetName(set)) });
    }
    // The preamp is only suggested, as the device's nearest digital gain. A note appears only when
    // that changes the value.
    if (text.preampDb) {
        result.suggestedGainDb = deviceDigitalGain(*text.preampDb);
        if (*result.suggestedGainDb != *text.preampDb)
            result.changes.append({ -1,
                EqTextNotes::tr("preamp %1 dB suggested as digital gain %2 dB")
                    .arg(*text.preampDb)
                    .arg(formatValue(*result.suggestedGainDb, 1)) });
    }
    return result;
}

// The bands are in series, so their dB responses add. The sum's peak over 20 Hz to 20 kHz (i = 0
// gives 20, i = 599 gives 20000) is the largest lift. A set that only cuts gives 0.
double largestBoostDb(const DeviceBands& bands)
{
    // 200 points a decade over the audio band: finer than any band the device can make.
    constexpr int kPoints = 600;
    std::vector<double> f(kPoints);
    for (int i = 0; i < kPoints; ++i)
        f[size_t(i)] = 20.0 * portable::pow10(3.0 * i / (kPoints - 1));
    std::vector<double> total(f.size(), 0.0);
    for (const DeviceBand& b : bands) {
        const BandDesign d = b.design();
        const std::vector<double> r = bandResponse(designBand(d), coefficientUnity(d.type), f);
        for (size_t i = 0; i < f.size(); ++i)
            total[i] += r[i];
    }
    return std::max(0.0, *std::max_element(total.begin(), total.end()));
}

QString exportEqText(const RegisterWords& words, EqSet set, bool keepFromClipping)
{
    std::array<bool, 5> valid {};
    const DeviceBands bands = readSet(words, set, &valid);
    double preampDb = digitalGainOf(words, set);
    // The preamp is only ever lowered, to minus the largest boost rounded up to a tenth. A boost
    // of 3.42 dB gives ceil(34.2) = 35, so −3.5 dB. The 1e-9 keeps a boost that is a whole tenth
    // up to rounding noise from going up a step.
    if (keepFromClipping) {
        DeviceBands on = bands;
        for (size_t j = 0; j < on.size(); ++j) {
            if (!valid[j])
                on[j] = DeviceBand {}; // written OFF: flat
        }
        // Down to the next tenth of a dB, so that the rounded value still keeps the peak at 0 dB.
        preampDb = std::min(preampDb, -std::ceil(largestBoostDb(on) * 10.0 - 1e-9) / 10.0);
    }
    QString out = QStringLiteral("Preamp: %1 dB\n").arg(formatValue(preampDb, 1));
    for (size_t j = 0; j < bands.size(); ++j) {
        const DeviceBand& b = bands[j];
        const QString onOff = valid[j] ? QStringLiteral("ON") : QStringLiteral("OFF");
        QString line;
        switch (b.type) {
        // Low-pass and high-pass are written as LPQ and HPQ with no gain, since the device has
        // none for them.
        case EqFilterType::LowPass:
        case EqFilterType::HighPass:
            line = QStringLiteral("%1 Fc %2 Hz Q %3")
                       .arg(b.type == EqFilterType::LowPass ? QStringLiteral("LPQ") : QStringLiteral("HPQ"))
                       .arg(b.frequencyHz)
                       .arg(formatValue(b.q(), 2));
            break;
        default: {
            // Shelves are named LSC and HSC with no slope word. Reading the text back therefore
            // takes their Q as written, and the type lookup still finds them.
            const QString name = b.type == EqFilterType::LowShelf ? QStringLiteral("LSC")
                : b.type == EqFilterType::HighShelf               ? QStringLiteral("HSC")
                                                                  : QStringLiteral("PK");
            line = QStringLiteral("%1 Fc %2 Hz Gain %3 dB Q %4")
                       .arg(name)
                       .arg(b.frequencyHz)
                       .arg(formatValue(b.gainDb(), 1), formatValue(b.q(), 2));
        }
        }
        // Filters are numbered from 1, and bands readSet marks invalid are written OFF.
        out += QStringLiteral("Filter %1: %2 %3\n").arg(j + 1).arg(onOff, line);
    }
    return out;
}

#include "eqtext.h"

#include "eqregisters.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace
{

// The translation context of what an import says about the file (the CLI prints it as written).
struct EqTextNotes {
    Q_DECLARE_TR_FUNCTIONS(EqTextNotes)
};

const QString kNumber = QStringLiteral("([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)");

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
    { "LS 12DB", EqFilterType::LowShelf, true },
    { "HS", EqFilterType::HighShelf, true },
    { "HSC", EqFilterType::HighShelf, true },
    { "HSQ", EqFilterType::HighShelf, true },
    { "HS 12DB", EqFilterType::HighShelf, true },
    { "LP", EqFilterType::LowPass, false },
    { "LPQ", EqFilterType::LowPass, false },
    { "HP", EqFilterType::HighPass, false },
    { "HPQ", EqFilterType::HighPass, false },
};

bool toFiniteDouble(const QString& s, double* v)
{
    bool ok = false;
    *v = s.toDouble(&ok);
    return ok && std::isfinite(*v);
}

QString lineError(int line, const QString& why)
{
    return EqTextNotes::tr("line %1: %2").arg(line).arg(why);
}

// Parses the part after "Filter N:". Returns false with the reason in `why`; sets `skip` for
// OFF filters and REW's "None".
bool parseFilter(const QString& body, TextFilter* f, bool* skip, QString* why)
{
    static const QRegularExpression head(QStringLiteral("^\\s*(ON|OFF)\\s+(\\S+(?:\\s+\\d+\\s*dB(?=\\s|$))?)\\s*(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(body);
    if (!m.hasMatch()) {
        *why = EqTextNotes::tr("expected ON or OFF and a filter type after the colon");
        return false;
    }
    const QString typeText = m.captured(2).toUpper().remove(QLatin1Char(' '));
    if (m.captured(1).compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0 || typeText == QLatin1String("NONE")) {
        *skip = true;
        return true;
    }
    *skip = false;
    const TypeInfo* info = nullptr;
    for (const TypeInfo& t : kTypes) {
        if (typeText == QString::fromLatin1(t.name).remove(QLatin1Char(' ')))
            info = &t;
    }
    if (!info) {
        *why = EqTextNotes::tr("filter type %1 is not one the device has (PK, LS, HS, LP, HP)").arg(m.captured(2));
        return false;
    }
    f->type = info->type;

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
    if (fm.captured(2).compare(QLatin1String("kHz"), Qt::CaseInsensitive) == 0)
        v *= 1000.0;
    if (v <= 0.0) {
        *why = EqTextNotes::tr("frequency %1 Hz is not above 0").arg(v);
        return false;
    }
    f->frequencyHz = v;
    rest.remove(fm.capturedStart(), fm.capturedLength());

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
        // Bandwidth N octaves between the -3 dB points: Q = sqrt(2^N) / (2^N - 1).
        const double p = std::pow(2.0, v);
        f->q = std::sqrt(p) / (p - 1.0);
        rest.remove(bm.capturedStart(), bm.capturedLength());
    }
    if (!rest.trimmed().isEmpty()) {
        *why = EqTextNotes::tr("unexpected text \"%1\"").arg(rest.simplified());
        return false;
    }
    return true;
}

QString formatValue(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

} // namespace

bool parseEqText(const QString& text, EqText* out, QString* error)
{
    static const QRegularExpression filterLine(
        QStringLiteral("^\\s*Filter\\s*(\\d+)?\\s*:(.*)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression preampLine(
        QStringLiteral("^\\s*Preamp\\s*:\\s*") + kNumber + QStringLiteral("\\s*dB\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression otherCommand(QStringLiteral("^\\s*[A-Za-z][A-Za-z ]*:"));

    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    const bool rew = std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.trimmed().compare(QLatin1String("Filter Settings file"), Qt::CaseInsensitive) == 0;
    });
    EqText result;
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
            if (!parseFilter(fm.captured(2), &f, &skip, &why)) {
                *error = lineError(lineNo, why);
                return false;
            }
            if (!skip)
                result.filters.append(f);
            continue;
        }
        if (trimmed.startsWith(QLatin1String("Preamp"), Qt::CaseInsensitive)) {
            const QRegularExpressionMatch pm = preampLine.match(line);
            double v = 0.0;
            if (!pm.hasMatch() || !toFiniteDouble(pm.captured(1), &v)) {
                *error = lineError(lineNo, EqTextNotes::tr("expected \"Preamp: <number> dB\""));
                return false;
            }
            result.preampDb = v;
            continue;
        }
        // REW writes a free-form header (program, date, notes); Equalizer APO has further
        // commands (Channel:, Device:, Include:, ...) that do not concern one set's bands.
        if (rew)
            continue;
        if (otherCommand.match(line).hasMatch()) {
            result.ignored << lineError(lineNo, trimmed);
            continue;
        }
        *error = lineError(lineNo, EqTextNotes::tr("not an equalizer line: \"%1\"").arg(trimmed));
        return false;
    }
    *out = result;
    return true;
}

DeviceBand deviceBandFromText(const TextFilter& filter, int band, QVector<EqChange>* changes)
{
    using namespace EqLimits;
    const auto note = [&](const QString& what) {
        changes->append({ band, EqTextNotes::tr("band %1 (line %2): %3").arg(band + 1).arg(filter.line).arg(what) });
    };
    // Brings v to a multiple of 1/scale within [lo, hi] and says what happened.
    const auto fit
        = [&](const QString& name, double v, double scale, int lo, int hi, int decimals, const QString& unit) {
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
    b.frequencyHz = fit(EqTextNotes::tr("frequency"), filter.frequencyHz, 1.0, kMinFrequencyHz, kMaxFrequencyHz, 0,
        QStringLiteral(" Hz"));
    const bool hasGain = filter.type != EqFilterType::LowPass && filter.type != EqFilterType::HighPass;
    if (hasGain) {
        b.gain10 = fit(EqTextNotes::tr("gain"), filter.gainDb.value_or(0.0), 10.0, kMinGain10, kMaxGain10, 1,
            QStringLiteral(" dB"));
    } else {
        b.gain10 = 0;
        if (filter.gainDb && *filter.gainDb != 0.0)
            note(EqTextNotes::tr("gain %1 dB ignored: low-pass and high-pass have none").arg(*filter.gainDb));
    }
    if (filter.q) {
        b.q10 = fit(QStringLiteral("Q"), *filter.q, 10.0, kMinQ10, kMaxQ10, 1, QString());
    } else {
        b.q10 = 7;
        note(EqTextNotes::tr("no Q given, 0.7 used"));
    }
    return b;
}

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

    DeviceBands bands = readSet(words, set);
    for (int j = 0; j < 5; ++j) {
        if (j < text.filters.size()) {
            bands[size_t(j)] = deviceBandFromText(text.filters.at(j), j, &result.changes);
        } else {
            DeviceBand& b = bands[size_t(j)];
            b.type = EqFilterType::Peak;
            b.gain10 = 0;
            result.changes.append({ j, EqTextNotes::tr("band %1: not in the file, set flat (peak, 0 dB)").arg(j + 1) });
        }
    }
    result.words = writeSet(words, set, bands);
    if (!allEnableOf(words, set)) {
        result.words = withAllEnable(result.words, set, true);
        result.changes.append({ -1, EqTextNotes::tr("%1 set: ALL_EN switched on").arg(eqSetName(set)) });
    }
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

double largestBoostDb(const DeviceBands& bands)
{
    // 200 points a decade over the audio band: finer than any band the device can make.
    constexpr int kPoints = 600;
    std::vector<double> f(kPoints);
    for (int i = 0; i < kPoints; ++i)
        f[size_t(i)] = 20.0 * std::pow(1000.0, double(i) / (kPoints - 1));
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
        case EqFilterType::LowPass:
        case EqFilterType::HighPass:
            line = QStringLiteral("%1 Fc %2 Hz Q %3")
                       .arg(b.type == EqFilterType::LowPass ? QStringLiteral("LPQ") : QStringLiteral("HPQ"))
                       .arg(b.frequencyHz)
                       .arg(formatValue(b.q(), 2));
            break;
        default: {
            const QString name = b.type == EqFilterType::LowShelf ? QStringLiteral("LSC")
                : b.type == EqFilterType::HighShelf               ? QStringLiteral("HSC")
                                                                  : QStringLiteral("PK");
            line = QStringLiteral("%1 Fc %2 Hz Gain %3 dB Q %4")
                       .arg(name)
                       .arg(b.frequencyHz)
                       .arg(formatValue(b.gainDb(), 1), formatValue(b.q(), 2));
        }
        }
        out += QStringLiteral("Filter %1: %2 %3\n").arg(j + 1).arg(onOff, line);
    }
    return out;
}

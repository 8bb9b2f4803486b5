// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/responsefile.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace
{
QString tr(const char* text)
{
    return QCoreApplication::translate("ResponseFile", text);
}
} // namespace

ResponseFormat responseFormatFor(const QString& fileName)
{
    // Only the suffix decides, in any case: "room.CSV" gives Csv, while "room.txt" or a name with
    // no suffix gives Text.
    return fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? ResponseFormat::Csv : ResponseFormat::Text;
}

QString formatResponse(const FrequencyResponse& r, ResponseFormat format)
{
    QString text;
    // Phase is written only when there is one value per frequency. A response that parseResponse
    // read without any phase has an empty phase vector, so each text line then gets 0.00.
    const bool phase = r.phaseDegrees.size() == r.frequencyHz.size();
    if (format == ResponseFormat::Csv) {
        // This format has no phase column, so phase is dropped here even when present.
        text += QStringLiteral("frequency,raw\n");
        for (size_t i = 0; i < r.frequencyHz.size(); ++i)
            text += QStringLiteral("%1,%2\n").arg(r.frequencyHz[i], 0, 'f', 3).arg(r.db[i], 0, 'f', 3);
        return text;
    }
    text += QStringLiteral("* Measurement data measured by velmo EQ Korvi\n");
    text += QStringLiteral("* Freq(Hz) SPL(dB) Phase(degrees)\n");
    for (size_t i = 0; i < r.frequencyHz.size(); ++i) {
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(r.frequencyHz[i], 0, 'f', 3)
                    .arg(r.db[i], 0, 'f', 3)
                    .arg(phase ? r.phaseDegrees[i] : 0.0, 0, 'f', 2);
    }
    return text;
}

bool parseResponse(const QString& text, FrequencyResponse* out, QString* error)
{
    // Static, so it is compiled once. Any run of spaces, tabs, commas or semicolons splits fields,
    // so "100, 3.5" and "100\t3.5" both give two fields.
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    FrequencyResponse r;
    bool anyPhase = false;
    int lineNumber = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Each line is taken by copy and trimmed, which also removes a trailing '\r'. lineNumber
    // counts skipped lines too, so messages name the line as it is in the file.
    for (QString line : lines) {
        ++lineNumber;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('*')) || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(separators, Qt::SkipEmptyParts);
        bool fOk = false;
        bool dbOk = false;
        // value() gives an empty string for a missing field, and that fails to convert, so a
        // one-column line fails dbOk rather than reading past the list.
        const double f = fields.value(0).toDouble(&fOk);
        const double db = fields.value(1).toDouble(&dbOk);
        if (!fOk) {
            // A header line (a word where the first number would be) before any data.
            if (r.frequencyHz.empty())
                continue;
            *error = tr("line %1: not a frequency: %2").arg(lineNumber).arg(fields.value(0));
            return false;
        }
        if (!dbOk || !std::isfinite(f) || !std::isfinite(db)) {
            *error = tr("line %1: expected a frequency and a level in dB").arg(lineNumber);
            return false;
        }
        // Strictly increasing: a repeated frequency, such as 100 followed by 100, fails as well as
        // a falling one.
        if (f <= 0.0 || (!r.frequencyHz.empty() && f <= r.frequencyHz.back())) {
            *error = tr("line %1: frequencies must be positive and increase").arg(lineNumber);
            return false;
        }
        bool phaseOk = false;
        // The phase column is optional on each line. A missing or non-numeric third field stores
        // 0.0, so the three vectors stay the same length.
        const double phase = fields.value(2).toDouble(&phaseOk);
        anyPhase = anyPhase || phaseOk;
        r.frequencyHz.push_back(f);
        r.db.push_back(db);
        r.phaseDegrees.push_back(phaseOk ? phase : 0.0);
    }
    if (r.frequencyHz.size() < 2) {
        *error = tr("fewer than two frequencies found");
        return false;
    }
    // When no line had a phase, the vector is emptied instead of kept as zeros, and formatResponse
    // then sees no phase.
    if (!anyPhase)
        r.phaseDegrees.clear();
    *out = std::move(r);
    return true;
}

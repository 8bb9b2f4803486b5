// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/targetcurve.h"

#include "core/eq/portablemath.h"
#include "presets/fileaccess.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

double TargetCurve::at(double f) const
{
    if (frequencyHz.empty())
        return 0.0;
    if (f <= frequencyHz.front())
        return db.front();
    if (f >= frequencyHz.back())
        return db.back();
    // Here f lies strictly inside the points, so upper_bound finds a point above f that is not the
    // first. That makes i at least 1, so i - 1 is valid. When f equals an interior point, t is 0
    // and that point's own level comes back.
    const auto hi = std::upper_bound(frequencyHz.begin(), frequencyHz.end(), f);
    const size_t i = size_t(hi - frequencyHz.begin());
    const double t = portable::log(f / frequencyHz[i - 1]) / portable::log(frequencyHz[i] / frequencyHz[i - 1]);
    return db[i - 1] + t * (db[i] - db[i - 1]);
}

std::vector<double> TargetCurve::at(const std::vector<double>& frequencies) const
{
    std::vector<double> out;
    out.reserve(frequencies.size());
    for (double f : frequencies)
        out.push_back(at(f));
    return out;
}

namespace
{

bool number(const QString& s, double* v)
{
    bool ok = false;
    *v = s.trimmed().toDouble(&ok);
    return ok && std::isfinite(*v);
}

// Rejects frequencies at or below 0 (the log interpolation needs them positive), levels beyond
// ±kMaxTargetDb, and any frequency not above the last one. A repeated 100 Hz fails as well as a
// step back.
bool addPoint(TargetCurve* curve, double f, double db, const QString& where, QString* error)
{
    if (f <= 0.0) {
        *error = QStringLiteral("%1: frequency %2 Hz is not above 0").arg(where).arg(f);
        return false;
    }
    if (std::abs(db) > kMaxTargetDb) {
        *error = QCoreApplication::translate("TargetCurve", "%1: level %2 dB is beyond the %3 dB a target can ask for")
                     .arg(where)
                     .arg(db, 0, 'g', 4)
                     .arg(kMaxTargetDb);
        return false;
    }
    if (!curve->frequencyHz.empty() && f <= curve->frequencyHz.back()) {
        *error = QStringLiteral("%1: frequency %2 Hz does not follow %3 Hz in increasing order")
                     .arg(where)
                     .arg(f)
                     .arg(curve->frequencyHz.back());
        return false;
    }
    curve->frequencyHz.push_back(f);
    curve->db.push_back(db);
    return true;
}

// Empty entries are skipped, so a trailing ";" is accepted. simplified() folds runs of blanks, so
// each entry must split into exactly two numbers. Points go onto the same curve, so a later
// GraphicEQ line or column line must keep the increasing order.
bool parseGraphicEq(const QString& body, int lineNo, TargetCurve* curve, QString* error)
{
    const QStringList pairs = body.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        const QStringList parts = pair.simplified().split(QLatin1Char(' '));
        double f = 0.0;
        double db = 0.0;
        if (parts.size() != 2 || !number(parts[0], &f) || !number(parts[1], &db)) {
            *error = QStringLiteral("line %1: GraphicEQ entry \"%2\" is not \"<frequency> <dB>\"")
                         .arg(lineNo)
                         .arg(pair.trimmed());
            return false;
        }
        if (!addPoint(curve, f, db, QStringLiteral("line %1").arg(lineNo), error))
            return false;
    }
    return true;
}

} // namespace

// The NUL check comes first, then the text is split into lines on CRLF, CR or LF. Column 0 is the
// frequency and column 1 the level unless a header names others. Header lines are allowed only
// before the first data line, and `out` changes only on success.
bool parseTargetCurve(const QString& text, TargetCurve* out, QString* error)
{
    if (!FileAccess::isPlainText(text, error))
        return false;
    static const QRegularExpression separators(QStringLiteral("\\s+"));
    static const QRegularExpression graphicEq(
        QStringLiteral("^\\s*GraphicEQ\\s*:(.*)$"), QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));

    TargetCurve curve;
    int frequencyColumn = 0;
    int levelColumn = 1;
    bool seenData = false;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch g = graphicEq.match(trimmed);
        if (g.hasMatch()) {
            if (!parseGraphicEq(g.captured(1), lineNo, &curve, error))
                return false;
            seenData = true;
            continue;
        }
        // CSV keeps its empty cells so that columns stay in place; other text splits on blanks.
        const QChar separator = trimmed.contains(QLatin1Char(',')) ? QLatin1Char(',')
            : trimmed.contains(QLatin1Char(';'))                   ? QLatin1Char(';')
                                                                   : QChar();
        const QStringList cells
            = separator.isNull() ? trimmed.split(separators, Qt::SkipEmptyParts) : trimmed.split(separator);
        double f = 0.0;
        // A missing cell reads as an empty string and fails as a number.
        if (!number(cells.value(0), &f)) {
            if (seenData) {
                *error = QStringLiteral("line %1: \"%2\" is not \"<frequency> <dB>\"").arg(lineNo).arg(trimmed);
                return false;
            }
            // A header line. An AutoEQ result names its columns; use "equalization" there.
            const QStringList names = trimmed.toLower().split(QRegularExpression(QStringLiteral("\\s*[,;\\t]\\s*")));
            const int fc = names.indexOf(QStringLiteral("frequency"));
            const int eq = names.indexOf(QStringLiteral("equalization"));
            if (fc >= 0 && eq >= 0) {
                frequencyColumn = fc;
                levelColumn = eq;
            }
            continue;
        }
        seenData = true;
        double db = 0.0;
        // The frequency is read again, this time from the chosen column; the message numbers
        // columns from 1.
        if (!number(cells.value(frequencyColumn), &f) || !number(cells.value(levelColumn), &db)) {
            *error = QStringLiteral("line %1: no number in column %2 and %3 of \"%4\"")
                         .arg(lineNo)
                         .arg(frequencyColumn + 1)
                         .arg(levelColumn + 1)
                         .arg(trimmed);
            return false;
        }
        if (!addPoint(&curve, f, db, QStringLiteral("line %1").arg(lineNo), error))
            return false;
    }
    // Fewer than two points is refused, and that includes a file of only headers and comments.
    if (curve.frequencyHz.size() < 2) {
        *error = QStringLiteral("a target needs at least two frequency points, found %1").arg(curve.frequencyHz.size());
        return false;
    }
    *out = curve;
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "traffic/trafficlogmodel.h"

#include "traffic/trafficdecode.h"

#include <QDateTime>

TrafficLogModel::TrafficLogModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int TrafficLogModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat list, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant TrafficLogModel::data(const QModelIndex& index, int role) const
{
    // Only the display role carries data, and rows beyond the deque yield an empty QVariant.
    if (!index.isValid() || index.row() >= int(m_lines.size()) || role != Qt::DisplayRole)
        return {};
    return m_lines[size_t(index.row())];
}

void TrafficLogModel::setCapacity(int lines)
{
    // Values below 1 are raised to 1; for example, setCapacity(0) keeps one line. trim applies the
    // new limit at once.
    m_capacity = qMax(1, lines);
    trim();
}

QString TrafficLogModel::text() const
{
    QString out;
    for (const QString& l : m_lines)
        out += l + QLatin1Char('\n');
    return out;
}

void TrafficLogModel::addReport(bool outgoing, const QByteArray& report, qint64 msecsSinceEpoch)
{
    QString meaning;
    if (outgoing) {
        meaning = TrafficDecode::request(report);
        const std::optional<CommandReport> request = TrafficDecode::parseRequest(report);
        // A request is kept only if it parses and its command expects a reply; otherwise the next
        // incoming report is decoded with no request.
        m_pending = request && TrafficDecode::expectsReply(request->command) ? request : std::nullopt;
    } else {
        meaning = TrafficDecode::reply(m_pending, report);
        // The request is used by one reply only, so a second incoming report is decoded without
        // it.
        m_pending.reset();
    }
    const QString time = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch).toString(QStringLiteral("HH:mm:ss.zzz"));
    const QString direction = outgoing ? QStringLiteral("out") : QStringLiteral("in ");
    // toHex(' ') yields ASCII hex bytes separated by spaces, so the Latin-1 conversion is exact.
    append(time + QStringLiteral("  ") + direction + QStringLiteral("  ") + QString::fromLatin1(report.toHex(' '))
        + QStringLiteral("  ") + meaning);
}

void TrafficLogModel::clear()
{
    beginResetModel();
    m_lines.clear();
    // Dropping the pending request keeps a reply that arrives after Clear from being decoded
    // against a request that is no longer shown.
    m_pending.reset();
    endResetModel();
}

void TrafficLogModel::append(const QString& line)
{
    const int row = int(m_lines.size());
    beginInsertRows(QModelIndex(), row, row);
    m_lines.push_back(line);
    endInsertRows();
    // The new row is inserted first and the oldest row is removed afterwards. For example, at a
    // capacity of 10000, the 10001st line triggers removal of row 0.
    trim();
}

void TrafficLogModel::trim()
{
    // For example, with 10003 lines and a capacity of 10000, excess is 3 and rows 0 to 2 are
    // removed.
    const int excess = int(m_lines.size()) - m_capacity;
    if (excess <= 0)
        return;
    beginRemoveRows(QModelIndex(), 0, excess - 1);
    m_lines.erase(m_lines.begin(), m_lines.begin() + excess);
    endRemoveRows();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QString>
#include <deque>
#include <optional>

#include "device/commandreport.h"

// Every report sent to and received from the device, one decoded line each, oldest first.
// Bounded: past capacity() lines the oldest are dropped, so a long session cannot eat memory.
// A line reads "12:34:56.789  out  4b 2a 00 ... 03  W word 42 = 0x03E80023 (...)".
class TrafficLogModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int kDefaultCapacity = 10000;

    explicit TrafficLogModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int capacity() const { return m_capacity; }
    // Drops the oldest lines at once when the log holds more than `lines` (at least 1).
    void setCapacity(int lines);

    QString line(int row) const { return m_lines.at(size_t(row)); }
    // All lines, each ended by a newline: what Copy and Save write.
    QString text() const;

public slots:
    // Connects straight to the session's traffic signal.
    void addReport(bool outgoing, const QByteArray& report, qint64 msecsSinceEpoch);
    void clear();

private:
    void append(const QString& line);
    void trim();

    std::deque<QString> m_lines;
    int m_capacity = kDefaultCapacity;
    std::optional<CommandReport> m_pending; // the request still waiting for its reply
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>

class QListView;
class QPushButton;
class TrafficLogModel;

// The traffic log as a dock: the decoded reports, Copy (the selected lines, or all when
// none is selected), Save as text and Clear. Hidden until the user shows it (View menu,
// through toggleViewAction()).
class TrafficDock : public QDockWidget
{
    Q_OBJECT

public:
    // `model` is not owned; it keeps logging while the dock is hidden.
    explicit TrafficDock(TrafficLogModel* model, QWidget* parent = nullptr);

    QString selectedText() const;

public slots:
    void copyToClipboard();
    // Asks for a file name and writes the whole log as UTF-8 text; reports a failure.
    void saveAsText();

private:
    TrafficLogModel* m_model;
    QListView* m_view;
    bool m_followEnd = true;
};

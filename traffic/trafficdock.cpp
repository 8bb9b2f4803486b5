// SPDX-License-Identifier: GPL-3.0-or-later
#include "traffic/trafficdock.h"

#include "common/prompts.h"
#include "common/retranslate.h"
#include "presets/fileaccess.h"
#include "traffic/trafficlogmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

// The view and the three buttons are created without a parent; setWidget at the end reparents the
// content widget to this dock, and the layouts reparent the view and buttons to it, so the dock
// owns them all.
TrafficDock::TrafficDock(TrafficLogModel* model, QWidget* parent)
    : QDockWidget(parent)
    , m_model(model)
    , m_view(new QListView)
{
    // QMainWindow::saveState and restoreState identify dock widgets by objectName, so this name
    // needs to stay stable.
    setObjectName(QStringLiteral("dockWidget_TRAFFIC"));
    m_view->setObjectName(QStringLiteral("listView_TRAFFIC"));
    m_view->setModel(model);
    m_view->setUniformItemSizes(true); // thousands of one-line rows: no per-row size query
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* copy = new QPushButton;
    copy->setObjectName(QStringLiteral("pushButton_TRAFFIC_COPY"));
    auto* save = new QPushButton;
    save->setObjectName(QStringLiteral("pushButton_TRAFFIC_SAVE"));
    auto* clear = new QPushButton;
    clear->setObjectName(QStringLiteral("pushButton_TRAFFIC_CLEAR"));
    // The lambda captures the buttons by raw pointer. This is sound because the buttons become
    // children of this dock and are destroyed with it.
    Retranslate::bind(this, [this, copy, save, clear] {
        setWindowTitle(tr("Traffic log"));
        copy->setText(tr("Copy"));
        save->setText(tr("Save as text..."));
        clear->setText(tr("Clear"));
    });
    connect(copy, &QPushButton::clicked, this, &TrafficDock::copyToClipboard);
    connect(save, &QPushButton::clicked, this, &TrafficDock::saveAsText);
    // Clear goes straight to the model. The view empties through the model's reset, and no dock
    // slot is involved.
    connect(clear, &QPushButton::clicked, model, &TrafficLogModel::clear);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addWidget(clear);
    buttons->addStretch();
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(m_view);
    layout->addLayout(buttons);
    setWidget(content);

    // Keep the newest line in sight unless the user scrolled up to read older ones.
    QScrollBar* bar = m_view->verticalScrollBar();
    // Following stays on only while the bar sits at its maximum. For example, with a maximum of
    // 500, dragging to 300 turns it off and returning to 500 turns it on again.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int v) { m_followEnd = v == bar->maximum(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
        // While the dock is hidden the model keeps logging, but no scrolling is done.
        if (m_followEnd && isVisible())
            m_view->scrollToBottom();
    });
    // The dock starts hidden until the user shows it.
    hide();
}

QString TrafficDock::selectedText() const
{
    // selectedRows returns rows in the order they were selected, not in row order, hence the sort
    // below.
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return m_model->text();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString out;
    for (const QModelIndex& i : rows)
        out += m_model->line(i.row()) + QLatin1Char('\n');
    return out;
}

void TrafficDock::copyToClipboard()
{
    QApplication::clipboard()->setText(selectedText());
}

void TrafficDock::saveAsText()
{
    const QString path = Prompts::current().saveFileName(
        this, tr("Save traffic log"), QString(), tr("Text files (*.txt);;All files (*)"));
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    // Save always writes the whole log, whatever is selected.
    if (!FileAccess::writeWholeFile(path, m_model->text().toUtf8(), &error)) {
        Prompts::current().warning(
            this, tr("Traffic log"), tr("The log could not be saved to %1: %2").arg(QFileInfo(path).fileName(), error));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/compareview.h"

#include "common/retranslate.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

// The table starts with ColumnCount columns and no rows. The labels and buttons get their parent
// when they are added to the layouts below.
CompareView::CompareView(QWidget* parent)
    : QDialog(parent)
    , m_summary(new QLabel)
    , m_table(new QTableWidget(0, ColumnCount))
    , m_takeAllLeft(new QPushButton)
    , m_takeAllRight(new QPushButton)
    , m_apply(new QPushButton)
{
    setObjectName(QStringLiteral("CompareView"));
    setWindowTitle(tr("Compare"));
    // The title is the opener's; the rest follows the language.
    Retranslate::later(this, [this] {
        m_apply->setText(tr("Apply"));
        showNames();
    });
    m_apply->setText(tr("Apply"));
    m_summary->setObjectName(QStringLiteral("label_SUMMARY"));
    m_table->setObjectName(QStringLiteral("tableWidget_COMPARE"));
    m_takeAllLeft->setObjectName(QStringLiteral("pushButton_TAKE_ALL_LEFT"));
    m_takeAllRight->setObjectName(QStringLiteral("pushButton_TAKE_ALL_RIGHT"));
    m_apply->setObjectName(QStringLiteral("pushButton_APPLY"));

    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Values and choices keep their width; the two meanings share what is left and show their
    // whole text as a tool tip when cut.
    QHeaderView* header = m_table->horizontalHeader();
    // Every column first sizes to its contents, then the two meaning columns are switched to
    // Stretch and share the remaining width.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(LeftMeaningColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(RightMeaningColumn, QHeaderView::Stretch);
    header->setStretchLastSection(false);

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_takeAllLeft, &QPushButton::clicked, this, &CompareView::takeAllLeft);
    connect(m_takeAllRight, &QPushButton::clicked, this, &CompareView::takeAllRight);
    connect(m_apply, &QPushButton::clicked, this, &CompareView::apply);
    connect(m_table, &QTableWidget::itemChanged, this, &CompareView::onItemChanged);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_takeAllLeft);
    buttons->addWidget(m_takeAllRight);
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    resize(1000, 480); // fits a 1024x640 screen with its frame; a smaller screen shrinks it further
    // Empty sources give the headers, summary and buttons default names and states before the
    // opener sets the real ones.
    setSources(tr("Left"), {}, tr("Right"), {});
}

// The headers, the take-all buttons and the summary are rebuilt from the stored names. This runs
// from setSources and again after each change of language. The summary uses Qt's %n plural form
// with the number of differing words.
void CompareView::showNames()
{
    const QString& leftName = m_leftName;
    const QString& rightName = m_rightName;
    m_table->setHorizontalHeaderLabels({ tr("Word"), leftName, tr("Meaning"), rightName, tr("Meaning"),
        tr("Take %1").arg(leftName), tr("Take %1").arg(rightName) });
    m_takeAllLeft->setText(tr("Take all from %1").arg(leftName));
    m_takeAllRight->setText(tr("Take all from %1").arg(rightName));
    m_summary->setText(m_differences.isEmpty()
            ? tr("%1 and %2 hold the same 256 words.").arg(leftName, rightName)
            : tr("%n word(s) differ between %1 and %2.", nullptr, m_differences.size()).arg(leftName, rightName));
}

// All rows are replaced, one per differing word, and every choice starts unchecked. The signal
// blocker keeps the item insertions from reaching onItemChanged, and updateButtons runs once at
// the end instead.
void CompareView::setSources(const QString& leftName, const WordMeaning::WordArray& left, const QString& rightName,
    const WordMeaning::WordArray& right)
{
    m_differences = differingWords(left, right);
    m_leftName = leftName;
    m_rightName = rightName;
    showNames();

    const QSignalBlocker blocker(m_table);
    m_table->setRowCount(m_differences.size());
    for (int row = 0; row < m_differences.size(); ++row) {
        const WordDifference& d = m_differences[row];
        // texts[column] assumes WordColumn is 0 and that the five text columns follow in this
        // order: word, left value, left meaning, right value, right meaning. The word cell shows
        // the decimal index followed by its two-digit hex form.
        const QString texts[] = {
            QStringLiteral("%1 (%2)").arg(d.index).arg(WordMeaning::hex(uint32_t(d.index), 2)),
            WordMeaning::hex(d.left),
            WordMeaning::describe(left, d.index),
            WordMeaning::hex(d.right),
            WordMeaning::describe(right, d.index),
        };
        for (int column = WordColumn; column <= RightMeaningColumn; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setToolTip(texts[column]);
            m_table->setItem(row, column, item);
        }
        // The choice cells can be checked and selected but not edited as text.
        for (int column : { TakeLeftColumn, TakeRightColumn }) {
            auto* choice = new QTableWidgetItem;
            choice->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            choice->setCheckState(Qt::Unchecked);
            m_table->setItem(row, column, choice);
        }
    }
    updateButtons();
}

// Calling setChoices again with the stored sides makes the columns, buttons and Apply follow the
// new read-only state.
void CompareView::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    setChoices(m_takeLeft, m_takeRight);
}

// A side's column and take-all button appear only when the view is not read-only and that side is
// offered.
void CompareView::setChoices(bool takeLeft, bool takeRight)
{
    m_takeLeft = takeLeft;
    m_takeRight = takeRight;
    m_table->setColumnHidden(TakeLeftColumn, m_readOnly || !takeLeft);
    m_table->setColumnHidden(TakeRightColumn, m_readOnly || !takeRight);
    m_takeAllLeft->setVisible(!m_readOnly && takeLeft);
    m_takeAllRight->setVisible(!m_readOnly && takeRight);
    m_apply->setVisible(!m_readOnly);
    updateButtons();
}

WordValues CompareView::takenLeft() const
{
    return taken(TakeLeftColumn, true);
}

WordValues CompareView::takenRight() const
{
    return taken(TakeRightColumn, false);
}

// A hidden column or a read-only view yields nothing, so checks left in a side that is no longer
// offered are ignored. Each entry pairs the word's index with that side's value.
WordValues CompareView::taken(Column column, bool left) const
{
    WordValues out;
    if (m_readOnly || m_table->isColumnHidden(column))
        return out;
    for (int row = 0; row < m_differences.size(); ++row) {
        if (m_table->item(row, column)->checkState() == Qt::Checked) {
            const WordDifference& d = m_differences[row];
            out.push_back({ d.index, left ? d.left : d.right });
        }
    }
    return out;
}

void CompareView::takeAllLeft()
{
    setAll(TakeLeftColumn);
}

void CompareView::takeAllRight()
{
    setAll(TakeRightColumn);
}

// Each setCheckState emits itemChanged, so every row goes through onItemChanged and updateButtons
// once.
void CompareView::setAll(Column column)
{
    for (int row = 0; row < m_differences.size(); ++row)
        m_table->item(row, column)->setCheckState(Qt::Checked); // onItemChanged clears the other side
}

// With nothing taken, the dialog stays open. Otherwise both lists go out in a single signal, and
// accept() closes the dialog as accepted.
void CompareView::apply()
{
    const WordValues left = takenLeft();
    const WordValues right = takenRight();
    if (left.isEmpty() && right.isEmpty())
        return;
    emit wordsChosen(left, right);
    accept();
}

// Unchecking the other side emits itemChanged again for that item. Because it is now unchecked,
// that nested call only updates the buttons.
void CompareView::onItemChanged(QTableWidgetItem* item)
{
    const int column = item->column();
    if (column != TakeLeftColumn && column != TakeRightColumn)
        return;
    // One value per word: taking one side drops a choice of the other.
    if (item->checkState() == Qt::Checked) {
        QTableWidgetItem* other
            = m_table->item(item->row(), column == TakeLeftColumn ? TakeRightColumn : TakeLeftColumn);
        if (other && other->checkState() != Qt::Unchecked)
            other->setCheckState(Qt::Unchecked);
    }
    updateButtons();
}

// Take-all needs at least one differing word. Apply needs a checked choice on a visible side,
// which a read-only view never has.
void CompareView::updateButtons()
{
    const bool any = !m_differences.isEmpty();
    m_takeAllLeft->setEnabled(any);
    m_takeAllRight->setEnabled(any);
    m_apply->setEnabled(!takenLeft().isEmpty() || !takenRight().isEmpty());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compare/worddiff.h"
#include "compare/wordmeaning.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// A table of the words that differ between two images, each side named after its source
// ("Device", "Host image", a file name), with every value decoded. Per row the user may take
// the left or the right value; Apply hands the choices back and the caller stores them
// through the session. Read-only, it lists the mismatches of a verify (word, sent, read).
class CompareView : public QDialog
{
    Q_OBJECT

public:
    enum Column {
        WordColumn,
        LeftValueColumn,
        LeftMeaningColumn,
        RightValueColumn,
        RightMeaningColumn,
        TakeLeftColumn,
        TakeRightColumn,
        ColumnCount
    };

    explicit CompareView(QWidget* parent = nullptr);

    // Fills the table with the words where `left` and `right` differ.
    void setSources(const QString& leftName, const WordMeaning::WordArray& left, const QString& rightName,
        const WordMeaning::WordArray& right);
    // Read-only: no choice columns, no Apply (the verify list).
    void setReadOnly(bool readOnly);
    // Which sides may be taken: a side that cannot be written (a file) offers no take of the
    // other side's value.
    void setChoices(bool takeLeft, bool takeRight);

    int differenceCount() const { return m_differences.size(); }
    const QVector<WordDifference>& differences() const { return m_differences; }

    // The current choices: rows taking the left value, with that value, and rows taking the right.
    WordValues takenLeft() const;
    WordValues takenRight() const;

public slots:
    void takeAllLeft();
    void takeAllRight();
    void apply();

signals:
    // `takeLeft`: words whose left value the user chose, so the right-hand source should get it;
    // `takeRight`: the other way round. Rows without a choice are in neither.
    void wordsChosen(const WordValues& takeLeft, const WordValues& takeRight);

private:
    void onItemChanged(QTableWidgetItem* item);
    void setAll(Column column);
    WordValues taken(Column column, bool left) const;
    void updateButtons();

    QLabel* m_summary;
    QTableWidget* m_table;
    QPushButton* m_takeAllLeft;
    QPushButton* m_takeAllRight;
    QPushButton* m_apply;
    QVector<WordDifference> m_differences;
    QString m_leftName, m_rightName;
    void showNames(); // the texts that name the two sides, in the language of the moment
    bool m_readOnly = false;
    bool m_takeLeft = true;
    bool m_takeRight = true;
};

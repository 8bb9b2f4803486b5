// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/eq/eqdialogparts.h"
#include "presets/eqtext.h"
#include "presets/targetcurve.h"

#include <QDialog>

class CodecSession;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

// What importing an EQ text into a set will do, before it is done: every value rounded or
// clamped to the device, the bands that result, and the file's preamp as a digital gain that is
// set only when ticked. A file with more than five filters asks for a choice: its first five,
// or five bands fitted to the response of all of them (fitRequested; the caller runs the fit).
class EqImportDialog : public QDialog
{
    Q_OBJECT

public:
    EqImportDialog(const CodecSession& session, const EqText& text, const QString& fileName, EqSet set,
        StoreWords store, QWidget* parent = nullptr);

signals:
    void fitRequested(const TargetCurve& target, const QString& name, EqSet set);

private:
    void updatePreview();
    void apply();
    bool fitChosen() const;

    const CodecSession& m_session;
    EqText m_text;
    QString m_fileName;
    StoreWords m_store;

    QComboBox* m_set;
    QRadioButton* m_firstFive = nullptr;
    QRadioButton* m_fit = nullptr;
    QListWidget* m_changes;
    QTableWidget* m_bands;
    QCheckBox* m_preamp;
    QPushButton* m_apply;
};

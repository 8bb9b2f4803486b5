// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presets/eqfit.h"

#include <QObject>
#include <memory>

class AudioIo;
class CodecSession;
class EqImportDialog;
class FitDialog;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Presets and EQ sets from the window's menus: open and save presets (File menu), and an EQ
// menu to import and export EQ text per set, fit a set to a target, analyse a set and copy one
// set onto the other. Every change reaches the image through the session's storeWords (only
// the changed words are written, in order, as one undo step). File dialogs and messages go
// through Prompts; the EQ dialogs open without blocking and delete themselves when closed.
class PresetActions : public QObject
{
    Q_OBJECT

public:
    PresetActions(CodecSession& session, QWidget* window, QMenu* fileMenu, QMenuBar* menuBar);

    // The fits started from here use these options (a test sets an evaluation limit).
    void setFitOptions(const FitOptions& options) { m_fitOptions = options; }

    // The audio the Measure view offers: the software codec's (null without one) and the
    // system's sound devices (RtAudio by default; null offers none).
    void setMeasureAudio(std::shared_ptr<AudioIo> virtualAudio, std::shared_ptr<AudioIo> soundCard)
    {
        m_virtualAudio = std::move(virtualAudio);
        m_soundCard = std::move(soundCard);
    }

    // The set the equalizer page shows (its set selector comboBox_TYPE), ADC without one.
    EqSet shownSet() const;

public slots:
    // Open: the preset's words beside the image's in the compare view, every row taking the
    // file's value; its Apply stores the rows chosen.
    void openPreset();
    void savePreset();
    // Asks for a file, then shows what the import does in an EqImportDialog.
    void importEqText();
    void exportEqText(EqSet set);
    // Asks for a target file, then fits in a FitDialog.
    void fitToTarget();
    void showAnalysis();
    void copySet(EqSet from, EqSet to);
    // The Measure view: measure through the codec, fit a set to a target, apply, measure again.
    void measure();

private:
    // storeWords from word 0, or a message why not.
    bool store(const RegisterWords& words, const QString& title, const QString& step = QString());
    FitDialog* startFit(const TargetCurve& target, const QString& name, EqSet set);
    QAction* addAction(QMenu* menu, const QString& objectName, const char* text);

    CodecSession& m_session;
    QWidget* m_window;
    FitOptions m_fitOptions;
    std::shared_ptr<AudioIo> m_virtualAudio;
    std::shared_ptr<AudioIo> m_soundCard;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/codecsession.h"

#include <QElapsedTimer>
#include <QSet>
#include <QObject>
#include <QUndoCommand>

class QUndoStack;

// Turns the session's edits into undo steps. Every change of the image made by a user
// (an edit sent to the device, an edit of the image alone, a file loaded) is recorded with
// the words' old and new values; a page repainting itself and SYNC are not steps.
//
// One step is one gesture: the changes a page makes while handling one event (RESET, a type
// button), while a mouse button is held (a drag, a slider), or while the user types into one
// control. A mouse release, Return, Tab, a change of focus or a pause of more than
// kStepPauseMs ends the step. Undo and redo put the words back through the session, so an
// edit undone is written to the device again.
class UndoRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStepPauseMs = 1500;
    // A source that stores many words at once (an import) names its step with this property.
    static constexpr const char* kStepNameProperty = "korvi_undo_step_name";

    UndoRecorder(CodecSession& session, QUndoStack& stack, QObject* parent = nullptr);
    ~UndoRecorder() override;

    // Ends the current step: the next change starts a new one.
    void endStep() { ++m_step; }

    // Puts words back (undo/redo): through the session, without being recorded again.
    void apply(const QVector<QPair<int, uint32_t>>& words, bool send);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onWordsChanged(int first, int last, QObject* source, CodecSession::Change change);
    void settleTidiedWords();
    QString stepName(int first, int last, QObject* source, CodecSession::Change change) const;

    CodecSession& m_session;
    QUndoStack& m_stack;
    RegisterImage::Words m_shadow; // the image as last seen
    // Words a listener tidied (not a step) while another change was being announced, which may
    // reach this recorder only afterwards: the shadow keeps their value from before that change
    // until it is recorded, or until control returns to the event loop.
    QSet<int> m_tidiedDuringAnnouncement;
    bool m_replaying = false;
    // Changes merge into the step on top of the stack while it is the same step.
    int m_step = 0;
    int m_topStep = -1;
    QObject* m_topSource = nullptr;
    CodecSession::Change m_topChange = CodecSession::Change::Edit;
    QElapsedTimer m_sinceLastChange;

    friend class WordsCommand;
};

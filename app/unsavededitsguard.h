// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class CodecSession;
class QStatusBar;
class QWidget;

// Closing the device or quitting while edits are not in the device's flash asks first: save,
// discard or stay. Saving sends the unsent words and SAVE; the close or quit follows once the
// SAVE succeeded (closeNow(), quitNow()), and a SAVE that fails keeps everything open. During
// DOWNLOAD it offers to wait for it or to stop it, and carries on once it has ended.
class UnsavedEditsGuard : public QObject
{
    Q_OBJECT

public:
    enum class Then { CloseDevice, Quit };

    UnsavedEditsGuard(CodecSession& session, QWidget* window, QStatusBar* statusBar);

    // Whether the device may be closed or the program quit now; false while the user stays, or
    // while a SAVE asked for here is on its way.
    bool allows(Then then);
    // A SAVE or CLEAR finished: true when it was the guard's SAVE and has been dealt with.
    bool onCommandFinished(bool save, bool ok, const QString& reason);
    // The device is gone: a close waiting for SAVE has nothing left to close.
    void forgetWaitingClose();

signals:
    void closeNow();
    void quitNow();

private:
    enum class AfterSave { None, CloseDevice, Quit };

    // A close or quit asked for while DOWNLOAD runs: waits for it or stops it first.
    bool guardDownload(Then then);
    void finishAfterDownload(Then then, bool ok, int stoppedAt);

    CodecSession& m_session;
    QWidget* m_window;
    QStatusBar* m_statusBar;
    AfterSave m_afterSave = AfterSave::None;
    AfterSave m_afterDownload = AfterSave::None; // the close or quit waiting for DOWNLOAD's end
    int m_downloadDone = 0; // words the running transfer has moved so far
    bool m_quitConfirmed = false;
};

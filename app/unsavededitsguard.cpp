// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/unsavededitsguard.h"

#include "common/prompts.h"
#include "device/codecsession.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QTimer>

namespace
{
// The guard's texts are the window's: they keep the translation context of its form.
struct WindowText {
    // With this declaration, tr() here looks texts up under the window's context, so a text worded
    // as the window's own gets the same translation without a second entry.
    Q_DECLARE_TR_FUNCTIONS(XN7720)
};
} // namespace

// Parented to the window, so the guard is deleted with it; its three connections only track
// DOWNLOAD, whose progress the confirmation text quotes and whose end resumes a waiting close or
// quit.
UnsavedEditsGuard::UnsavedEditsGuard(CodecSession& session, QWidget* window, QStatusBar* statusBar)
    : QObject(window)
    , m_session(session)
    , m_window(window)
    , m_statusBar(statusBar)
{
    // Reset at every transfer's start, whatever its kind, so the count quoted during DOWNLOAD is
    // never left over from an earlier SYNC.
    connect(&m_session, &CodecSession::transferStarted, this, [this] { m_downloadDone = 0; });
    connect(&m_session, &CodecSession::transferProgress, this,
        [this](CodecSession::Transfer, int done) { m_downloadDone = done; });
    connect(&m_session, &CodecSession::transferFinished, this,
        [this](CodecSession::Transfer transfer, bool ok, bool, int stoppedAt) {
            // Only the end of DOWNLOAD resumes anything; a SYNC ending, or a DOWNLOAD no close or
            // quit waited for, changes nothing here.
            if (transfer != CodecSession::Transfer::WriteAll || m_afterDownload == AfterSave::None)
                return;
            // The close or quit asked for meanwhile, once the window has told what happened.
            const Then then = m_afterDownload == AfterSave::Quit ? Then::Quit : Then::CloseDevice;
            // Cleared before the deferred call, so the allows() run by finishAfterDownload does
            // not find a request still waiting and refuse with "please wait".
            m_afterDownload = AfterSave::None;
            // A zero-delay timer runs the resumed close or quit from the event loop, after every
            // other receiver of transferFinished has returned.
            QTimer::singleShot(0, this, [this, then, ok, stoppedAt] { finishAfterDownload(then, ok, stoppedAt); });
        });
}

// The checks run in this order: a quit already confirmed passes, a pending SAVE refuses, DOWNLOAD
// is guarded, a flash up to date passes, and only then does the user choose.
bool UnsavedEditsGuard::allows(Then then)
{
    // Set just before quitNow(), so the window's close that follows passes without asking again;
    // nothing in the guard resets it.
    if (then == Then::Quit && m_quitConfirmed)
        return true;
    if (m_afterSave != AfterSave::None) {
        m_statusBar->showMessage(WindowText::tr("Still saving to flash; please wait."));
        return false;
    }
    if (!guardDownload(then))
        return false;
    if (!m_session.flashOutdated())
        return true;
    if (!m_session.isOpen()) {
        // Edits made with no device to store them: quitting loses them unless asked.
        if (then != Then::Quit)
            return true;
        return Prompts::current().confirm(m_window, WindowText::tr("Quit"),
            WindowText::tr(
                "The configuration holds edits that are in no device's flash. Quit and lose them? (To keep them, "
                "open the device and SAVE, save a preset, or write a program file.)"),
            WindowText::tr("Quit without saving"));
    }
    QString text
        = WindowText::tr("The device holds edits that are not stored in its flash; it forgets them when it restarts.");
    // With three words whose write failed, the text gains "3 word(s) did not reach the device and
    // are sent again first."
    if (m_session.unsentCount() > 0)
        text += QLatin1Char(' ')
            + WindowText::tr(
                "%n word(s) did not reach the device and are sent again first.", nullptr, m_session.unsentCount());
    const QString title = then == Then::Quit ? WindowText::tr("Quit") : WindowText::tr("Close the device");
    switch (Prompts::current().askSave(m_window, title, text, WindowText::tr("Save to flash"))) {
    case Prompts::SaveChoice::Discard:
        return true;
    case Prompts::SaveChoice::Cancel:
        return false;
    case Prompts::SaveChoice::Save:
        break;
    }
    // SAVE after the unsent words; the close or quit follows once it succeeded.
    m_afterSave = then == Then::Quit ? AfterSave::Quit : AfterSave::CloseDevice;
    m_session.resendUnsent();
    m_session.save();
    m_statusBar->showMessage(WindowText::tr("Saving to flash..."));
    return false;
}

bool UnsavedEditsGuard::guardDownload(Then then)
{
    // A second close or quit while one already waits for DOWNLOAD only repeats the status message.
    if (m_afterDownload != AfterSave::None) {
        m_statusBar->showMessage(WindowText::tr("Waiting for DOWNLOAD to end; please wait."));
        return false;
    }
    // Only a running DOWNLOAD holds things up; a running SYNC lets the checks go on.
    if (m_session.transfer() != CodecSession::Transfer::WriteAll)
        return true;
    const QString title = then == Then::Quit ? WindowText::tr("Quit") : WindowText::tr("Close the device");
    const QString text
        = WindowText::tr("DOWNLOAD is writing the configuration to the device (%1 of 256 words so far). Stopping "
                         "it leaves the device's RAM with the new words before the word it stops at and its "
                         "earlier words from there on; its flash is unchanged either way.")
              .arg(m_downloadDone);
    // choose() gives the index of the button pressed: 0 waits, 1 stops the transfer, and any other
    // value, such as the dialog being dismissed, leaves nothing waiting.
    switch (Prompts::current().choose(
        m_window, title, text, { WindowText::tr("Wait for DOWNLOAD"), WindowText::tr("Stop DOWNLOAD") })) {
    case 0:
        m_statusBar->showMessage(WindowText::tr("Waiting for DOWNLOAD to end; please wait."));
        break;
    case 1:
        m_session.cancelTransfer();
        m_statusBar->showMessage(WindowText::tr("Stopping DOWNLOAD..."));
        break;
    default:
        return false;
    }
    m_afterDownload = then == Then::Quit ? AfterSave::Quit : AfterSave::CloseDevice; // carried on once it has ended
    return false;
}

void UnsavedEditsGuard::finishAfterDownload(Then then, bool ok, int stoppedAt)
{
    // With stoppedAt 10 the warning says words 0 to 9 are new and those from word 10 on are old; 0
    // or less means nothing was written.
    if (!ok) {
        const QString title = then == Then::Quit ? WindowText::tr("Quit") : WindowText::tr("Close the device");
        Prompts::current().warning(m_window, title,
            stoppedAt <= 0 ? WindowText::tr(
                "DOWNLOAD stopped before its first word: the device holds its earlier configuration, unchanged.")
                           : WindowText::tr("DOWNLOAD stopped at word %1 of 256: the device's RAM holds the new "
                                            "configuration in words 0 to %2 and its earlier one from word %1 on; "
                                            "its flash is unchanged.")
                                 .arg(stoppedAt)
                                 .arg(stoppedAt - 1));
    }
    // The whole guard runs again: after DOWNLOAD the flash is usually out of date, so the save
    // prompt can follow.
    if (!allows(then))
        return;
    if (then == Then::CloseDevice) {
        emit closeNow();
    } else {
        m_quitConfirmed = true;
        emit quitNow();
    }
}

void UnsavedEditsGuard::forgetWaitingClose()
{
    if (m_afterSave == AfterSave::CloseDevice)
        m_afterSave = AfterSave::None; // nothing is left to close; SAVE's failure still shows
}

bool UnsavedEditsGuard::onCommandFinished(bool save, bool ok, const QString& reason)
{
    // CLEAR, or a SAVE the guard did not ask for, gives false so the caller reports it itself.
    if (!save || m_afterSave == AfterSave::None)
        return false;
    // Copied and cleared before closeNow() or quitNow(), so a new request made from their handlers
    // is not refused as still saving.
    const AfterSave then = m_afterSave;
    m_afterSave = AfterSave::None;
    // A SAVE can succeed while some words are still unsent; the flash is then still outdated, and
    // the close or quit does not go ahead.
    if (ok && !m_session.flashOutdated()) {
        m_statusBar->showMessage(WindowText::tr("Saved to flash."));
        if (then == AfterSave::CloseDevice) {
            emit closeNow();
        } else {
            m_quitConfirmed = true;
            emit quitNow();
        }
        return true;
    }
    const QString why = ok ? WindowText::tr("%n word(s) did not reach the device, so its flash does not hold them.",
                            nullptr, m_session.unsentCount())
                           : WindowText::tr("SAVE failed: %1").arg(reason);
    const QString text = why + QLatin1Char(' ')
        + (then == AfterSave::Quit ? WindowText::tr("The program stays open.")
                                   : WindowText::tr("The device stays open."));
    m_statusBar->showMessage(text);
    Prompts::current().warning(m_window, WindowText::tr("Save to flash"), text);
    return true;
}

#include "app/unsavededitsguard.h"

#include "common/prompts.h"
#include "device/codecsession.h"

#include <QCoreApplication>
#include <QStatusBar>

namespace
{
// The guard's texts are the window's: they keep the translation context of its form.
struct WindowText {
    Q_DECLARE_TR_FUNCTIONS(XN7720)
};
} // namespace

UnsavedEditsGuard::UnsavedEditsGuard(CodecSession& session, QWidget* window, QStatusBar* statusBar)
    : QObject(window)
    , m_session(session)
    , m_window(window)
    , m_statusBar(statusBar)
{
}

bool UnsavedEditsGuard::allows(Then then)
{
    if (then == Then::Quit && m_quitConfirmed)
        return true;
    if (m_afterSave != AfterSave::None) {
        m_statusBar->showMessage(WindowText::tr("Still saving to flash; please wait."));
        return false;
    }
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

void UnsavedEditsGuard::forgetWaitingClose()
{
    if (m_afterSave == AfterSave::CloseDevice)
        m_afterSave = AfterSave::None; // nothing is left to close; SAVE's failure still shows
}

bool UnsavedEditsGuard::onCommandFinished(bool save, bool ok, const QString& reason)
{
    if (!save || m_afterSave == AfterSave::None)
        return false;
    const AfterSave then = m_afterSave;
    m_afterSave = AfterSave::None;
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/transferstatus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

namespace
{
// The status bar's texts are the window's: they keep the translation context of its form.
struct WindowText {
    // WindowText::tr translates in the context "XN7720", so these texts reuse the translations of
    // the window's form.
    Q_DECLARE_TR_FUNCTIONS(XN7720)
};
} // namespace

// The widgets are built before any connection is made. The final updateDeviceState sets the labels
// before the session's first signal.
TransferStatus::TransferStatus(CodecSession& session, QWidget* window, QStatusBar* statusBar, QWidget* pages,
    QPushButton* sync, QPushButton* download)
    : QObject(window)
    , m_session(session)
    , m_statusBar(statusBar)
    , m_pages(pages)
    , m_sync(sync)
    , m_download(download)
{
    fillStatusBar(window);
    connect(&m_session, &CodecSession::deviceStateChanged, this, &TransferStatus::updateDeviceState);
    connect(&m_session, &CodecSession::closed, this, &TransferStatus::updateDeviceState);
    connect(&m_session, &CodecSession::transferStarted, this, &TransferStatus::onTransferStarted);
    // The Transfer kind is dropped: progress looks the same for SYNC and DOWNLOAD.
    connect(&m_session, &CodecSession::transferProgress, this,
        [this](CodecSession::Transfer, int done, int total) { onTransferProgress(done, total); });
    connect(&m_session, &CodecSession::transferFinished, this, &TransferStatus::onTransferFinished);
    updateDeviceState();
}

void TransferStatus::fillStatusBar(QWidget* window)
{
    m_statusBar->setSizeGripEnabled(false);
    // SYNC and DOWNLOAD show their progress here, with a way to stop them.
    m_progress = new QProgressBar(window);
    // The initial maximum is 256, one step per word. onTransferProgress replaces it with the
    // session's total, and the format shows, for example, "37 / 256".
    m_progress->setRange(0, 256);
    m_progress->setMaximumWidth(200);
    m_progress->setFormat(QStringLiteral("%v / %m"));
    m_progress->hide();
    m_cancel = new QPushButton(window);
    m_cancel->setObjectName(QStringLiteral("pushButton_cancelTransfer"));
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, &m_session, &CodecSession::cancelTransfer);
    // Widgets added with addWidget can be covered by showMessage texts. The state labels below use
    // addPermanentWidget, so messages never hide them.
    m_statusBar->addWidget(m_progress);
    m_statusBar->addWidget(m_cancel);
    // What the device holds compared with the host.
    m_notInFlash = new QLabel(window);
    m_notInFlash->setObjectName(QStringLiteral("label_NOT_IN_FLASH"));
    m_notInFlash->setStyleSheet(QStringLiteral("color: #e0a030;"));
    m_unsent = new QLabel(window);
    m_unsent->setObjectName(QStringLiteral("label_UNSENT"));
    m_unsent->setStyleSheet(QStringLiteral("color: #e05050;"));
    m_resend = new QPushButton(window);
    m_resend->setObjectName(QStringLiteral("pushButton_RESEND"));
    connect(m_resend, &QPushButton::clicked, &m_session, &CodecSession::resendUnsent);
    m_statusBar->addPermanentWidget(m_notInFlash);
    m_statusBar->addPermanentWidget(m_unsent);
    m_statusBar->addPermanentWidget(m_resend);
    // Nothing else: the operating system's version and empty boxes told the user nothing.
    retranslate();
}

void TransferStatus::retranslate()
{
    // The unsent label's text depends on the count, so it is set in updateDeviceState, which
    // retranslate calls last.
    m_cancel->setText(WindowText::tr("Cancel"));
    m_notInFlash->setText(WindowText::tr("not in flash"));
    m_notInFlash->setToolTip(
        WindowText::tr("Edits made since the last SAVE: the device forgets them when it restarts."));
    m_resend->setText(WindowText::tr("Re-send"));
    m_resend->setToolTip(WindowText::tr("Write the words the device did not get again"));
    updateDeviceState();
}

void TransferStatus::keepHeight()
{
    // The status bar keeps the height its buttons need, so that it does not jump when one shows.
    m_resend->ensurePolished();
    // ensurePolished applies the style before sizeHint is read. Without it, the height could come
    // from unstyled buttons.
    m_cancel->ensurePolished();
    m_statusBar->setMinimumHeight(std::max(m_resend->sizeHint().height(), m_cancel->sizeHint().height()));
}

void TransferStatus::updateDeviceState()
{
    m_notInFlash->setVisible(m_session.flashOutdated());
    const int unsent = m_session.unsentCount();
    // %n picks the plural form for the count, e.g. "3 words not on device".
    m_unsent->setText(WindowText::tr("%n word(s) not on device", nullptr, unsent));
    m_unsent->setVisible(unsent > 0);
    m_resend->setVisible(unsent > 0);
    // Re-send is visible whenever words are unsent, but it is enabled only while a device is open
    // and no transfer runs.
    m_resend->setEnabled(m_session.isOpen() && !m_session.transferRunning());
}

void TransferStatus::onTransferStarted()
{
    // The pages are read-only while the whole image moves: their input is held back (the
    // session refuses edits as well). Greying them out would repaint every control twice.
    m_pages->installEventFilter(this);
    // The filter goes on the pages and on every descendant present now, because mouse and key
    // events reach the child under the cursor or with focus first.
    for (QWidget* w : m_pages->findChildren<QWidget*>())
        w->installEventFilter(this);
    m_pages->setCursor(Qt::BusyCursor);
    m_sync->setEnabled(false);
    m_download->setEnabled(false);
    m_progress->setValue(0);
    m_progress->show();
    m_cancel->show();
}

bool TransferStatus::eventFilter(QObject* watched, QEvent* event)
{
    // Input is swallowed only while the session reports a transfer running. Other events, such as
    // paints, always pass.
    if (m_session.transferRunning()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TransferStatus::onTransferProgress(int done, int total)
{
    m_progress->setMaximum(total);
    m_progress->setValue(done);
}

void TransferStatus::onTransferFinished(CodecSession::Transfer transfer, bool ok, bool cancelled, int stoppedAt)
{
    // findChildren is asked again, so the filter comes off each current descendant.
    m_pages->removeEventFilter(this);
    for (QWidget* w : m_pages->findChildren<QWidget*>())
        w->removeEventFilter(this);
    m_pages->unsetCursor();
    m_sync->setEnabled(true);
    m_download->setEnabled(true);
    m_progress->hide();
    m_cancel->hide();
    updateDeviceState();
    // A DOWNLOAD that went well is verified next (CompareActions says so).
    const bool download = transfer == CodecSession::Transfer::WriteAll;
    if (download && ok)
        return;
    // ReadAll is SYNC, which has three outcomes: success, cancelled at word `stoppedAt`, or a
    // failure text.
    if (transfer == CodecSession::Transfer::ReadAll) {
        if (ok)
            m_statusBar->showMessage(WindowText::tr("同步成功"));
        else if (cancelled)
            m_statusBar->showMessage(
                WindowText::tr("SYNC cancelled at word %1 of 256; the image is unchanged.").arg(stoppedAt));
        else
            m_statusBar->showMessage(WindowText::tr("同步失败"));
        return;
    }
    // Any other transfer that fails or is cancelled gets the DOWNLOAD text, e.g. "cancelled at
    // word 120 of 256".
    if (ok)
        return;
    m_statusBar->showMessage(cancelled
            ? WindowText::tr("DOWNLOAD cancelled at word %1 of 256: the device now holds a mix of old and new words.")
                  .arg(stoppedAt)
            : WindowText::tr("DOWNLOAD failed at word %1 of 256: the device now holds a mix of old and new words.")
                  .arg(stoppedAt));
}

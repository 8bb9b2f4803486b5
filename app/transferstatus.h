// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/codecsession.h"

#include <QObject>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QWidget;

// The window's status bar as it follows the session: SYNC and DOWNLOAD with their progress, a
// Cancel button and how they ended; the pages read-only while the whole image moves; and what
// the device holds compared with the host (not in flash, words not on device, Re-send).
class TransferStatus : public QObject
{
    Q_OBJECT

public:
    // `pages` is held read-only during a transfer, `sync` and `download` are off meanwhile.
    TransferStatus(CodecSession& session, QWidget* window, QStatusBar* statusBar, QWidget* pages, QPushButton* sync,
        QPushButton* download);

    // Shows what the device holds compared with the host now.
    void updateDeviceState();
    // The texts in the language now chosen.
    void retranslate();
    // Once styled: the bar keeps the height its buttons need.
    void keepHeight();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillStatusBar(QWidget* window);
    void onTransferStarted();
    void onTransferProgress(int done, int total);
    void onTransferFinished(CodecSession::Transfer transfer, bool ok, bool cancelled, int stoppedAt);

    CodecSession& m_session;
    QStatusBar* m_statusBar;
    QWidget* m_pages;
    QPushButton* m_sync;
    QPushButton* m_download;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_notInFlash = nullptr;
    QLabel* m_unsent = nullptr;
    QPushButton* m_resend = nullptr;
};

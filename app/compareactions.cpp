// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/compareactions.h"

#include "app/filemenu.h"
#include "compare/compareview.h"
#include "device/codecsession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStatusBar>

namespace
{
// The compare and verify texts are the window's: they keep the translation context of its form.
struct WindowText {
    Q_DECLARE_TR_FUNCTIONS(XN7720)
};
} // namespace

// The window is the parent, so this object is deleted with the window.
CompareActions::CompareActions(CodecSession& session, QWidget* window, QStatusBar* statusBar)
    : QObject(window)
    , m_session(session)
    , m_window(window)
    , m_statusBar(statusBar)
{
    // Every words-read result from the session comes here, and each one is paired with the oldest
    // request waiting in m_readBacks.
    connect(&m_session, &CodecSession::deviceWordsRead, this, &CompareActions::onDeviceWordsRead);
    // Only the end of a WriteAll transfer ends a DOWNLOAD; other transfers leave m_downloadSent as
    // it is.
    connect(&m_session, &CodecSession::transferFinished, this, [this](CodecSession::Transfer transfer, bool ok) {
        if (transfer == CodecSession::Transfer::WriteAll)
            downloadFinished(ok);
    });
}

void CompareActions::verifyDownload(const RegisterImage::Words& sent)
{
    // The verify is set up before the transfer starts. A second call made before the transfer ends
    // replaces the words kept for the verify.
    m_downloadSent = sent;
}

void CompareActions::downloadFinished(bool ok)
{
    // The verify runs only if the transfer went well and verifyDownload set it up. The words sent
    // are copied into the request here, before the reset below clears them.
    if (ok && m_downloadSent) {
        m_statusBar->showMessage(WindowText::tr("DOWNLOAD done; reading the words back to verify them..."));
        readBack({ ReadBack::Purpose::Verify, *m_downloadSent, QString() });
    }
    // The kept words are cleared in both cases, so a later WriteAll that was not set up is never
    // checked against old words.
    m_downloadSent.reset();
}

void CompareActions::readBack(ReadBack request)
{
    // The request is queued before the read is asked for, so the reply finds it. Replies are
    // matched first in, first out.
    m_readBacks.push_back(std::move(request));
    m_session.readDeviceWords();
}

void CompareActions::onDeviceWordsRead(bool ok, const RegisterImage::Words& words, const QString& reason)
{
    // A read that was not asked for through readBack finds the queue empty and is ignored.
    if (m_readBacks.empty())
        return;
    // The request is copied out before it is popped, because pop_front destroys the queued
    // element.
    const ReadBack request = m_readBacks.front();
    m_readBacks.pop_front();
    // A failed read still uses up its request, so the next reply pairs with the next request.
    if (!ok) {
        m_statusBar->showMessage(WindowText::tr("Reading the device's words back failed: %1").arg(reason));
        return;
    }
    switch (request.purpose) {
    case ReadBack::Purpose::Verify: {
        // For example, 3 differing words give the plural form of the %n message below, with 3 in
        // it.
        const int mismatches = differingWords(request.other, words).size();
        if (mismatches == 0) {
            m_statusBar->showMessage(WindowText::tr("DOWNLOAD verified: the device holds the 256 words sent."));
            return;
        }
        m_statusBar->showMessage(
            WindowText::tr("DOWNLOAD verify: the device holds %n word(s) other than those sent.", nullptr, mismatches));
        // Neither side may be taken, so this view only shows the difference.
        CompareView* view
            = showCompare(WindowText::tr("Sent"), request.other, WindowText::tr("Read back"), words, false, false);
        view->setWindowTitle(WindowText::tr("DOWNLOAD verify"));
        view->setReadOnly(true);
        return;
    }
    case ReadBack::Purpose::CompareHost:
        // The device's words are compared with the host image as it is when the reply arrives, not
        // as it was when the read was asked for.
        if (differingWords(words, m_session.image().words()).isEmpty()) {
            m_statusBar->showMessage(
                WindowText::tr("Verified: the device holds the same 256 words as the host image."));
            return;
        }
        // Taking a value on either side stores it in the image and writes it to the device.
        showCompare(
            WindowText::tr("Device"), words, WindowText::tr("Host image"), m_session.image().words(), true, true);
        return;
    case ReadBack::Purpose::CompareFile:
        // The file is never written: only its values can be taken.
        showCompare(WindowText::tr("Device"), words, request.otherName, request.other, false, true);
        return;
    }
}

CompareView* CompareActions::showCompare(const QString& leftName, const RegisterImage::Words& left,
    const QString& rightName, const RegisterImage::Words& right, bool takeLeft, bool takeRight)
{
    // Only one compare view is open at a time. The QPointer becomes null once a view closed by the
    // user is deleted (WA_DeleteOnClose), so that view is not closed a second time.
    if (m_compare)
        m_compare->close();
    auto* view = new CompareView(m_window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setSources(leftName, left, rightName, right);
    view->setChoices(takeLeft, takeRight);
    connect(view, &CompareView::wordsChosen, this, &CompareActions::storeChosen);
    m_compare = view;
    // open() returns at once, and the choices arrive later through wordsChosen.
    view->open(); // window-modal, without a nested event loop
    return view;
}

void CompareActions::storeChosen(const WordValues& takeLeft, const WordValues& takeRight)
{
    // Whichever side the value came from, the host image and an open device both get it.
    for (const WordValues& chosen : { takeLeft, takeRight }) {
        for (const auto& entry : chosen) {
            // Storing stops at the first refused value. Values stored before it stay stored, in
            // the host image and on the device.
            if (!m_session.store(entry.first, entry.second)) {
                m_statusBar->showMessage(WindowText::tr("The chosen words were not stored: a transfer is running."));
                return;
            }
        }
    }
}

void CompareActions::compareDeviceWithHost()
{
    if (!m_session.isOpen()) {
        m_statusBar->showMessage(WindowText::tr("Open a device to compare with it."));
        return;
    }
    m_statusBar->showMessage(WindowText::tr("Reading the device's words..."));
    readBack({ ReadBack::Purpose::CompareHost, {}, QString() });
}

void CompareActions::compareHostWithFile()
{
    // The words start zeroed and are filled only when the file is read successfully.
    RegisterImage::Words file {};
    QString fileName;
    const QString title = WindowText::tr("Compare with program file");
    if (!readProgramFileWords(m_window, title, title, &file, &fileName))
        return;
    const QString name = QFileInfo(fileName).fileName();
    // No read from the device is needed here. Only the file's side may be taken, into the host
    // image.
    if (differingWords(m_session.image().words(), file).isEmpty()) {
        m_statusBar->showMessage(WindowText::tr("The host image and %1 hold the same 256 words.").arg(name));
        return;
    }
    showCompare(WindowText::tr("Host image"), m_session.image().words(), name, file, false, true);
}

void CompareActions::compareDeviceWithFile()
{
    if (!m_session.isOpen()) {
        m_statusBar->showMessage(WindowText::tr("Open a device to compare with it."));
        return;
    }
    RegisterImage::Words file {};
    QString fileName;
    const QString title = WindowText::tr("Compare device with program file");
    if (!readProgramFileWords(m_window, title, title, &file, &fileName))
        return;
    m_statusBar->showMessage(WindowText::tr("Reading the device's words..."));
    // The file's words travel in the request until the reply comes. The compare view is labelled
    // with the file name only, without its folder.
    readBack({ ReadBack::Purpose::CompareFile, file, QFileInfo(fileName).fileName() });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compare/worddiff.h"
#include "core/registerimage.h"

#include <QObject>
#include <QPointer>
#include <deque>
#include <optional>

class CodecSession;
class CompareView;
class QStatusBar;
class QWidget;

// The window's Compare menu and DOWNLOAD's verify: the device's words are read back in the
// background and set against the host image, a program file, or the words DOWNLOAD sent. A
// difference opens the compare view; a value taken there is stored through the session (image
// and device).
class CompareActions : public QObject
{
    Q_OBJECT

public:
    CompareActions(CodecSession& session, QWidget* window, QStatusBar* statusBar);

    void compareDeviceWithHost();
    void compareHostWithFile();
    void compareDeviceWithFile();

    // DOWNLOAD of `sent` has started: once it is done the words are read back and verified.
    void verifyDownload(const RegisterImage::Words& sent);

private:
    // DOWNLOAD has finished; the verify starts when it went well.
    void downloadFinished(bool ok);
    // Why the device's words are read back: to verify a DOWNLOAD against the words sent, or
    // to compare them with the host image or a program file.
    struct ReadBack {
        enum class Purpose { Verify, CompareHost, CompareFile } purpose;
        RegisterImage::Words other; // the words sent, or the file's
        QString otherName;
    };
    void readBack(ReadBack request);
    void onDeviceWordsRead(bool ok, const RegisterImage::Words& words, const QString& reason);
    // Opens the compare view; `takeLeft`/`takeRight`: whether the left/right value may be
    // taken into the other side.
    CompareView* showCompare(const QString& leftName, const RegisterImage::Words& left, const QString& rightName,
        const RegisterImage::Words& right, bool takeLeft, bool takeRight);
    void storeChosen(const WordValues& takeLeft, const WordValues& takeRight);

    CodecSession& m_session;
    QWidget* m_window;
    QStatusBar* m_statusBar;
    QPointer<CompareView> m_compare;
    std::optional<RegisterImage::Words> m_downloadSent; // DOWNLOAD's words, verified once it is done
    std::deque<ReadBack> m_readBacks; // one per readDeviceWords() asked for, in order
};

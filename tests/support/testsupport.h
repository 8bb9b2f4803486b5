// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/prompts.h"
#include "device/codecsession.h"
#include "device/virtualcodec.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// The host image of a session as the tests reach it: reads, and writes with no device traffic.
class ImageAccess
{
public:
    explicit ImageAccess(CodecSession& session)
        : m_session(session)
    {
    }
    uint32_t word(int index) const { return m_session.word(index); }
    void setWord(int index, uint32_t value)
    {
        m_session.setImageWords(index, { value }, nullptr, CodecSession::Change::Normalise);
    }
    QByteArray bytes() const { return m_session.image().bytes(); }
    void setBytes(const QByteArray& bytes);
    void clear() { m_session.loadImage(RegisterImage::Words {}); }

private:
    CodecSession& m_session;
};

// A codec session whose only backend is a virtual codec (flash in a temporary folder, no
// USB latency unless a test sets one), opened unless asked otherwise.
class VirtualDeviceFixture
{
public:
    explicit VirtualDeviceFixture(bool open = true);
    ~VirtualDeviceFixture();
    VirtualDeviceFixture(const VirtualDeviceFixture&) = delete;
    VirtualDeviceFixture& operator=(const VirtualDeviceFixture&) = delete;

    CodecSession& session() { return *m_session; }
    ImageAccess image() { return ImageAccess(*m_session); }
    // Opens or closes the virtual codec and waits until that is done.
    void open();
    void close();
    // The device, once everything queued has reached it.
    VirtualCodec& codec();
    // The device without waiting: for fault injection while requests are on their way.
    VirtualCodec& codecNow() { return *m_codec; }
    QString flashFolder() const { return m_dir.path(); }
    // The (index, value) pairs of the "W" commands received since the last clearReceived(),
    // once everything queued has reached the device.
    QVector<QPair<uint32_t, uint32_t>> writtenWords();

    // The host image, set without any device traffic.
    uint32_t imageWord(int index) const { return m_session->word(index); }
    void setImageWord(int index, uint32_t value);
    QByteArray imageBytes() const { return m_session->image().bytes(); }
    void setImageBytes(const QByteArray& bytes);

private:
    QTemporaryDir m_dir;
    VirtualCodec* m_codec = nullptr; // owned by the session
    std::unique_ptr<CodecSession> m_session;
};

// Fails the test run when Qt reports a connect-by-name slot without a matching signal,
// so a renamed object is caught. Call once, early in initTestCase().
void failOnNoMatchingSignal();

// Dialogs and message boxes that answer from a script and record what was asked.
class ScriptedPrompts : public Prompts
{
public:
    ScriptedPrompts() { Prompts::install(this); }
    ~ScriptedPrompts() override { Prompts::install(nullptr); }

    QString openFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override
    {
        captions << caption;
        dirs << dir;
        filters << filter;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override
    {
        captions << caption;
        dirs << dir;
        filters << filter;
        return saveFileNames.isEmpty() ? QString() : saveFileNames.takeFirst();
    }
    void information(QWidget*, const QString& title, const QString& text) override
    {
        messages << QStringLiteral("information|") + title + QLatin1Char('|') + text;
    }
    void warning(QWidget*, const QString& title, const QString& text) override
    {
        messages << QStringLiteral("warning|") + title + QLatin1Char('|') + text;
    }
    // A question with no scripted answer gets the safe one (no / Cancel); it is recorded
    // either way, so a test sees that it was asked.
    bool confirm(QWidget*, const QString& title, const QString& text, const QString& yesText) override
    {
        messages << QStringLiteral("confirm|") + title + QLatin1Char('|') + text + QLatin1Char('|') + yesText;
        return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
    }
    SaveChoice askSave(QWidget*, const QString& title, const QString& text, const QString& saveText) override
    {
        messages << QStringLiteral("askSave|") + title + QLatin1Char('|') + text + QLatin1Char('|') + saveText;
        return saveAnswers.isEmpty() ? SaveChoice::Cancel : saveAnswers.takeFirst();
    }
    int choose(QWidget*, const QString& title, const QString& text, const QStringList& choices) override
    {
        messages << QStringLiteral("choose|") + title + QLatin1Char('|') + text + QLatin1Char('|')
                + choices.join(QLatin1Char('|'));
        return chooseAnswers.isEmpty() ? -1 : chooseAnswers.takeFirst();
    }
    bool openUrl(const QUrl& url) override
    {
        openedUrls << url;
        return true;
    }

    QStringList fileNames; // answers of the next open-file dialogs; empty: cancelled
    QStringList saveFileNames; // answers of the next save-file dialogs; empty: cancelled
    QList<bool> confirmAnswers; // answers of the next confirm() questions; empty: no
    QList<SaveChoice> saveAnswers; // answers of the next askSave() questions; empty: Cancel
    QList<int> chooseAnswers; // answers of the next choose() questions; empty: Cancel (-1)
    QStringList captions, dirs, filters, messages;
    QList<QUrl> openedUrls;
};

#pragma once

#include "prompts.h"
#include "virtualcodec.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// Installs a virtual codec (flash in a temporary folder) as the only backend and opens it.
// Everything is undone when the fixture goes away.
class VirtualDeviceFixture
{
public:
    explicit VirtualDeviceFixture(bool open = true);
    ~VirtualDeviceFixture();
    VirtualDeviceFixture(const VirtualDeviceFixture&) = delete;
    VirtualDeviceFixture& operator=(const VirtualDeviceFixture&) = delete;

    VirtualCodec& codec() { return *m_codec; }
    QString flashFolder() const { return m_dir.path(); }
    // The (index, value) pairs of the "W" commands received since the last clearReceived().
    QVector<QPair<uint32_t, uint32_t>> writtenWords() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<VirtualCodec> m_codec;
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
    bool openUrl(const QUrl& url) override
    {
        openedUrls << url;
        return true;
    }

    QStringList fileNames; // answers of the next open-file dialogs; empty: cancelled
    QStringList saveFileNames; // answers of the next save-file dialogs; empty: cancelled
    QStringList captions, dirs, filters, messages;
    QList<QUrl> openedUrls;
};

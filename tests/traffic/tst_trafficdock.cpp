// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testsupport.h"
#include "traffic/trafficdock.h"
#include "traffic/trafficlogmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// The 11-byte read request for word `index`, built as the link builds it, so the model decodes it
// as "R word n".
QByteArray readRequest(uint32_t index)
{
    const CommandReport::Bytes b = CommandReport::request(Protocol::Command::ReadWord, index, 0).toBytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
}

} // namespace

class TestTrafficDock : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so every test starts from a fresh model holding three outgoing
    // requests for words 0, 1 and 2 at time 0, and an undocked, unshown dock over it.
    void init()
    {
        m_model = std::make_unique<TrafficLogModel>();
        for (uint32_t i = 0; i < 3; ++i)
            m_model->addReport(true, readRequest(i), 0);
        m_dock = std::make_unique<TrafficDock>(m_model.get());
    }

    void hiddenUntilAsked() { QVERIFY(!m_dock->isVisible() && m_dock->isHidden()); }

    void copyTakesTheSelectionOrEverything()
    {
        // Nothing is selected yet, so the copy takes the model's whole text.
        m_dock->findChild<QPushButton*>(QStringLiteral("pushButton_TRAFFIC_COPY"))->click();
        QCOMPARE(QApplication::clipboard()->text(), m_model->text());

        auto* view = m_dock->findChild<QListView*>(QStringLiteral("listView_TRAFFIC"));
        // Rows are selected as 2 then 0, but the clipboard must hold them in row order, 0 then 2,
        // each line ending in a newline.
        view->selectionModel()->select(m_model->index(2), QItemSelectionModel::Select);
        view->selectionModel()->select(m_model->index(0), QItemSelectionModel::Select);
        m_dock->copyToClipboard();
        QCOMPARE(QApplication::clipboard()->text(), m_model->line(0) + '\n' + m_model->line(2) + '\n');
    }

    void saveWritesTheWholeLog()
    {
        QTemporaryDir dir;
        // The prompts are installed only while this test runs; the scripted path answers the save
        // dialog, and an empty message list shows that no warning was raised.
        ScriptedPrompts prompts;
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        prompts.saveFileNames << path;
        m_dock->findChild<QPushButton*>(QStringLiteral("pushButton_TRAFFIC_SAVE"))->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), m_model->text());
        QVERIFY(prompts.messages.isEmpty());
    }

    void saveCancelledWritesNothing()
    {
        // With no scripted file name the dialog returns an empty string, which counts as
        // cancelled: asked once, no warning.
        ScriptedPrompts prompts;
        m_dock->saveAsText();
        QCOMPARE(prompts.captions.size(), 1);
        QVERIFY(prompts.messages.isEmpty());
    }

    void saveFailureIsReported()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        // The folder does not exist, so the file cannot be created and exactly one warning must
        // follow.
        prompts.saveFileNames << dir.filePath(QStringLiteral("no-such-folder/log.txt"));
        m_dock->saveAsText();
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.messages.first().startsWith(QStringLiteral("warning|Traffic log|The log could not be saved")),
            qPrintable(prompts.messages.first()));
    }

    void clearEmptiesTheLog()
    {
        m_dock->findChild<QPushButton*>(QStringLiteral("pushButton_TRAFFIC_CLEAR"))->click();
        QCOMPARE(m_model->rowCount(), 0);
    }

private:
    // The model is declared first, so at teardown the dock is destroyed before the model it shows.
    std::unique_ptr<TrafficLogModel> m_model;
    std::unique_ptr<TrafficDock> m_dock;
};

QTEST_MAIN(TestTrafficDock)
#include "tst_trafficdock.moc"

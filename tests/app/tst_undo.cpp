// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/undorecorder.h"
#include "compare/wordmeaning.h"
#include "core/eq/eqregisters.h"
#include "pages/eq/eqpage.h"
#include "pages/eq/eqplotsurface.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QUndoStack>
#include <QWidget>
#include <QtTest>

using WordList = QVector<QPair<uint32_t, uint32_t>>;

// Tests UndoRecorder on a virtual device: init() gives each test a fresh fixture, stack and
// recorder, and edits go through the session with m_page as their origin.
class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fx = std::make_unique<VirtualDeviceFixture>();
        m_stack = std::make_unique<QUndoStack>();
        // The recorder is made from the session and the stack, so both must exist first; clearing
        // what the codec received leaves writtenWords() with the test's own writes only.
        m_recorder = std::make_unique<UndoRecorder>(m_fx->session(), *m_stack);
        m_fx->codec().clearReceived();
    }

    void cleanup()
    {
        // This is the reverse of init(): the recorder goes before the stack and the session it was
        // made from.
        m_recorder.reset();
        m_stack.reset();
        m_fx.reset();
    }

    void oneGestureIsOneStep()
    {
        const uint32_t original = m_fx->imageWord(26);
        // A drag: every move stores the word while the button is held.
        session().store(26, 0x100, &m_page);
        session().store(26, 0x200, &m_page);
        session().store(27, 0x300, &m_page);
        // Three stores from one origin with no release between them are one step, even across
        // words 26 and 27.
        QCOMPARE(m_stack->count(), 1);
        releaseMouse(); // the drag ends
        session().store(26, 0x400, &m_page);
        QCOMPARE(m_stack->count(), 2);

        m_fx->codec().clearReceived();
        m_stack->undo();
        // The later step is undone first: word 26 returns to 0x200, the drag's last value, and
        // only that word is written to the device.
        QCOMPARE(m_fx->imageWord(26), 0x200u);
        QCOMPARE(m_fx->writtenWords(), (WordList { { 26u, 0x200u } }));
        m_stack->undo();
        QCOMPARE(m_fx->imageWord(26), original);
        QCOMPARE(m_fx->codec().word(26), original); // the device is back too
        // Word 27 is also back to the value it had before the drag, on the device as in the image.
        QCOMPARE(m_fx->codec().word(27), m_fx->imageWord(27));
        // Redo writes both words of the first step again.
        m_stack->redo();
        QCOMPARE(m_fx->codec().word(26), 0x200u);
        QCOMPARE(m_fx->codec().word(27), 0x300u);
    }

    // Steps are named as the user made them: what the words now hold, or the command's name.
    void stepNames()
    {
        session().store(26, 0x00320041, &m_page);
        WordMeaning::WordArray words {};
        for (int i = 0; i < WordMeaning::kWordCount; ++i)
            words[size_t(i)] = m_fx->imageWord(i);
        // A step from an origin without a name is named by WordMeaning::describe over the whole
        // image after the store, focused on word 26.
        const QString described = WordMeaning::describe(words, 26);
        QVERIFY(!described.isEmpty());
        QCOMPARE(m_stack->text(0), described);
        QVERIFY2(!described.contains(QLatin1String("word 26")), qPrintable(described));

        releaseMouse();
        QObject importer;
        // An origin carrying this property names its step; the release before it keeps this store
        // out of step 0.
        importer.setProperty(UndoRecorder::kStepNameProperty, QStringLiteral("EQ text ParametricEQ.txt imported"));
        session().storeWords(26, { 0x11, 0x22, 0x33 }, &importer);
        QCOMPARE(m_stack->text(1), QStringLiteral("EQ text ParametricEQ.txt imported"));

        releaseMouse();
        RegisterImage::Words all = session().image().words();
        // One flipped bit makes the loaded image differ from the current one.
        all[40] ^= 1u;
        session().loadImage(all);
        QCOMPARE(m_stack->text(2), QStringLiteral("Configuration loaded from a file"));
    }

    void stepsEndAt_data()
    {
        // Rows 0 to 2 end the first step with an event on m_widget; row 3 ends it with a store
        // from another origin.
        QTest::addColumn<int>("ending");
        QTest::newRow("mouse release") << 0;
        QTest::newRow("Return") << 1;
        QTest::newRow("Tab") << 2;
        QTest::newRow("another page's edit") << 3;
    }

    void stepsEndAt()
    {
        QFETCH(int, ending);
        session().store(40, 1, &m_page);
        QObject other;
        QObject* second = &m_page;
        switch (ending) {
        case 0:
            releaseMouse();
            break;
        case 1:
            QTest::keyClick(&m_widget, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(&m_widget, Qt::Key_Tab);
            break;
        default:
            second = &other;
        }
        session().store(40, 2, second);
        // Whichever ending ran, the two stores to word 40 are separate steps.
        QCOMPARE(m_stack->count(), 2);
    }

    void typingIntoOneControlIsOneStep()
    {
        for (uint32_t v : { 1u, 12u, 123u })
            session().store(50, v, &m_page); // keystrokes, each an edit
        QTest::keyClick(&m_widget, Qt::Key_Return);
        QCOMPARE(m_stack->count(), 1);
        m_stack->undo();
        // Undo writes the device too, so image and codec agree on word 50 again.
        QCOMPARE(m_fx->imageWord(50), m_fx->codec().word(50));
    }

    void repaintAndSyncAreNoSteps()
    {
        session().setImageWords(60, { 7 }, &m_page, CodecSession::Change::Normalise);
        QVERIFY(session().readAll());
        QVERIFY(session().waitForIdle());
        // A Normalise change, a full read and waiting for idle are not user edits and make no
        // step.
        QCOMPARE(m_stack->count(), 0);
        // and an edit after them undoes to what SYNC read, not to an older value
        const uint32_t read = m_fx->imageWord(60);
        session().store(60, read + 1, &m_page);
        m_stack->undo();
        QCOMPARE(m_fx->imageWord(60), read);
    }

    // A listener heard of the load before the recorder and tidied a word it brought (as the
    // page on show does with a code beyond its range): undoing the load still restores the
    // word's value from before the load, and the tidied value is what redo brings back.
    void undoOfALoadRestoresAWordTidiedDuringIt()
    {
        // The recorder is rebuilt after the tidier connects, so Qt, which calls slots in the order
        // they were connected, runs the tidier first; the recorder goes before the stack it was
        // made from is replaced.
        m_recorder.reset();
        m_stack = std::make_unique<QUndoStack>();
        const uint32_t before = m_fx->imageWord(60);
        // With before = 10, the file brings 110 and the tidier makes it 17; undo gives 10 and redo
        // gives 17.
        const uint32_t loaded = before + 100, tidied = before + 7;
        QObject tidier;
        connect(&session(), &CodecSession::wordsChanged, &tidier,
            [&](int first, int last, QObject*, CodecSession::Change change) {
                // Only a Load covering word 60 is tidied; the tidier's own write is a Normalise
                // change, so it does not trigger itself.
                if (change == CodecSession::Change::Load && first <= 60 && last >= 60)
                    session().setImageWords(60, { tidied }, &tidier, CodecSession::Change::Normalise);
            });
        m_recorder = std::make_unique<UndoRecorder>(m_fx->session(), *m_stack); // hears after the tidier
        RegisterImage::Words words = m_fx->session().image().words();
        words[60] = loaded;
        QVERIFY(session().loadImage(words, &m_page));
        QCOMPARE(m_fx->imageWord(60), tidied);
        QCOMPARE(m_stack->count(), 1);
        m_stack->undo();
        QCOMPARE(m_fx->imageWord(60), before);
        m_stack->redo();
        QCOMPARE(m_fx->imageWord(60), tidied);
        // A later edit of the word undoes to the tidied value, not to what the file said.
        QTest::qWait(0);
        session().store(60, tidied + 1, &m_page);
        m_stack->undo();
        QCOMPARE(m_fx->imageWord(60), tidied);
    }

    void undoingAnImportTouchesTheImageOnly()
    {
        const QByteArray before = m_fx->imageBytes();
        RegisterImage::Words words {};
        words.fill(0x5A5A5A5A);
        QVERIFY(session().loadImage(words, &m_page));
        QCOMPARE(m_stack->count(), 1);
        m_fx->codec().clearReceived();
        // With the received log cleared, exchangeCount() counts only what the undo sends: undoing
        // a load changes the image alone.
        m_stack->undo();
        QCOMPARE(m_fx->imageBytes(), before);
        QCOMPARE(m_fx->codec().exchangeCount(), 0);
    }

    void undoOfAnEqDragRestoresTheDevice()
    {
        EqPage page(session());
        page.resize(1208, 700);
        page.show();
        // The page is shown and exposed so the plot has a size and its axes map values to pixels.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.showFromModel();
        EqPlotSurface* plot = page.plotSurface();
        plot->replot();
        QVERIFY(session().waitForIdle());
        // The page's startup traffic is waited out and the stack cleared, so only the drag counts.
        m_stack->clear();
        const int word = EqRegisters::gainFrequencyWord(0, 1);
        const uint32_t before = m_fx->codec().word(word);
        QCOMPARE(m_fx->imageWord(word), before);

        // Press on band 1, move in ten steps, release: one step on the stack.
        auto at = [plot](double hz, double db) {
            // Converts Hz and dB to pixels through the plot's current axes.
            return QPointF(plot->xAxis->coordToPixel(hz), plot->yAxis->coordToPixel(db));
        };
        auto send = [plot](QEvent::Type type, const QPointF& p, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, p, button, buttons, Qt::NoModifier);
            QApplication::sendEvent(plot, &event);
        };
        const QPointF start = at(page.bandFrequency(1), page.bandGain(1));
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(page.selectedBand(), 1);
        // Ten moves with the button held, at 1.1 times the band's frequency, with the gain rising
        // 0.5 dB a move up to 5.0 dB.
        for (int i = 1; i <= 10; ++i)
            send(QEvent::MouseMove, at(page.bandFrequency(1) * 1.1, 0.5 * i), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(page.bandFrequency(1), 5.0), Qt::LeftButton, Qt::NoButton);
        // Press, moves and release make one step.
        QCOMPARE(m_stack->count(), 1);
        QVERIFY(m_fx->codec().word(word) != before);

        m_stack->undo();
        QCOMPARE(m_fx->imageWord(word), before);
        QCOMPARE(m_fx->codec().word(word), before);
    }

private:
    CodecSession& session() { return m_fx->session(); }
    void releaseMouse() { QTest::mouseRelease(&m_widget, Qt::LeftButton); }

    std::unique_ptr<VirtualDeviceFixture> m_fx;
    std::unique_ptr<QUndoStack> m_stack;
    std::unique_ptr<UndoRecorder> m_recorder;
    QObject m_page; // stands for the page that makes the edits
    QWidget m_widget; // receives the gestures' events
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window telling what the device holds: unsent words and their re-send, the
// unsaved-edits question before closing or quitting, confirmations, verify and compare,
// hotplug, open failures and the traffic log, driven against the virtual codec.
#include "app/mainwindow.h"
#include "compare/compareview.h"
#include "device/hotplugmonitor.h"
#include "device/openfailure.h"
#include "imagefile/programfile.h"
#include "tests/support/testsupport.h"
#include "tests/support/windowrig.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Registering SaveChoice as a metatype lets it serve as a QTest data column in
// unsavedEditsGuard_data.
Q_DECLARE_METATYPE(Prompts::SaveChoice)

namespace
{
constexpr uint32_t kStatusRefused = 0x46; // any status other than 0x4F fails the command
constexpr int kDacAnalogWord = 59; // the volume page's DAC analog gain list index
} // namespace

// Each slot runs against a fresh window, virtual device fixture and scripted prompts that
// WindowRig::init builds and cleanup tears down; the members at the bottom are references into
// that rig, so they follow whatever it currently holds.
class TestDeviceState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        failOnNoMatchingSignal();
        QVERIFY(m_workDir.isValid());
        // Files written by relative name land in the temporary directory, which QTemporaryDir
        // removes when the test object is destroyed.
        QVERIFY(QDir::setCurrent(m_workDir.path()));
    }

    void init() { m_rig.init(); }

    void cleanup() { m_rig.cleanup(); }

    // The not-in-flash label appears after an edit the device accepted and goes away after SAVE;
    // the unsent label stays hidden because the write succeeded.
    void indicatorFollowsEditsAndSave()
    {
        QVERIFY(!label("label_NOT_IN_FLASH")->isVisibleTo(m_window.get()));
        QVERIFY(!label("label_UNSENT")->isVisibleTo(m_window.get()));
        openVirtualDevice();
        editDacGain(4);
        QVERIFY(label("label_NOT_IN_FLASH")->isVisibleTo(m_window.get()));
        QVERIFY(!label("label_UNSENT")->isVisibleTo(m_window.get()));
        click("pushButton_SAVE");
        QVERIFY(!label("label_NOT_IN_FLASH")->isVisibleTo(m_window.get()));
    }

    // A refused write keeps its word marked unsent. Once the codec accepts again, RESEND sends
    // exactly that word, index 59 with value 3, and clears both the label and the button.
    void failedWritesAreFlaggedAndResent()
    {
        openVirtualDevice();
        m_fx->codec().setStatus(kStatusRefused);
        editDacGain(3);
        QVERIFY(label("label_UNSENT")->isVisibleTo(m_window.get()));
        QCOMPARE(label("label_UNSENT")->text(), QStringLiteral("1 word(s) not on device"));
        QVERIFY(button("pushButton_RESEND")->isVisibleTo(m_window.get()));
        QVERIFY(statusMessage().contains(QLatin1String("did not take word 59")));

        m_fx->codec().setStatus(0x4F);
        // Clearing the codec's record first means writtenWords below holds only what RESEND sent.
        m_fx->codec().clearReceived();
        click("pushButton_RESEND");
        QCOMPARE(m_fx->writtenWords(), (QVector<QPair<uint32_t, uint32_t>> { { kDacAnalogWord, 3u } }));
        QCOMPARE(m_fx->codec().word(kDacAnalogWord), 3u);
        QVERIFY(!label("label_UNSENT")->isVisibleTo(m_window.get()));
        QVERIFY(!button("pushButton_RESEND")->isVisibleTo(m_window.get()));
    }

    void verifyAfterDownload_data()
    {
        QTest::addColumn<QVector<int>>("faultyWords");
        QTest::newRow("device keeps every word") << QVector<int> {};
        QTest::newRow("word 42 kept with a flipped bit") << QVector<int> { 42 };
        QTest::newRow("first and last word kept differently") << QVector<int> { 0, 255 };
    }

    void verifyAfterDownload()
    {
        QFETCH(QVector<int>, faultyWords);
        openVirtualDevice();
        for (int i : faultyWords)
            m_fx->codec().setStoredDifferently(i, 0x100);
        // The image bytes are kept so the test can show that the 256-word read-back leaves the
        // host image as it was.
        const QByteArray before = m_fx->imageBytes();
        click("pushButton_DOWNLOAD");
        m_fx->session().waitForIdle(); // the read-back queued once DOWNLOAD was done
        // One ReadWord per word, 256 in all, whether or not any word differs.
        QCOMPARE(m_fx->codec().receivedCommands(Protocol::Command::ReadWord).size(), 256);
        QCOMPARE(m_fx->imageBytes(), before); // reading back never touches the image

        CompareView* view = m_window->findChild<CompareView*>();
        // When nothing differs, no compare view is made, and the status bar carries the verified
        // message instead.
        if (faultyWords.isEmpty()) {
            QVERIFY(!view);
            QCOMPARE(statusMessage(), QStringLiteral("DOWNLOAD verified: the device holds the 256 words sent."));
            return;
        }
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->differenceCount(), faultyWords.size());
        QTableWidget* table = compareTable(view);
        // Both take columns are hidden, because the verify view only reports and offers no choice
        // of side.
        QVERIFY(table->isColumnHidden(CompareView::TakeLeftColumn));
        QVERIFY(table->isColumnHidden(CompareView::TakeRightColumn));
        // Differences come in word order, so row i belongs to the i-th faulty index; for a sent
        // value v, the read-back is v ^ 0x100.
        for (int row = 0; row < faultyWords.size(); ++row) {
            const WordDifference& d = view->differences()[row];
            QCOMPARE(d.index, faultyWords[row]);
            QCOMPARE(d.left, m_fx->image().word(d.index)); // sent
            QCOMPARE(d.right, m_fx->image().word(d.index) ^ 0x100u); // read
        }
        QCOMPARE(table->horizontalHeaderItem(CompareView::LeftValueColumn)->text(), QStringLiteral("Sent"));
        QCOMPARE(table->horizontalHeaderItem(CompareView::RightValueColumn)->text(), QStringLiteral("Read back"));
        QVERIFY(statusMessage().contains(QLatin1String("DOWNLOAD verify")));
    }

    void downloadSaysHowManyWordsChange_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("go ahead") << true;
        QTest::newRow("cancelled") << false;
    }

    void downloadSaysHowManyWordsChange()
    {
        QFETCH(bool, answer);
        openVirtualDevice();
        click("pushButton_SYNC");
        // Three image words change without device traffic, as an import does.
        m_fx->session().setImageWords(120, { 1, 2, 3 });
        m_fx->codec().clearReceived();
        // The queued answer is consumed by the confirmation that DOWNLOAD asks, because the image
        // no longer matches what SYNC read.
        m_prompts->confirmAnswers << answer;
        click("pushButton_DOWNLOAD");
        QCOMPARE(m_prompts->messages.size(), 1);
        QVERIFY(m_prompts->messages[0].startsWith(QLatin1String("confirm|DOWNLOAD|")));
        // The count of 3 comes from words 120, 121 and 122, the only words that differ from the
        // device after SYNC.
        QVERIFY(m_prompts->messages[0].contains(QLatin1String("changes 3 of the 256 words")));
        // Cancelling sends nothing; going ahead sends all 256 words, not only the three that
        // differ.
        QCOMPARE(m_fx->writtenWords().size(), answer ? 256 : 0);
    }

    // After SYNC, an edit written at once keeps device and image equal, so DOWNLOAD writes without
    // asking anything.
    void downloadOverAnAgreeingDeviceAsksNothing()
    {
        openVirtualDevice();
        click("pushButton_SYNC");
        editDacGain(2); // written at once: the device still agrees
        click("pushButton_DOWNLOAD");
        QVERIFY(m_prompts->messages.isEmpty());
        QCOMPARE(m_fx->codec().word(kDacAnalogWord), 2u);
    }

    void clearAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("erase") << true;
        QTest::newRow("keep the flash") << false;
    }

    void clearAsksFirst()
    {
        QFETCH(bool, answer);
        openVirtualDevice();
        // SAVE comes first so the flash holds a configuration and the effect of CLEAR can be seen.
        click("pushButton_SAVE");
        QVERIFY(m_fx->codec().flashHoldsConfiguration());
        m_prompts->confirmAnswers << answer;
        click("pushButton_CLEAR");
        QCOMPARE(m_prompts->messages.size(), 1);
        QVERIFY(m_prompts->messages[0].startsWith(QLatin1String("confirm|CLEAR|")));
        // Only a yes sends ClearFlash; a no leaves the saved configuration in place.
        QCOMPARE(m_fx->codec().receivedCommands(Protocol::Command::ClearFlash).size(), answer ? 1 : 0);
        QCOMPARE(m_fx->codec().flashHoldsConfiguration(), !answer);
    }

    void unsavedEditsGuard_data()
    {
        // Each row gives what the user does, whether an edit is unsaved, the answer to the save
        // question, whether SAVE is made to fail, and whether the user leaves. With nothing edited
        // no question is asked, so that row's answer is never used; a failed SAVE or a cancel
        // keeps the user where they were.
        QTest::addColumn<bool>("quit"); // quitting the program, else CLOSE
        QTest::addColumn<bool>("edited");
        QTest::addColumn<Prompts::SaveChoice>("answer");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("leaves"); // the device is closed / the window gone
        const auto save = Prompts::SaveChoice::Save;
        const auto discard = Prompts::SaveChoice::Discard;
        const auto cancel = Prompts::SaveChoice::Cancel;
        for (bool quit : { false, true }) {
            const QByteArray what = quit ? "quit" : "CLOSE";
            QTest::newRow(what + ", nothing unsaved") << quit << false << cancel << false << true;
            QTest::newRow(what + ", save to flash") << quit << true << save << false << true;
            QTest::newRow(what + ", save to flash fails") << quit << true << save << true << false;
            QTest::newRow(what + ", discard") << quit << true << discard << false << true;
            QTest::newRow(what + ", cancel") << quit << true << cancel << false << false;
        }
    }

    void unsavedEditsGuard()
    {
        QFETCH(bool, quit);
        QFETCH(bool, edited);
        QFETCH(Prompts::SaveChoice, answer);
        QFETCH(bool, saveFails);
        QFETCH(bool, leaves);
        // The window is shown so that close() can hide it and isVisible can tell whether the quit
        // went through.
        m_window->show();
        openVirtualDevice();
        if (edited)
            editDacGain(6);
        if (saveFails)
            m_fx->codec().setStatus(kStatusRefused);
        // The record is cleared after the edit's own write, so only SAVE and later traffic is
        // counted.
        m_fx->codec().clearReceived();
        m_prompts->saveAnswers << answer;
        if (quit)
            m_window->close();
        else
            click("pushButton_OPEN");
        m_fx->session().waitForIdle(); // SAVE's result, then the close or quit

        // The save question is asked only when an edit is not in flash.
        QCOMPARE(m_prompts->messages.filter(QStringLiteral("askSave|")).size(), edited ? 1 : 0);
        const bool saved = edited && answer == Prompts::SaveChoice::Save;
        QCOMPARE(m_fx->codec().receivedCommands(Protocol::Command::SaveFlash).size(), saved ? 1 : 0);
        if (saved && !saveFails)
            QCOMPARE(m_fx->codec().flashHoldsConfiguration(), true);
        if (saveFails) {
            QCOMPARE(m_prompts->messages.filter(QStringLiteral("warning|")).size(), 1);
            QVERIFY(statusMessage().contains(QLatin1String("SAVE failed")));
        }
        if (quit) {
            QCOMPARE(m_window->isVisible(), !leaves);
            QVERIFY(m_fx->session().isOpen()); // quitting leaves the device to the session
        } else {
            QCOMPARE(m_fx->session().isOpen(), !leaves);
            // When the close goes through, the button offers OPEN again; when the user stays, it
            // still reads CLOSE.
            QCOMPARE(button("pushButton_OPEN")->text(), leaves ? QStringLiteral("OPEN") : QStringLiteral("CLOSE"));
        }
    }

    void closingDuringDownload_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::addColumn<int>("answer"); // 0 wait, 1 stop, -1 cancel
        for (bool quit : { false, true }) {
            const QByteArray what = quit ? "quit" : "CLOSE";
            QTest::newRow(what + ", wait for DOWNLOAD") << quit << 0;
            QTest::newRow(what + ", stop DOWNLOAD") << quit << 1;
            QTest::newRow(what + ", cancel") << quit << -1;
        }
    }

    // Closing or quitting while DOWNLOAD runs, with nothing else unsaved: the user is told and
    // chooses to wait for it or to stop it, and is told what the device then holds.
    void closingDuringDownload()
    {
        QFETCH(bool, quit);
        QFETCH(int, answer);
        m_window->show();
        openVirtualDevice();
        // The flash is up to date after opening, so the running DOWNLOAD is the only reason to
        // ask.
        QVERIFY(!m_fx->session().flashOutdated());
        m_fx->codec().clearReceived();
        m_fx->session().holdQueueForTesting(true); // DOWNLOAD is under way until released
        // This answers yes to the DOWNLOAD confirmation, should one be asked. Plain mouse clicks
        // are used here because click() calls waitForIdle while the queue is still held.
        m_prompts->confirmAnswers << true;
        QTest::mouseClick(button("pushButton_DOWNLOAD"), Qt::LeftButton);
        QVERIFY(m_fx->session().transferRunning());
        // The value 0, 1 or -1 picks wait, stop or cancel in the question asked about the running
        // transfer.
        m_prompts->chooseAnswers << answer;
        m_prompts->saveAnswers << Prompts::SaveChoice::Discard; // should DOWNLOAD leave edits unsaved
        if (quit)
            m_window->close();
        else
            QTest::mouseClick(button("pushButton_OPEN"), Qt::LeftButton);
        QCOMPARE(m_prompts->messages.filter(QStringLiteral("choose|")).size(), 1);
        QVERIFY2(m_prompts->messages.filter(QStringLiteral("choose|"))
                     .first()
                     .contains(QLatin1String("|Wait for DOWNLOAD|Stop DOWNLOAD")),
            qPrintable(m_prompts->messages.join('\n')));
        // Nothing is closed while the transfer runs.
        QVERIFY(m_window->isVisible());
        QVERIFY(m_fx->session().isOpen());
        // Releasing the queue lets the rest of DOWNLOAD run, or lets the stop take effect.
        m_fx->session().holdQueueForTesting(false);
        QVERIFY(m_fx->session().waitForIdle());
        QCoreApplication::processEvents(); // the close that waited for the transfer's end
        // A second wait covers device work that the delayed close queued.
        m_fx->session().waitForIdle();

        const int written = m_fx->codec().receivedCommands(Protocol::Command::WriteWord).size();
        // Stopping while the queue is still held leaves no WriteWord sent; waiting or cancelling
        // lets all 256 words through.
        QCOMPARE(written, answer == 1 ? 0 : 256);
        const QStringList warnings = m_prompts->messages.filter(QStringLiteral("warning|"));
        QCOMPARE(warnings.size(), answer == 1 ? 1 : 0);
        if (answer == 1)
            QVERIFY2(warnings.first().contains(QLatin1String("the device holds its earlier configuration")),
                qPrintable(warnings.first()));
        // Only cancel keeps the window shown or the device open.
        const bool leaves = answer != -1;
        if (quit)
            QCOMPARE(m_window->isVisible(), !leaves);
        else
            QCOMPARE(m_fx->session().isOpen(), !leaves);
    }

    void quittingWithEditsAndNoDevice_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("quits");
        QTest::newRow("nothing edited") << false << false << false << true;
        QTest::newRow("edited, quit anyway") << true << true << true << true;
        QTest::newRow("edited, stay") << true << false << true << false;
    }

    void quittingWithEditsAndNoDevice()
    {
        QFETCH(bool, edited);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, quits);
        m_window->show();
        if (edited)
            editDacGain(6); // no device was ever open: the edit is nowhere but here
        // The answer matters only when an edit exists: true quits anyway and false stays.
        m_prompts->confirmAnswers << answer;
        m_window->close();
        // Without an edit there is no question, and the window closes at once.
        QCOMPARE(m_prompts->messages.filter(QStringLiteral("confirm|")).size(), asked ? 1 : 0);
        QCOMPARE(m_window->isVisible(), !quits);
    }

    void unplugAndReplug()
    {
        HotplugMonitor* monitor = m_window->hotplugMonitor();
        // Short poll and debounce values keep the QTRY waits below brief.
        monitor->setPollInterval(20);
        monitor->setDebounce(10);
        m_window->startHotplugMonitor(false);
        QCOMPARE(monitor->method(), HotplugMonitor::Method::Polling);
        openVirtualDevice();

        m_fx->codecNow().setUnplugged(true);
        // Unplugging is noticed on a poll, so QTRY retries until the window has closed the device
        // and emptied the list.
        QTRY_COMPARE(button("pushButton_OPEN")->text(), QStringLiteral("OPEN"));
        QVERIFY(!m_fx->session().isOpen());
        QVERIFY(statusMessage().contains(QLatin1String("was unplugged")));
        QCOMPARE(combo()->count(), 0);

        editDacGain(7); // made while the device is away: unsent
        m_fx->session().waitForIdle();
        QCOMPARE(label("label_UNSENT")->text(), QStringLiteral("1 word(s) not on device"));
        // RESEND stays disabled while no device is open, even though a word is waiting to be sent.
        QVERIFY(!button("pushButton_RESEND")->isEnabled());

        m_fx->codecNow().setUnplugged(false);
        // Replugging brings the same path back into the list as the current entry, so a single
        // OPEN click reopens it.
        QTRY_COMPARE(combo()->count(), 1);
        QCOMPARE(combo()->currentData().toString(), QString::fromLatin1(VirtualCodec::kPath));
        QVERIFY(statusMessage().contains(QLatin1String("is back")));
        click("pushButton_OPEN"); // one click takes it back
        QVERIFY(m_fx->session().isOpen());
        QVERIFY(button("pushButton_RESEND")->isEnabled());
        // RESEND after reopening delivers the edit made while the device was away, value 7 into
        // word 59.
        click("pushButton_RESEND");
        QCOMPARE(m_fx->codec().word(kDacAnalogWord), 7u);
        QVERIFY(!label("label_UNSENT")->isVisibleTo(m_window.get()));
    }

    void openFailureIsExplained_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("permission denied") << int(OpenFailureKind::PermissionDenied);
        QTest::newRow("busy") << int(OpenFailureKind::Busy);
        QTest::newRow("gone") << int(OpenFailureKind::Gone);
    }

    void openFailureIsExplained()
    {
        QFETCH(int, kind);
        // The backend's own text must appear in the explanation, so the user sees both the kind of
        // failure and its detail.
        const OpenFailure failure { OpenFailureKind(kind), QStringLiteral("backend's own words") };
        // REFRESH lists the device before the failure is armed, so OPEN has a path to try and
        // meets the failure there.
        click("pushButton_REFRESH");
        m_fx->codecNow().setOpenFailure(failure);
        click("pushButton_OPEN");
        QVERIFY(!m_fx->session().isOpen());
        QCOMPARE(button("pushButton_OPEN")->text(), QStringLiteral("OPEN"));
        const QString reason = OpenFailureText::explain(failure);
        QVERIFY(reason.contains(QLatin1String("backend's own words")));
        QCOMPARE(statusMessage(), QStringLiteral("OPEN failed: ") + reason);
        // There is exactly one prompt: a warning titled OPEN that carries the same reason as the
        // status bar.
        QCOMPARE(m_prompts->messages, QStringList { QStringLiteral("warning|OPEN|") + reason });
    }

    void compareWithDeviceTakesEitherSide_data()
    {
        QTest::addColumn<bool>("takeDevice");
        QTest::newRow("take the device's value") << true;
        QTest::newRow("take the host's value") << false;
    }

    void compareWithDeviceTakesEitherSide()
    {
        QFETCH(bool, takeDevice);
        openVirtualDevice();
        click("pushButton_SYNC");
        const uint32_t deviceValue = m_fx->codec().word(42);
        // Flipping bit 16 gives a host value that differs from the device's in word 42 alone.
        const uint32_t hostValue = deviceValue ^ 0x00010000u;
        m_fx->session().setImageWords(42, { hostValue }); // the image alone
        trigger("action_compare_device");
        CompareView* view = m_window->findChild<CompareView*>();
        QVERIFY(view);
        // Left is the device and right is the host, as the take columns chosen below show.
        QCOMPARE(view->differences(), (QVector<WordDifference> { { 42, deviceValue, hostValue } }));
        // Checking one side's box chooses that value; APPLY then puts it into both the image and
        // the device, so the two agree whichever side is taken.
        compareTable(view)
            ->item(0, takeDevice ? CompareView::TakeLeftColumn : CompareView::TakeRightColumn)
            ->setCheckState(Qt::Checked);
        QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("pushButton_APPLY")), Qt::LeftButton);
        m_fx->session().waitForIdle();
        const uint32_t expected = takeDevice ? deviceValue : hostValue;
        QCOMPARE(m_fx->image().word(42), expected);
        QCOMPARE(m_fx->codec().word(42), expected);

        trigger("action_compare_device"); // they agree now
        QCOMPARE(statusMessage(), QStringLiteral("Verified: the device holds the same 256 words as the host image."));
    }

    void compareWithProgramFile()
    {
        openVirtualDevice();
        RegisterImage file;
        // The file starts as a copy of the current image, so only words 7 and 200 differ.
        file.setWords(m_fx->session().image().words());
        file.setWord(7, 0x12345678);
        file.setWord(200, 0xCAFE);
        // The program file is filler bytes throughout; the register region at kRegionOffset then
        // receives the image bytes, and 16 filler bytes lie past kRegionEnd.
        QByteArray program(ProgramFile::kRegionEnd + 16, '\xAA');
        program.replace(ProgramFile::kRegionOffset, ProgramFile::kRegionSize, file.bytes());
        QFile out(m_workDir.filePath(QStringLiteral("app.bin")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(program);
        out.close();

        // The scripted prompt answers the open-file question with this path.
        m_prompts->fileNames << out.fileName();
        trigger("action_compare_file");
        CompareView* view = m_window->findChild<CompareView*>();
        QVERIFY(view);
        QCOMPARE(view->differenceCount(), 2);
        QTableWidget* table = compareTable(view);
        QCOMPARE(table->horizontalHeaderItem(CompareView::RightValueColumn)->text(), QStringLiteral("app.bin"));
        QVERIFY(table->isColumnHidden(CompareView::TakeLeftColumn)); // the file is never written
        // Taking every right-hand value and applying it makes both the image and the device match
        // the file exactly.
        view->takeAllRight();
        QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("pushButton_APPLY")), Qt::LeftButton);
        m_fx->session().waitForIdle();
        QCOMPARE(m_fx->imageBytes(), file.bytes());
        QCOMPARE(m_fx->codec().word(7), 0x12345678u);
        QCOMPARE(m_fx->codec().word(200), 0xCAFEu);
    }

    void trafficLogInTheViewMenu()
    {
        auto* dock = m_window->findChild<QDockWidget*>(QStringLiteral("dockWidget_TRAFFIC"));
        auto* action = m_window->findChild<QAction*>(QStringLiteral("action_traffic_log"));
        QVERIFY(dock && action);
        m_window->show();
        QVERIFY(!dock->isVisible());
        QVERIFY(!action->isChecked());
        action->trigger();
        QVERIFY(dock->isVisible());
        openVirtualDevice();
        editDacGain(1);
        m_fx->session().waitForIdle();
        auto* view = dock->findChild<QListView*>(QStringLiteral("listView_TRAFFIC"));
        QVERIFY(view->model()->rowCount() >= 1);
        // The first row must mention word 59, the word that the DAC gain edit wrote.
        QVERIFY(view->model()->index(0, 0).data().toString().contains(QLatin1String("word 59")));
    }

private:
    // REFRESH must come first: OPEN acts on the list entry, and the list is empty until something
    // is listed.
    void openVirtualDevice()
    {
        click("pushButton_REFRESH");
        click("pushButton_OPEN");
        QVERIFY(m_fx->session().isOpen());
    }
    // An edit through the volume page: its DAC analog gain list stores word 59.
    void editDacGain(int index)
    {
        auto* box = m_window->findChild<QComboBox*>(QStringLiteral("comboBox_A_DAC"));
        QVERIFY(box);
        box->setCurrentIndex(index);
        // Waiting lets the write that the edit queues finish before the caller checks labels or
        // the codec.
        m_fx->session().waitForIdle();
    }
    // Each click waits for the session to go idle, so device results are in before the next check;
    // while the queue is held, tests use plain mouse clicks instead.
    void click(const char* name)
    {
        QPushButton* b = button(name);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        m_fx->session().waitForIdle();
    }
    void trigger(const char* name)
    {
        auto* action = m_window->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY(action);
        action->trigger();
        // Actions wait for idle just as button clicks do.
        m_fx->session().waitForIdle();
    }
    QPushButton* button(const char* name) const { return m_window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QLabel* label(const char* name) const { return m_window->findChild<QLabel*>(QString::fromLatin1(name)); }
    QComboBox* combo() const { return m_window->findChild<QComboBox*>(QStringLiteral("comboBox_LIST")); }
    QString statusMessage() const { return m_window->statusBar()->currentMessage(); }
    static QTableWidget* compareTable(CompareView* view)
    {
        return view->findChild<QTableWidget*>(QStringLiteral("tableWidget_COMPARE"));
    }

    QTemporaryDir m_workDir;
    WindowRig m_rig;
    // These are references to the rig's own pointers, so they follow each object that init
    // replaces.
    std::unique_ptr<ScriptedPrompts>& m_prompts = m_rig.prompts;
    std::unique_ptr<VirtualDeviceFixture>& m_fx = m_rig.fx;
    std::unique_ptr<MainWindow>& m_window = m_rig.window;
};

QTEST_MAIN(TestDeviceState)
#include "tst_devicestate.moc"

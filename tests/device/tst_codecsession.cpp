// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/codecsession.h"
#include "tests/support/testsupport.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

using Protocol::Command;

namespace
{
// One step of a script run against a session whose queue is held until all are lined up.
using Step = std::function<void(CodecSession&)>;

// Captures index and word by value, because the step runs only later, when the script is played.
Step edit(int index, uint32_t word)
{
    return [=](CodecSession& s) { s.store(index, word); };
}
// Each named step stands for one user action: SAVE, CLEAR, SYNC and DOWNLOAD map to save, clear,
// readAll and writeAll.
const Step save = [](CodecSession& s) { s.save(); };
const Step clearFlash = [](CodecSession& s) { s.clear(); };
const Step sync = [](CodecSession& s) { s.readAll(); };
const Step download = [](CodecSession& s) { s.writeAll(); };

// The device's view of the traffic: "W5=1", "S", "C", and runs of whole-image reads and
// writes folded to "R*256" / "W*256".
QStringList trafficOf(const QVector<CommandReport>& received)
{
    // A read or write of address 0 starts a folded run only when the next 255 entries carry the
    // same command at addresses 1 to 255; anything else is listed one entry at a time.
    QStringList out;
    for (int i = 0; i < received.size(); ++i) {
        const CommandReport& r = received[i];
        const auto command = Command(r.command);
        if ((command == Command::ReadWord || command == Command::WriteWord) && r.address == 0
            && i + 255 < received.size()) {
            bool run = true;
            for (int k = 1; k < 256 && run; ++k)
                run = received[i + k].command == r.command && received[i + k].address == uint32_t(k);
            if (run) {
                out << (command == Command::ReadWord ? QStringLiteral("R*256") : QStringLiteral("W*256"));
                // Skips the other 255 entries of the run; the loop's own increment makes 256.
                i += 255;
                continue;
            }
        }
        switch (command) {
        case Command::WriteWord:
            out << QStringLiteral("W%1=%2").arg(r.address).arg(r.value);
            break;
        case Command::ReadWord:
            out << QStringLiteral("R%1").arg(r.address);
            break;
        case Command::SaveFlash:
            out << QStringLiteral("S");
            break;
        case Command::ClearFlash:
            out << QStringLiteral("C");
            break;
        default:
            // An unexpected command shows as "?" plus its number, so the comparison fails visibly
            // instead of dropping it.
            out << QStringLiteral("?%1").arg(r.command);
        }
    }
    return out;
}
} // namespace

// Lets QTest carry a vector of steps as a data column.
Q_DECLARE_METATYPE(QVector<Step>)

class TestCodecSession : public QObject
{
    Q_OBJECT

private slots:
    // The rows show how queued requests are merged: repeated edits of one word collapse to the
    // last value, sent where the last edit stood, while SAVE, CLEAR, SYNC and DOWNLOAD act as
    // barriers that no edit is merged across. In "the latest edits keep their order", the first
    // write to word 5 is dropped, so word 6 goes first.
    void ordering_data()
    {
        QTest::addColumn<QVector<Step>>("steps");
        QTest::addColumn<QStringList>("traffic");
        QTest::newRow("edit, edit, SAVE")
            << QVector<Step> { edit(5, 1), edit(6, 2), save } << QStringList { "W5=1", "W6=2", "S" };
        QTest::newRow("three edits of one word send the last")
            << QVector<Step> { edit(5, 1), edit(5, 2), edit(5, 3) } << QStringList { "W5=3" };
        QTest::newRow("the latest edits keep their order")
            << QVector<Step> { edit(5, 1), edit(6, 1), edit(5, 2) } << QStringList { "W6=1", "W5=2" };
        QTest::newRow("an edit after SAVE is not folded into the one before")
            << QVector<Step> { edit(5, 1), save, edit(5, 2) } << QStringList { "W5=1", "S", "W5=2" };
        // 0x200 is 512; arg prints decimal, so the dragged word shows as W26=512.
        QTest::newRow("drag steps, then CLEAR") << QVector<Step> { edit(26, 0x100), edit(27, 700), edit(26, 0x200),
            edit(27, 800), clearFlash } << QStringList { "W26=512", "W27=800", "C" };
        QTest::newRow("edit, then SYNC") << QVector<Step> { edit(5, 9), sync } << QStringList { "W5=9", "R*256" };
        QTest::newRow("edit, then DOWNLOAD")
            << QVector<Step> { edit(5, 9), download } << QStringList { "W5=9", "W*256" };
        QTest::newRow("SAVE, CLEAR, SAVE keep their order")
            << QVector<Step> { save, clearFlash, save } << QStringList { "S", "C", "S" };
    }

    void ordering()
    {
        QFETCH(QVector<Step>, steps);
        QFETCH(QStringList, traffic);
        VirtualDeviceFixture fx;
        // Clearing what the codec received after the first SYNC leaves only the script's traffic
        // to compare.
        QVERIFY(fx.session().readAll()); // host and device start alike
        QVERIFY(fx.session().waitForIdle());
        fx.codec().clearReceived();
        // Holding the queue lets every step be lined up before anything is sent, so merging can be
        // seen.
        fx.session().holdQueueForTesting(true);
        for (const Step& step : steps)
            step(fx.session());
        fx.session().holdQueueForTesting(false);
        // No waitForIdle comes between the release and this check, so the test expects the release
        // to have sent the held requests by now.
        QCOMPARE(trafficOf(fx.codec().received()), traffic);
        // Whatever the order, the device ends up with the host's words.
        for (int i : { 5, 6, 26, 27 })
            QCOMPARE(fx.codec().word(i), fx.imageWord(i));
    }

    // The image and wordsChanged must update at once even though the queue is held; argument 0 is
    // the word index and argument 2 the object passed as source.
    void editIsInTheImageAtOnce()
    {
        VirtualDeviceFixture fx;
        QSignalSpy changed(&fx.session(), &CodecSession::wordsChanged);
        fx.session().holdQueueForTesting(true);
        QObject source;
        QVERIFY(fx.session().store(42, 0x03E80023, &source));
        QCOMPARE(fx.imageWord(42), 0x03E80023u);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toInt(), 42);
        QCOMPARE(changed[0][2].value<QObject*>(), &source);
        fx.session().holdQueueForTesting(false);
        QCOMPARE(fx.codec().word(42), 0x03E80023u);
    }

    void editWithoutDeviceStaysInTheImage()
    {
        // The fixture is built with false, and the exchange count shows that nothing reached the
        // codec.
        VirtualDeviceFixture fx(false);
        QVERIFY(fx.session().store(7, 1234));
        QCOMPARE(fx.imageWord(7), 1234u);
        QCOMPARE(fx.codec().exchangeCount(), 0);
    }

    void editDuringDownloadIsRefused()
    {
        VirtualDeviceFixture fx;
        // A 200 µs latency keeps DOWNLOAD running long enough for the refused calls to meet it.
        fx.codecNow().setLatencyUs(200);
        QSignalSpy finished(&fx.session(), &CodecSession::transferFinished);
        const uint32_t before = fx.imageWord(9);
        QVERIFY(fx.session().writeAll());
        QVERIFY(fx.session().transferRunning());
        // While a transfer runs, store, storeWords and readAll each return false and leave the
        // image as it was.
        QVERIFY(!fx.session().store(9, before + 1));
        QVERIFY(!fx.session().storeWords(9, { before + 1 }));
        QVERIFY(!fx.session().readAll());
        QCOMPARE(fx.imageWord(9), before);
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(finished.size(), 1);
        QVERIFY(!fx.session().transferRunning());
        QVERIFY(fx.session().store(9, before + 1)); // and allowed again afterwards
    }

    void cancelledSyncLeavesTheImage()
    {
        VirtualDeviceFixture fx;
        // Each device word is given its own value before the slow SYNC starts.
        for (int i = 0; i < 256; ++i)
            fx.codec().setWord(i, 0xC0000000u + uint32_t(i));
        const QByteArray before = fx.imageBytes();
        fx.codecNow().setLatencyUs(1000);
        QSignalSpy finished(&fx.session(), &CodecSession::transferFinished);
        QSignalSpy progress(&fx.session(), &CodecSession::transferProgress);
        QSignalSpy changed(&fx.session(), &CodecSession::wordsChanged);
        QVERIFY(fx.session().readAll());
        // Waits until at least five words are reported, so the cancel lands partway through.
        QTRY_VERIFY(!progress.isEmpty() && progress.last()[1].toInt() >= 5);
        fx.session().cancelTransfer();
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][1].toBool(), false); // ok
        QCOMPARE(finished[0][2].toBool(), true); // cancelled
        const int stoppedAt = finished[0][3].toInt();
        // The stopping point must lie inside the image, and progress must never have been reported
        // past it.
        QVERIFY2(stoppedAt >= 5 && stoppedAt < 256, qPrintable(QString::number(stoppedAt)));
        QCOMPARE(progress.last()[1].toInt() <= stoppedAt, true);
        // A cancelled SYNC applies none of the words it read and emits no wordsChanged.
        QCOMPARE(fx.imageBytes(), before);
        QVERIFY(changed.isEmpty());
    }

    void unplugDuringTransfer_data()
    {
        QTest::addColumn<bool>("download");
        QTest::newRow("SYNC") << false;
        QTest::newRow("DOWNLOAD") << true;
    }

    void unplugDuringTransfer()
    {
        QFETCH(bool, download);
        VirtualDeviceFixture fx;
        // The device holds D-prefixed words and the host E-prefixed ones, so the top digits show
        // which side a word came from.
        for (int i = 0; i < 256; ++i) {
            fx.codec().setWord(i, 0xD0000000u + uint32_t(i)); // the device's words
            fx.setImageWord(i, 0xE0000000u + uint32_t(i)); // the host's
        }
        const QByteArray before = fx.imageBytes();
        fx.codecNow().setLatencyUs(1000);
        QSignalSpy finished(&fx.session(), &CodecSession::transferFinished);
        QSignalSpy progress(&fx.session(), &CodecSession::transferProgress);
        QSignalSpy errors(&fx.session(), &CodecSession::linkError);
        QVERIFY(download ? fx.session().writeAll() : fx.session().readAll());
        QTRY_VERIFY(!progress.isEmpty() && progress.last()[1].toInt() >= 10);
        // Unplugs after at least ten words have gone, so the failure comes in the middle of the
        // image.
        fx.codecNow().setUnplugged(true);
        QVERIFY(fx.session().waitForIdle());
        // An unplug is a failure but not a cancel, so ok and cancelled are both false, and exactly
        // one linkError carries a message.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][1].toBool(), false);
        QCOMPARE(finished[0][2].toBool(), false);
        const int stoppedAt = finished[0][3].toInt();
        QVERIFY(stoppedAt >= 10 && stoppedAt < 256);
        QCOMPARE(errors.size(), 1);
        QVERIFY(!errors[0][0].toString().isEmpty());
        QCOMPARE(fx.imageBytes(), before); // neither transfer changes the host's image on failure
        if (download) {
            // The device holds the new words before the one that failed and its own after.
            fx.codec().setUnplugged(false);
            for (int i = 0; i < 256; ++i)
                QCOMPARE(fx.codec().word(i), (i < stoppedAt ? 0xE0000000u : 0xD0000000u) + uint32_t(i));
        }
    }

    void failedWriteIsReported()
    {
        VirtualDeviceFixture fx;
        // A non-OK status makes the device refuse each write; writeFailed carries the index and
        // the value, and linkError shows the status as eight hex digits.
        fx.codec().setStatus(0x45);
        QSignalSpy failed(&fx.session(), &CodecSession::writeFailed);
        QSignalSpy errors(&fx.session(), &CodecSession::linkError);
        fx.session().store(12, 0xABCD);
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toInt(), 12);
        QCOMPARE(failed[0][1].value<uint32_t>(), 0xABCDu);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0][0].toString().contains(QLatin1String("0x00000045")));
        QCOMPARE(fx.imageWord(12), 0xABCDu); // the edit stays in the image
    }

    void failedWritesAreUnsentUntilResent()
    {
        VirtualDeviceFixture fx;
        QSignalSpy state(&fx.session(), &CodecSession::deviceStateChanged);
        fx.codec().setStatus(0x45);
        fx.session().store(12, 0x1212);
        fx.session().store(13, 0x1313);
        QVERIFY(fx.session().waitForIdle());
        // The refused words are listed in ascending order and stay unsent until resendUnsent;
        // resent with OK status, they are written in that same order.
        QCOMPARE(fx.session().unsentWords(), QVector<int>({ 12, 13 }));
        QVERIFY(!state.isEmpty());
        fx.codec().setStatus(Protocol::kStatusOk);
        // Clearing the received list leaves only the resent writes for writtenWords.
        fx.codec().clearReceived();
        fx.session().resendUnsent();
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(fx.writtenWords(), (QVector<QPair<uint32_t, uint32_t>> { { 12u, 0x1212u }, { 13u, 0x1313u } }));
        QCOMPARE(fx.session().unsentCount(), 0);
    }

    void editsWhileTheDeviceIsAwayAreUnsent()
    {
        VirtualDeviceFixture fx;
        // With the device closed, an edit is kept as unsent rather than refused, and is sent once
        // the device is back.
        fx.close();
        fx.session().store(20, 2020);
        QCOMPARE(fx.session().unsentWords(), QVector<int>({ 20 }));
        fx.open(); // plugged back in
        fx.session().resendUnsent();
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(fx.codec().word(20), 2020u);
        QCOMPARE(fx.session().unsentCount(), 0);
    }

    void readBackLeavesTheImage()
    {
        VirtualDeviceFixture fx;
        fx.codec().setWord(30, 0x3030);
        fx.setImageWord(30, 0x1111);
        // readDeviceWords only reports what the device holds: deviceWordsRead carries ok and the
        // words, and neither the image nor wordsChanged is touched.
        QSignalSpy read(&fx.session(), &CodecSession::deviceWordsRead);
        QSignalSpy changed(&fx.session(), &CodecSession::wordsChanged);
        fx.session().readDeviceWords();
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(read.size(), 1);
        QVERIFY(read[0][0].toBool());
        QCOMPARE(read[0][1].value<RegisterImage::Words>()[30], 0x3030u);
        QCOMPARE(fx.imageWord(30), 0x1111u);
        QVERIFY(changed.isEmpty());
        int expected = 0;
        for (int i = 0; i < 256; ++i)
            expected += fx.codec().word(i) != fx.imageWord(i) ? 1 : 0;
        QCOMPARE(fx.session().wordsDifferingFromDevice(), expected); // what was read is now known

        // The device stops answering five exchanges from now, so the second read reports ok as
        // false.
        fx.codec().setSilentFrom(fx.codec().exchangeCount() + 5);
        fx.session().readDeviceWords();
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(read.size(), 2);
        QVERIFY(!read[1][0].toBool());
    }

    // What the session knows of the device's words, step by step.
    void knownDeviceWords()
    {
        VirtualDeviceFixture fx;
        int unknown = -1;
        // The out parameter counts words whose device value is unknown; before any read all 256
        // are, and they are not counted as differing.
        QCOMPARE(fx.session().wordsDifferingFromDevice(&unknown), 0);
        QCOMPARE(unknown, 256); // nothing read yet
        QVERIFY(fx.session().readAll());
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(fx.session().wordsDifferingFromDevice(&unknown), 0);
        QCOMPARE(unknown, 0);
        // setImageWords changes the image alone and queues no writes, so words 100 and 101 now
        // differ from the device.
        fx.session().setImageWords(100, { 1, 2 }); // the image alone
        QCOMPARE(fx.session().wordsDifferingFromDevice(), 2);
        fx.session().store(100, 7); // written and confirmed
        QVERIFY(fx.session().waitForIdle());
        // Word 100 is confirmed on the device, so only word 101 still differs.
        QCOMPARE(fx.session().wordsDifferingFromDevice(), 1);
        fx.codec().setStatus(0x45);
        fx.session().store(5, 0x55); // not confirmed: its device value is no longer known
        QVERIFY(fx.session().waitForIdle());
        // The refused write leaves word 5 unknown rather than differing; the one differing word is
        // still 101.
        QCOMPARE(fx.session().wordsDifferingFromDevice(&unknown), 1);
        QCOMPARE(unknown, 1);
        fx.codec().setStatus(Protocol::kStatusOk);
        // A full DOWNLOAD makes every word known and equal.
        QVERIFY(fx.session().writeAll());
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(fx.session().wordsDifferingFromDevice(&unknown), 0);
        QCOMPARE(unknown, 0);
        fx.close();
        // Reopening forgets what was known, since the device may hold its flash contents.
        fx.open(); // it may have restarted from its flash
        fx.session().wordsDifferingFromDevice(&unknown);
        QCOMPARE(unknown, 256);
    }

    // Listeners of the traffic come and go while the session lives; none may hang it.
    void trafficListenersComeAndGo()
    {
        VirtualDeviceFixture fx;
        // Live at once, so their addresses differ and some share Qt's connection lock with
        // the session.
        std::vector<std::unique_ptr<QObject>> listeners;
        // 300 listeners are connected and then destroyed before any traffic; afterwards one write
        // must still give exactly one request and one reply.
        for (int i = 0; i < 300; ++i) {
            listeners.push_back(std::make_unique<QObject>());
            connect(&fx.session(), &CodecSession::reportTraffic, listeners.back().get(), [] {});
        }
        listeners.clear();
        fx.session().store(1, 1);
        QVERIFY(fx.session().waitForIdle());
        QSignalSpy traffic(&fx.session(), &CodecSession::reportTraffic);
        fx.session().store(1, 2);
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(traffic.size(), 2); // request and reply
    }

    void flashState()
    {
        VirtualDeviceFixture fx;
        // An edit makes the flash outdated, a successful SAVE clears that, and CLEAR sets it
        // again.
        QVERIFY(!fx.session().flashOutdated());
        fx.session().store(30, 1);
        QVERIFY(fx.session().flashOutdated());
        fx.session().save();
        QVERIFY(fx.session().waitForIdle());
        QVERIFY(!fx.session().flashOutdated());
        fx.session().clear(); // the flash no longer holds the configuration
        QVERIFY(fx.session().waitForIdle());
        QVERIFY(fx.session().flashOutdated());
        fx.session().save();
        QVERIFY(fx.session().waitForIdle());
        // With the status refused, both the edit and the SAVE fail, so the flash stays outdated.
        fx.codec().setStatus(0x45); // a SAVE the device refuses leaves it outdated
        fx.session().store(30, 2);
        fx.session().save();
        QVERIFY(fx.session().waitForIdle());
        QVERIFY(fx.session().flashOutdated());
    }

    // Only what was written before the SAVE that succeeded is in flash: an edit queued after
    // it (a drag right after SAVE) reached the RAM alone.
    void flashStateFollowsTheQueueOrder()
    {
        VirtualDeviceFixture fx;
        fx.session().holdQueueForTesting(true);
        fx.session().store(30, 1);
        fx.session().save();
        fx.session().store(31, 2);
        fx.session().holdQueueForTesting(false);
        QVERIFY(fx.session().waitForIdle());
        // The edit to word 31 was queued after the SAVE, so the flash is still outdated.
        QVERIFY(fx.session().flashOutdated());
        fx.session().save(); // a SAVE after the last edit covers it
        QVERIFY(fx.session().waitForIdle());
        QVERIFY(!fx.session().flashOutdated());
    }

    void stoppedDownloadLeavesTheRestUnsent()
    {
        VirtualDeviceFixture fx;
        // Exchanges up to the hundredth are answered, so words 0 to 99 are written and the
        // remaining 156, starting at word 100, are left unsent.
        fx.codec().setSilentFrom(fx.codec().exchangeCount() + 100);
        QVERIFY(fx.session().writeAll());
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(fx.session().unsentCount(), 156);
        QCOMPARE(fx.session().unsentWords().first(), 100);
        fx.codec().setSilentFrom(-1);
        // A SYNC takes the device's words into the image, so nothing is left to send.
        QVERIFY(fx.session().readAll()); // SYNC: host and device agree again
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(fx.session().unsentCount(), 0);
    }

    void pendingRequestsAreCarriedOutWhenTheSessionEnds()
    {
        QTemporaryDir dir;
        {
            // A bare session with a VirtualCodec backend at zero latency, opened through
            // VirtualCodec::kPath.
            CodecSession session;
            auto codec = std::make_unique<VirtualCodec>(dir.path());
            codec->setLatencyUs(0);
            session.addBackend(std::move(codec));
            session.open(QString::fromLatin1(VirtualCodec::kPath));
            QVERIFY(session.waitForIdle());
            // The session is destroyed with its queue still held; the two writes and the SAVE must
            // still reach the device first.
            session.holdQueueForTesting(true);
            session.store(3, 33);
            session.store(4, 44);
            session.save();
        } // quitting right after the clicks
        // A new codec over the same directory reads only what the SAVE put in flash.
        const VirtualCodec again(dir.path()); // boots from what the flash kept
        QCOMPARE(again.word(3), 33u);
        QCOMPARE(again.word(4), 44u);
    }

    void openReportsTheOutcome()
    {
        VirtualDeviceFixture fx(false);
        QSignalSpy opened(&fx.session(), &CodecSession::opened);
        // Opening a path that does not exist emits opened(false) and leaves the session closed.
        fx.session().open(QStringLiteral("/dev/nothing-here"));
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toBool(), false);
        QVERIFY(!fx.session().isOpen());
        fx.open();
        QVERIFY(fx.session().isOpen());
        fx.close();
        QVERIFY(!fx.session().isOpen());
    }

    void registerCommands()
    {
        VirtualDeviceFixture fx;
        // Reads of a chip register and of a word come back through registerRead in the order they
        // were queued, with the value in argument 2, and the chip write lands on the device.
        fx.codec().setChipRegister(0x300, 0x01020304);
        fx.codec().setWord(9, 0x89ABCDEF);
        QSignalSpy read(&fx.session(), &CodecSession::registerRead);
        QSignalSpy written(&fx.session(), &CodecSession::registerWritten);
        fx.session().readRegister(CodecSession::Register::Chip, 0x300);
        fx.session().readRegister(CodecSession::Register::Word, 9);
        fx.session().writeRegister(CodecSession::Register::Chip, 0x301, 7);
        QVERIFY(fx.session().waitForIdle());
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0][2].value<uint32_t>(), 0x01020304u);
        QCOMPARE(read[1][2].value<uint32_t>(), 0x89ABCDEFu);
        QCOMPARE(written.size(), 1);
        QCOMPARE(fx.codec().chipRegister(0x301), 7u);
    }
};

QTEST_MAIN(TestCodecSession)
#include "tst_codecsession.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Random sequences of edits, transfers and injected faults against the virtual codec. Two
// properties must hold whatever happened: a failed SYNC never changes the host image, and
// once the faults stop and the unsent words are sent again, the device holds the host image.
#include "device/codecsession.h"
#include "tests/support/testsupport.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void randomSessions_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        for (quint32 seed : { 1u, 2u, 3u, 20261216u })
            QTest::addRow("seed %u", seed) << seed << 400;
    }

    void randomSessions()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        QRandomGenerator random(seed);
        VirtualDeviceFixture fx;
        CodecSession& session = fx.session();

        // Every SYNC that fails must leave the image exactly as it was when it was asked for.
        QByteArray imageAtSync;
        int failedSyncs = 0;
        connect(
            &session, &CodecSession::transferFinished, this, [&](CodecSession::Transfer transfer, bool ok, bool, int) {
                if (transfer != CodecSession::Transfer::ReadAll || ok)
                    return;
                ++failedSyncs;
                QCOMPARE(session.image().bytes(), imageAtSync);
            });

        for (int step = 0; step < steps; ++step) {
            const int dice = int(random.bounded(100));
            if (dice < 45) {
                session.store(int(random.bounded(256)), random.generate());
            } else if (dice < 55) {
                const int first = int(random.bounded(250));
                session.storeWords(first, { random.generate(), random.generate(), random.generate() });
            } else if (dice < 62) {
                imageAtSync = session.image().bytes();
                session.readAll();
            } else if (dice < 68) {
                session.writeAll();
            } else if (dice < 72) {
                session.save();
            } else if (dice < 74) {
                session.clear();
            } else if (dice < 78) {
                session.cancelTransfer();
            } else if (dice < 95) {
                // A fault for the next stretch, or none.
                VirtualCodec& codec = fx.codecNow();
                switch (random.bounded(5)) {
                case 0:
                    codec.setStatus(0x45);
                    break;
                case 1:
                    codec.setSilentFrom(codec.exchangeCount() + int(random.bounded(40)));
                    break;
                case 2:
                    codec.setUnplugged(true);
                    break;
                default:
                    codec.setStatus(Protocol::kStatusOk);
                    codec.setSilentFrom(-1);
                    codec.setUnplugged(false);
                    break;
                }
            } else {
                QVERIFY(session.waitForIdle());
            }
            if (random.bounded(4) == 0)
                QCoreApplication::processEvents();
        }

        // The faults stop; what did not reach the device is sent again.
        QVERIFY(session.waitForIdle());
        fx.codec().setStatus(Protocol::kStatusOk);
        fx.codec().setSilentFrom(-1);
        fx.codec().setUnplugged(false);
        session.resendUnsent();
        QVERIFY(session.waitForIdle());
        QCOMPARE(session.unsentCount(), 0);
        for (int i = 0; i < RegisterImage::kWordCount; ++i)
            QCOMPARE(fx.codec().word(i), session.word(i));
        qInfo("seed %u: %d failed SYNCs checked", seed, failedSyncs);
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "traffic/trafficdecode.h"
#include "traffic/trafficlogmodel.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{

// Raw bytes of a request as the link sends it: byte 0 the report number 0x4B, bytes 1 to 4 the
// address little-endian, byte 5 the command, bytes 7 to 10 the value.
QByteArray requestBytes(Protocol::Command command, uint32_t address, uint32_t value)
{
    const CommandReport::Bytes b = CommandReport::request(command, address, value).toBytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
}

} // namespace

class TestTrafficLog : public QObject
{
    Q_OBJECT

private slots:
    void request_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QString>("expected");
        using C = Protocol::Command;
        // 0x03E80023 splits into 0x03E8 = 1000 (Hz) in the upper half and 0x0023 = 35 tenths (+3.5
        // dB) in the lower; words 200 and 256 get no such meaning, only the raw value.
        QTest::newRow("W word 42 with its meaning") << requestBytes(
            C::WriteWord, 42, 0x03E80023) << "W word 42 = 0x03E80023 (DAC EQ band 3 gain/frequency: 1000 Hz, +3.5 dB)";
        QTest::newRow("W word without meaning") << requestBytes(C::WriteWord, 200, 7) << "W word 200 = 0x00000007";
        QTest::newRow("W word 256 past the image") << requestBytes(C::WriteWord, 256, 1) << "W word 256 = 0x00000001";
        QTest::newRow("R word 5") << requestBytes(C::ReadWord, 5, 0) << "R word 5";
        QTest::newRow("S") << requestBytes(C::SaveFlash, 0, 0) << "S (save to flash)";
        QTest::newRow("C") << requestBytes(C::ClearFlash, 0, 0) << "C (clear flash)";
        QTest::newRow("register read") << requestBytes(C::ReadChipRegister, 0x104, 0) << "register read 0x00000104";
        QTest::newRow("register write") << requestBytes(C::WriteChipRegister, 0x101, 0xDEADBEEF)
                                        << "register write 0x00000101 = 0xDEADBEEF (no reply)";
        // Byte 5 holds 0x99, no known command, so the fields are shown raw: address bytes 01 00 00
        // 00 give 1 and value bytes 7 to 10, 02 00 00 00, give 2.
        QTest::newRow("unknown command") << QByteArray::fromHex("4b01000000990002000000")
                                         << "command 0x99, address 0x00000001, value 0x00000002";
        // Ten bytes do not fill the 11-byte command layout, so the report is only dumped in hex.
        QTest::newRow("test report of 10 bytes")
            << QByteArray("T12345678\0", 10) << "unknown report of 10 byte(s): 54 31 32 33 34 35 36 37 38 00";
        // Byte 0 is 0x4C rather than 0x4B, so even with a read command in byte 5 the report is not
        // decoded.
        QTest::newRow("wrong report number") << QByteArray::fromHex("4c05000000520000000000")
                                             << "unknown report of 11 byte(s): 4c 05 00 00 00 52 00 00 00 00 00";
    }

    void request()
    {
        QFETCH(QByteArray, report);
        QFETCH(QString, expected);
        QCOMPARE(TrafficDecode::request(report), expected);
    }

    void reply_data()
    {
        QTest::addColumn<QByteArray>("requestReport");
        QTest::addColumn<QByteArray>("replyReport");
        QTest::addColumn<QString>("expected");
        using C = Protocol::Command;
        // fromHex skips the space; the status is bytes 7 to 10 read little-endian, and only
        // 0x0000004F counts as OK, so setting byte 8 turns it into 0x0000014F and a failure.
        QTest::newRow("W OK") << requestBytes(C::WriteWord, 42, 1) << QByteArray::fromHex("4b2a0000005700 4f000000")
                              << "W 42 → OK";
        QTest::newRow("W status 0x4F with byte 8 set fails")
            << requestBytes(C::WriteWord, 42, 1) << QByteArray::fromHex("4b2a0000005700 4f010000")
            << "W 42 → status 0x0000014F (failed)";
        // Bytes 7 to 10 are 56 31 2E 33, read little-endian as 0x332E3156.
        QTest::newRow("R value from bytes 7-10")
            << requestBytes(C::ReadWord, 5, 0) << QByteArray::fromHex("4b0500000052005631 2e33") << "R 5 → 0x332E3156";
        QTest::newRow("S OK") << requestBytes(C::SaveFlash, 0, 0) << QByteArray::fromHex("4b000000005300 4f000000")
                              << "S → OK";
        QTest::newRow("C failed") << requestBytes(C::ClearFlash, 0, 0) << QByteArray::fromHex("4b0000000043004e000000")
                                  << "C → status 0x0000004E (failed)";
        // A register reply carries its value in bytes 1 to 4 instead: 78 56 34 12 gives
        // 0x12345678.
        QTest::newRow("register value from bytes 1-4")
            << requestBytes(C::ReadChipRegister, 0x104, 0) << QByteArray::fromHex("4b7856341208000000000000")
            << "register 0x00000104 → 0x12345678";
        // Byte 0 is 00 here, yet the reply is still decoded against the pending read: bytes 7 to
        // 10 give 1.
        QTest::newRow("report number not examined")
            << requestBytes(C::ReadWord, 5, 0) << QByteArray::fromHex("000500000052000100000000") << "R 5 → 0x00000001";
        QTest::newRow("short reply") << requestBytes(C::ReadWord, 5, 0) << QByteArray::fromHex("4b05")
                                     << "short reply of 2 byte(s): 4b 05";
        // An empty request parses to no request at all, so any reply is shown as unsolicited.
        QTest::newRow("nothing asked") << QByteArray() << QByteArray::fromHex("4b0000000000004f000000")
                                       << "unsolicited report: 4b 00 00 00 00 00 00 4f 00 00 00";
    }

    void reply()
    {
        QFETCH(QByteArray, requestReport);
        QFETCH(QByteArray, replyReport);
        QFETCH(QString, expected);
        QCOMPARE(TrafficDecode::reply(TrafficDecode::parseRequest(requestReport), replyReport), expected);
    }

    // The model pairs each reply with the request before it; 0x88 waits for none, so a report
    // after it is unasked for, and a reply is used up by the request it answers.
    void modelPairsRepliesWithRequests()
    {
        TrafficLogModel model;
        // 45296789 ms is 12 h (43200000) + 34 min (2040000) + 56 s (56000) + 789 ms, so t + 1
        // shows as 12:34:56.790.
        const qint64 t = 45296789; // 12:34:56.789 UTC on the first day
        model.addReport(true, requestBytes(Protocol::Command::ReadWord, 5, 0), t);
        model.addReport(false, QByteArray::fromHex("4b0500000052005631 2e33"), t + 1);
        // The same reply again: the read was already answered by the previous report, so this one
        // is unsolicited.
        model.addReport(false, QByteArray::fromHex("4b0500000052005631 2e33"), t + 2);
        model.addReport(true, requestBytes(Protocol::Command::WriteChipRegister, 0x101, 1), t + 3);
        model.addReport(false, QByteArray::fromHex("4b000000000000 4f000000"), t + 4);
        QCOMPARE(model.rowCount(), 5);
        // Each line is the time, two spaces, the direction padded to "out"/"in ", the report in
        // hex, two spaces and its decoding.
        QCOMPARE(model.line(0), QStringLiteral("12:34:56.789  out  4b 05 00 00 00 52 00 00 00 00 00  R word 5"));
        QVERIFY2(model.line(1).startsWith(QStringLiteral("12:34:56.790  in   4b 05")), qPrintable(model.line(1)));
        QVERIFY(model.line(1).endsWith(QStringLiteral("R 5 → 0x332E3156")));
        QVERIFY(model.line(2).contains(QStringLiteral("unsolicited report")));
        QVERIFY(model.line(4).contains(QStringLiteral("unsolicited report")));
        QCOMPARE(model.data(model.index(0)).toString(), model.line(0));
        // Five rows, each ending in a newline in the text.
        QCOMPARE(model.text().count(QLatin1Char('\n')), 5);
    }

    void modelDropsOldestPastCapacity_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("reports");
        // The rows cover the boundaries of the drop: none removed below or at the capacity, one
        // just past it, many far past it, and the smallest capacity.
        QTest::newRow("below capacity") << 5 << 4;
        QTest::newRow("exactly at capacity") << 5 << 5;
        QTest::newRow("one past capacity") << 5 << 6;
        QTest::newRow("far past capacity") << 5 << 23;
        QTest::newRow("capacity 1") << 1 << 3;
    }

    void modelDropsOldestPastCapacity()
    {
        QFETCH(int, capacity);
        QFETCH(int, reports);
        TrafficLogModel model;
        model.setCapacity(capacity);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        for (int i = 0; i < reports; ++i)
            model.addReport(true, requestBytes(Protocol::Command::ReadWord, uint32_t(i), 0), 0);
        // For capacity 5 and 23 reports: 5 rows kept, 18 removals signalled one by one, lines from
        // "R word 18" to "R word 22".
        const int kept = qMin(capacity, reports);
        QCOMPARE(model.rowCount(), kept);
        QCOMPARE(removed.count(), reports - kept);
        // Oldest first: the last line is the newest report, the first the oldest kept one.
        QVERIFY(model.line(kept - 1).endsWith(QStringLiteral("R word %1").arg(reports - 1)));
        QVERIFY(model.line(0).endsWith(QStringLiteral("R word %1").arg(reports - kept)));
    }

    void lowerCapacityDropsAtOnce()
    {
        TrafficLogModel model;
        QCOMPARE(model.capacity(), TrafficLogModel::kDefaultCapacity);
        for (int i = 0; i < 10; ++i)
            model.addReport(true, requestBytes(Protocol::Command::ReadWord, uint32_t(i), 0), 0);
        // Of words 0 to 9 the three newest, 7, 8 and 9, stay.
        model.setCapacity(3);
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(model.line(0).endsWith(QStringLiteral("R word 7")));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        // After a clear no request is pending any more.
        model.addReport(false, QByteArray::fromHex("4b0500000052000100000000"), 0);
        QVERIFY(model.line(0).contains(QStringLiteral("unsolicited")));
    }
};

QTEST_GUILESS_MAIN(TestTrafficLog)
#include "tst_trafficlog.moc"

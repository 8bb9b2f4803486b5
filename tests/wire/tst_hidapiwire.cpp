// SPDX-License-Identifier: GPL-3.0-or-later
// The command protocol on the wire: DeviceLink through HidapiBackend and the real
// libhidapi-hidraw, against hidraw nodes that umockdev emulates. Runs under umockdev-wrapper.

#include "device/devicelink.h"
#include "device/hidapibackend.h"
#include "tests/wire/hidrawemulator.h"

#include <QElapsedTimer>
#include <QtTest>

#if defined(__SANITIZE_ADDRESS__)
#define KORVI_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVI_ADDRESS_SANITIZER
#endif
#endif
#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

// The six DeviceLink commands a table row can name; run() maps each one to its DeviceLink call.
enum class Op { WriteWord, ReadWord, SaveToFlash, ClearFlash, ReadChipRegister, WriteChipRegister };

// Written into the output variable before each call, so a row that expects this value proves the
// call never wrote its result.
constexpr uint32_t kUntouched = 0xA5A5A5A5;

// The link under test: the test object's, through hidapi and the emulated hidraw node.
DeviceLink* g_link = nullptr;

// Ignores `out` for the four commands that return no word, `address` for the flash commands and
// `value` for the reads. It reaches the final false only for a value outside the enum.
bool run(Op op, uint32_t address, uint32_t value, uint32_t* out)
{
    switch (op) {
    case Op::WriteWord:
        return g_link->writeWord(address, value);
    case Op::ReadWord:
        return g_link->readWord(address, out);
    case Op::SaveToFlash:
        return g_link->saveToFlash();
    case Op::ClearFlash:
        return g_link->clearFlash();
    case Op::ReadChipRegister:
        return g_link->readChipRegister(address, out);
    case Op::WriteChipRegister:
        return g_link->writeChipRegister(address, value);
    }
    return false;
}

// An 11-byte report from its hex text (spaces allowed).
HidrawEmulator::Bytes report(const QByteArray& hex)
{
    // fromHex skips characters that are not hex digits, so the spaces that group fields in the
    // table rows vanish. The size check then turns a mistyped row into a fatal error rather than a
    // padded or cut report.
    const QByteArray b = QByteArray::fromHex(hex);
    HidrawEmulator::Bytes out {};
    if (b.size() != int(out.size()))
        qFatal("a report needs 11 bytes: %s", hex.constData());
    std::memcpy(out.data(), b.constData(), out.size());
    return out;
}

// Replies: report number 0x4B, then bytes 1..4, 5..6 and 7..10 as the rows need them.
const char* const kStatusOk = "4b1122334455664f000000";

// Added first in initTestCase, so it is the device the emulator plays, and the one every exchange
// test opens through codecPath(); the other three matter only to enumeration.
const EmulatedHidIdentity kCodec { QStringLiteral("hidraw0"), 0x1209, 0x4B01, QStringLiteral("KV2024000117"),
    QStringLiteral("velmo"), QStringLiteral("Korvi USB Audio"), QStringLiteral("velmo Korvi USB Audio") };
// The backend still reports this device, but the enumeration row expects DeviceLink to leave it
// out because of its five-character serial.
const EmulatedHidIdentity kShortSerial { QStringLiteral("hidraw1"), 0x1209, 0x4B02, QStringLiteral("12345"),
    QStringLiteral("velmo"), QStringLiteral("Short Serial Codec"), QStringLiteral("velmo Short Serial Codec") };
// Has no manufacturer or product attribute and a second vendor id, so its list entry starts with
// "|" and the vendor filter check in enumeration() has a real second vendor to test.
const EmulatedHidIdentity kNoProduct { QStringLiteral("hidraw2"), 0x16C0, 0x05DF, QStringLiteral("OTHER-000001"),
    QString(), QString(), QStringLiteral("Other Gadget") };
// The node name holds "kbd", and the enumeration row expects DeviceLink to leave this device out
// for that reason.
const EmulatedHidIdentity kKeyboard { QStringLiteral("kbd-hidraw3"), 0x1209, 0x4B03, QStringLiteral("KEYB00000001"),
    QStringLiteral("velmo"), QStringLiteral("Keypad"), QStringLiteral("velmo Keypad") };

} // namespace

// QTest::addColumn and QFETCH can only carry types registered as metatypes, so these three are
// declared here.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(EmulatedHidIdentity)
Q_DECLARE_METATYPE(HidrawEmulator::WriteMode)

class TestHidapiWire : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!HidrawEmulator::preloadActive())
            QFAIL("run this test under umockdev-wrapper: without it hidapi would see the real /sys and /dev");
        // Devices must exist in the testbed before the link initialises and enumerates, and the
        // order of the list decides which device is played.
        m_emulator = std::make_unique<HidrawEmulator>();
        for (const EmulatedHidIdentity& id : { kCodec, kShortSerial, kNoProduct, kKeyboard }) {
            const QString node = m_emulator->addDevice(id);
            QVERIFY2(!node.isEmpty(), qPrintable(m_emulator->lastError()));
        }
        // run() reaches the link only through g_link, so this must be set before any data-driven
        // test runs.
        g_link = &m_link;
        m_link.setBackends({ &m_backend });
        QVERIFY(m_link.init());
    }

    void cleanupTestCase()
    {
        // The link is closed before the emulator goes, because the emulator owns the pty and
        // testbed behind the open node.
        m_link.close();
        m_link.setBackends({});
        g_link = nullptr;
        m_emulator.reset();
    }

    void init()
    {
        // Runs before each test function and each data row: it clears the replies and bytes a
        // previous row left behind. Tests that close the link, such as openedDevice and
        // deviceVanishesBeforeReplying, rely on this to reopen the codec for the next test.
        QVERIFY(m_emulator->reset());
        if (!g_link->isOpen())
            QVERIFY(g_link->open(codecPath()));
    }

    void enumeration_data()
    {
        QTest::addColumn<EmulatedHidIdentity>("identity");
        QTest::addColumn<QString>("expectedProduct");
        QTest::addColumn<bool>("listed");

        QTest::newRow("codec: strings from the USB device") << kCodec << kCodec.product << true;
        QTest::newRow("five-character serial: not listed") << kShortSerial << kShortSerial.product << false;
        QTest::newRow("no product string: empty text") << kNoProduct << QString() << true;
        QTest::newRow("kbd in the path: not listed") << kKeyboard << kKeyboard.product << false;
    }

    void enumeration()
    {
        QFETCH(EmulatedHidIdentity, identity);
        QFETCH(QString, expectedProduct);
        QFETCH(bool, listed);
        const QByteArray path = QByteArray("/dev/") + identity.node.toUtf8();

        // The test expects every added node to appear when the backend is asked with zero ids, so
        // each row can look up its own path.
        const std::vector<HidDeviceRecord> records = m_backend.enumerate(0, 0);
        const auto it
            = std::find_if(records.begin(), records.end(), [&](const HidDeviceRecord& r) { return r.path == path; });
        QVERIFY2(it != records.end(), path.constData());
        QCOMPARE(it->vendorId, identity.vendorId);
        QCOMPARE(it->productId, identity.productId);
        QCOMPARE(it->serialNumber, identity.serial);
        QCOMPARE(it->manufacturer, identity.manufacturer);
        QCOMPARE(it->product, expectedProduct);

        // The entry text the device list splits at "|": product first, then the path.
        const QString entry = expectedProduct + QLatin1Char('|') + QString::fromUtf8(path);
        // DeviceLink filters what the backend found, so `listed` is checked both with vendor 0 and
        // with the device's own vendor id; an entry's presence depends on the device, not on the
        // filter.
        QCOMPARE(g_link->enumerate(0).contains(entry), listed);
        QCOMPARE(g_link->enumerate(identity.vendorId).contains(entry), listed);
        // Any other vendor id leaves the device out.
        const uint16_t otherVendor = identity.vendorId == 0x1209 ? 0x16C0 : 0x1209;
        QVERIFY(!g_link->enumerate(otherVendor).contains(entry));
    }

    void openedDevice()
    {
        QVERIFY(g_link->isOpen());
        QCOMPARE(g_link->serialNumber(), kCodec.serial);

        // A failed open also leaves the link closed, and serialNumber() then gives its placeholder
        // text; init() reopens the codec for the next test.
        QVERIFY(!g_link->open(QStringLiteral("/dev/hidraw9")));
        QVERIFY(!g_link->isOpen());
        QCOMPARE(g_link->serialNumber(), QStringLiteral("HID NOT OPEN"));
    }

    void exchange_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<uint32_t>("address");
        QTest::addColumn<uint32_t>("value");
        QTest::addColumn<QByteArray>("reply"); // hex; empty: the device does not answer
        QTest::addColumn<QByteArray>("request"); // hex
        QTest::addColumn<bool>("ok");
        QTest::addColumn<uint32_t>("out");

        const auto hex = [](const char* h) { return QByteArray(h); };
        // Request layout, traced: 4b is the report number, 2a000000 is address 0x2A in
        // little-endian, 57 is the command byte, byte 6 is zero, and efcdab89 is the value
        // 0x89ABCDEF. kStatusOk carries 4f000000 in bytes 7..10, which reads as status 0x4F.
        QTest::newRow("W word 0x2a = 0x89abcdef, status 0x4F")
            << Op::WriteWord << 0x2Au << 0x89ABCDEFu << hex(kStatusOk) << hex("4b2a00000057 00 efcdab89") << true
            << kUntouched;
        // The status is the whole 32-bit word in bytes 7..10: 4f 01 00 00 reads as 0x0000014F, not
        // 0x4F, so the write fails.
        QTest::newRow("W status 0x4F with byte 8 set fails")
            << Op::WriteWord << 3u << 1u << hex("4b1122334455664f010000") << hex("4b0300000057 00 01000000") << false
            << kUntouched;
        QTest::newRow("W status 0x4F with byte 10 set fails")
            << Op::WriteWord << 3u << 1u << hex("4b1122334455664f000001") << hex("4b0300000057 00 01000000") << false
            << kUntouched;
        // Byte 1 holds 0x4F, but bytes 7..10 read as 0x4E, so the write fails: the status is taken
        // only from bytes 7..10.
        QTest::newRow("W 0x4F in bytes 1-4 only fails") << Op::WriteWord << 3u << 1u << hex("4b4f00000000004e000000")
                                                        << hex("4b0300000057 00 01000000") << false << kUntouched;
        // The address 0x01020304 goes out as 04 03 02 01, and the reply's 78 56 34 12 in bytes
        // 7..10 comes back as 0x12345678.
        QTest::newRow("R word 0x01020304 from bytes 7-10")
            << Op::ReadWord << 0x01020304u << 0u << hex("4bdeadbeef5566 78563412") << hex("4b0403020152 00 00000000")
            << true << 0x12345678u;
        // Bytes 4f 00 00 01 give 0x0100004F, and the read succeeds: a read takes bytes 7..10 as
        // data, never as a status.
        QTest::newRow("R reply bytes 7-10 holding 0x4F is a value")
            << Op::ReadWord << 255u << 0u << hex("4b0000000000004f000001") << hex("4bff00000052 00 00000000") << true
            << 0x0100004Fu;
        QTest::newRow("S status 0x4F") << Op::SaveToFlash << 0u << 0u << hex(kStatusOk)
                                       << hex("4b0000000053 00 00000000") << true << kUntouched;
        QTest::newRow("C status 0x45 fails") << Op::ClearFlash << 0u << 0u << hex("4b11223344556645000000")
                                             << hex("4b0000000043 00 00000000") << false << kUntouched;
        // A chip register read uses the same request layout with command 0x08. Its value comes
        // from the reply's bytes 1..4 (ef be ad de gives 0xDEADBEEF), not from bytes 7..10.
        QTest::newRow("0x08 register 0x40001000 from bytes 1-4")
            << Op::ReadChipRegister << 0x40001000u << 0u << hex("4befbeadde556678563412")
            << hex("4b00100040 08 00 00000000") << true << 0xDEADBEEFu;
        // Only a report numbered 0x4B is the reply; another input report is not the answer.
        QTest::newRow("R reply with report number 0 fails")
            << Op::ReadWord << 4u << 0u << hex("00000000000000 78563412") << hex("4b0400000052 00 00000000") << false
            << kUntouched;
        // The payload is valid, but report number 0x4C is not taken as the answer, so the read
        // fails and `out` stays untouched.
        QTest::newRow("0x08 reply with report number 0x4C fails")
            << Op::ReadChipRegister << 0x200u << 0u << hex("4cefbeadde556678563412") << hex("4b00020000 08 00 00000000")
            << false << kUntouched;
        // With no reply queued, a 0x88 write still succeeds, since the host does not wait for an
        // answer. The value 0xCAFEF00D goes out as 0d f0 fe ca.
        QTest::newRow("0x88 register 0x101 = 0xcafef00d, no reply")
            << Op::WriteChipRegister << 0x101u << 0xCAFEF00Du << QByteArray() << hex("4b01010000 88 00 0df0feca")
            << true << kUntouched;
    }

    void exchange()
    {
        QFETCH(Op, op);
        QFETCH(uint32_t, address);
        QFETCH(uint32_t, value);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, request);
        QFETCH(bool, ok);
        QFETCH(uint32_t, out);

        // The reply must be queued before the command, because the player answers a request the
        // moment its 11 bytes arrive.
        if (!reply.isEmpty())
            m_emulator->queueReply(report(reply));
        uint32_t got = kUntouched;
        QCOMPARE(run(op, address, value, &got), ok);
        QCOMPARE(got, out);
        // One report of exactly 11 bytes reached the device.
        QVERIFY(m_emulator->waitForRequests(1, 2000));
        // Both sides pass through fromHex and toHex, so the table's spaces drop out and a mismatch
        // prints as readable hex.
        QCOMPARE(m_emulator->receivedBytes().toHex(), QByteArray::fromHex(request).toHex());
    }

    void silentDeviceTimesOut_data()
    {
        QTest::addColumn<Op>("op");
        QTest::newRow("R") << Op::ReadWord;
        QTest::newRow("W") << Op::WriteWord;
        QTest::newRow("0x08") << Op::ReadChipRegister;
    }

    void silentDeviceTimesOut()
    {
        QFETCH(Op, op);
        uint32_t got = kUntouched;
        QElapsedTimer timer;
        timer.start();
        // Nothing is queued, so the request goes unanswered and the call must fail only after the
        // host's reply wait ends.
        QVERIFY(!run(op, 7, 0x1234, &got));
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(got, kUntouched);
        QVERIFY(m_emulator->waitForRequests(1, 2000));
        // The host waits its 500 ms for the reply; the upper bound only catches a hang.
        QVERIFY2(elapsed >= 450, qPrintable(QStringLiteral("gave up after %1 ms").arg(elapsed)));
        QVERIFY2(elapsed < 5000, qPrintable(QStringLiteral("waited %1 ms").arg(elapsed)));
    }

    void staleReportsDiscarded_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<int>("staleCount");
        QTest::addColumn<QByteArray>("stale");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<uint32_t>("out");

        QTest::newRow("R after one stale report") << Op::ReadWord << 1 << QByteArray("4bdeaddead0000efbeadde")
                                                  << QByteArray("4b000000000000 78563412") << true << 0x12345678u;
        QTest::newRow("R after three stale reports") << Op::ReadWord << 3 << QByteArray("4bdeaddead0000efbeadde")
                                                     << QByteArray("4b000000000000 78563412") << true << 0x12345678u;
        // The stale report says 0x4F while the real reply says 0x45. The write must fail, which
        // shows the host dropped the stale report rather than taking it as the answer.
        QTest::newRow("W: a stale 0x4F does not hide a failure")
            << Op::WriteWord << 1 << QByteArray(kStatusOk) << QByteArray("4b00000000000045000000") << false
            << kUntouched;
        QTest::newRow("0x08 after one stale report")
            << Op::ReadChipRegister << 1 << QByteArray("4bdeaddead0000efbeadde") << QByteArray("4b0df0feca000000000000")
            << true << 0xCAFEF00Du;
    }

    void staleReportsDiscarded()
    {
        QFETCH(Op, op);
        QFETCH(int, staleCount);
        QFETCH(QByteArray, stale);
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(uint32_t, out);

        // Reports the host did not ask for wait at the node before the request is made,
        // as a reply that came after its time-out would.
        for (int i = 0; i < staleCount; ++i)
            QVERIFY(m_emulator->sendUnsolicited(report(stale)));
        // The queued reply answers only the one request this call sends; the stale reports were
        // already waiting at the node before it.
        m_emulator->queueReply(report(reply));
        uint32_t got = kUntouched;
        QCOMPARE(run(op, 9, 0x55, &got), ok);
        QCOMPARE(got, out);
        QVERIFY(m_emulator->waitForRequests(1, 2000));
        // Exactly one request shows the host threw the stale reports away without sending the
        // command again.
        QCOMPARE(m_emulator->requests().size(), size_t(1));
    }

    void writeResult_data()
    {
        QTest::addColumn<HidrawEmulator::WriteMode>("mode");
        QTest::addColumn<Op>("op");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<uint32_t>("out");
        QTest::addColumn<int>("requestsReceived");

        using Mode = HidrawEmulator::WriteMode;
        QTest::newRow("padded write counts: W") << Mode::Padded << Op::WriteWord << true << kUntouched << 1;
        // kStatusOk is the reply in every row, so a read returns its bytes 7..10, which is 0x4F.
        QTest::newRow("padded write counts: R") << Mode::Padded << Op::ReadWord << true << 0x0000004Fu << 1;
        QTest::newRow("padded write counts: 0x88") << Mode::Padded << Op::WriteChipRegister << true << kUntouched << 1;
        // In Unplugged mode the write fails with ENODEV before it reaches the pty, so the device
        // receives no request at all.
        QTest::newRow("failed write: W") << Mode::Unplugged << Op::WriteWord << false << kUntouched << 0;
        QTest::newRow("failed write: R") << Mode::Unplugged << Op::ReadWord << false << kUntouched << 0;
        QTest::newRow("failed write: S") << Mode::Unplugged << Op::SaveToFlash << false << kUntouched << 0;
        QTest::newRow("failed write: 0x88") << Mode::Unplugged << Op::WriteChipRegister << false << kUntouched << 0;
    }

    // hid_write gives -1 on failure; elsewhere it may report the padded length of the
    // output report, more than the 11 bytes handed to it. Only a negative result fails.
    void writeResult()
    {
        QFETCH(HidrawEmulator::WriteMode, mode);
        QFETCH(Op, op);
        QFETCH(bool, ok);
        QFETCH(uint32_t, out);
        QFETCH(int, requestsReceived);
#ifdef KORVI_ADDRESS_SANITIZER
        // AddressSanitizer's write() check takes the returned count as the bytes read, so a
        // result larger than the 11 bytes handed over shows as a read past the buffer.
        if (mode == HidrawEmulator::WriteMode::Padded)
            QSKIP("a padded write result cannot be checked under AddressSanitizer");
#endif

        m_emulator->setWriteMode(mode);
        m_emulator->queueReply(report(kStatusOk));
        uint32_t got = kUntouched;
        QCOMPARE(run(op, 4, 0x4F, &got), ok);
        QCOMPARE(got, out);
        // A row that expects no request skips the wait and checks the count at once.
        if (requestsReceived > 0)
            QVERIFY(m_emulator->waitForRequests(size_t(requestsReceived), 2000));
        QCOMPARE(m_emulator->requests().size(), size_t(requestsReceived));
    }

    void deviceVanishesBeforeReplying_data()
    {
        QTest::addColumn<Op>("op");
        QTest::newRow("R") << Op::ReadWord;
        QTest::newRow("W") << Op::WriteWord;
        QTest::newRow("0x08") << Op::ReadChipRegister;
    }

    void deviceVanishesBeforeReplying()
    {
        QFETCH(Op, op);
        // The player takes the request, then the device vanishes, so the queued reply is never
        // sent.
        m_emulator->unplugOnNextRequest();
        m_emulator->queueReply(report(kStatusOk));
        uint32_t got = kUntouched;
        QVERIFY(!run(op, 1, 2, &got));
        QCOMPARE(got, kUntouched);
        // Later commands fail as well, and closing the dead handle is clean.
        QVERIFY(!run(op, 1, 2, &got));
        QCOMPARE(got, kUntouched);
        // The link is left closed; init() reopens the codec for the next test.
        g_link->close();
        QVERIFY(!g_link->isOpen());
    }

    void closedDevice()
    {
        g_link->close();
        QVERIFY(!g_link->isOpen());
        m_emulator->queueReply(report(kStatusOk));
        uint32_t got = kUntouched;
        QVERIFY(!g_link->writeWord(1, 2));
        QVERIFY(!g_link->readWord(1, &got));
        QVERIFY(!g_link->readChipRegister(0x200, &got));
        QVERIFY(!g_link->writeChipRegister(0x200, 1));
        QVERIFY(!g_link->saveToFlash());
        QVERIFY(!g_link->clearFlash());
        // None of the six calls wrote to `got`, so it still holds the value set before them.
        QCOMPARE(got, kUntouched);

        // Nothing reached the device: open it and see the queued reply answer the first
        // request made now.
        QVERIFY(g_link->open(codecPath()));
        QVERIFY(g_link->readWord(0, &got));
        QCOMPARE(got, 0x0000004Fu);
        QCOMPARE(m_emulator->requests().size(), size_t(1));
    }

private:
    static QString codecPath()
    {
        // kCodec's node under /dev, the path the emulator gave the played device.
        return QStringLiteral("/dev/") + kCodec.node;
    }

    // The emulator is released in cleanupTestCase after the link closes, instead of by member
    // destruction order.
    HidapiBackend m_backend;
    DeviceLink m_link;
    std::unique_ptr<HidrawEmulator> m_emulator;
};

// Runs the tests under a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(TestHidapiWire)
#include "tst_hidapiwire.moc"

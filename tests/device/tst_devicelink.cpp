// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/registerimage.h"
#include "device/devicelink.h"
#include "device/virtualcodec.h"
#include "tests/support/testlink.h"

#include <QTemporaryDir>

#include <QtTest>
#include <functional>

using Protocol::Command;

namespace
{

// A backend that lists whatever records a test gives it and opens nothing.
class ListingBackend : public HidBackend
{
public:
    // Returns the stored records that match both ids, where zero in either id matches any value;
    // for example enumerate(0x2222, 0) keeps only the records whose vendorId is 0x2222. Each
    // call's vendor id is logged before filtering, so a test can check what the link passed down.
    std::vector<HidDeviceRecord> enumerate(uint16_t vendorId, uint16_t productId) override
    {
        askedVendorIds << vendorId;
        std::vector<HidDeviceRecord> out;
        for (const HidDeviceRecord& r : records) {
            if ((vendorId == 0 || r.vendorId == vendorId) && (productId == 0 || r.productId == productId))
                out.push_back(r);
        }
        return out;
    }
    // Always returns null, so opening any listed record through this backend fails.
    std::unique_ptr<HidHandle> open(const QByteArray&) override { return nullptr; }

    std::vector<HidDeviceRecord> records;
    QVector<uint16_t> askedVendorIds;
};

// Builds a record with only the path, serial, product and vendor id set, and every other field
// left at its default. The vendor id defaults to 0x1111, so only a record of another vendor has to
// name it.
HidDeviceRecord record(const char* path, const QString& serial, const QString& product, uint16_t vid = 0x1111)
{
    HidDeviceRecord r;
    r.path = path;
    r.serialNumber = serial;
    r.product = product;
    r.vendorId = vid;
    return r;
}

QByteArray lastRequestBytes(const VirtualCodec& codec)
{
    // Takes the newest report the codec received, so the codec must have received at least one.
    // The bytes are copied into a QByteArray so they can be compared as hex.
    const CommandReport::Bytes b = codec.received().last().toBytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
}

using Operation = std::function<bool(DeviceLink&)>;

// A link to a virtual codec (flash in a temporary folder, no USB latency), opened unless asked otherwise.
struct LinkFixture {
    // The initialisers rely on declaration order. dir is built before codecStore, which keeps its
    // files under dir.path(). codecStore is built before link, which is handed its address as the
    // only backend.
    explicit LinkFixture(bool open = true)
        : codecStore(dir.path())
        , link({ &codecStore })
    {
        codecStore.setLatencyUs(0);
        if (open)
            link.open(QString::fromLatin1(VirtualCodec::kPath));
    }
    VirtualCodec& codec() { return codecStore; }
    QTemporaryDir dir;
    VirtualCodec codecStore;
    TestLink link;
};

} // namespace

// Registers the std::function type with Qt's meta-type system, which QTest::addColumn and QFETCH
// need in order to carry it as row data.
Q_DECLARE_METATYPE(Operation)

class TestDeviceLink : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs one call with the whole 11-byte report it must send. The report is laid out
    // as report number 0x4B, the address or word index as 32 bits little-endian, the command byte
    // named by the row, a zero byte, and the 32-bit value little-endian. In the first row, index 5
    // becomes 05000000 and 0x11223344 becomes 44332211.
    void requestBytes_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QByteArray>("expected");
        // The read calls need somewhere to write. Their lambdas capture sink by value and are
        // mutable, so each row writes into its own copy.
        uint32_t sink = 0;
        QTest::newRow("W word 5 = 0x11223344") << Operation([](DeviceLink& l) { return l.writeWord(5, 0x11223344); })
                                               << QByteArray::fromHex("4b05000000570044332211");
        QTest::newRow("R word 255") << Operation([sink](DeviceLink& l) mutable { return l.readWord(255, &sink); })
                                    << QByteArray::fromHex("4bff000000520000000000");
        QTest::newRow("S") << Operation([](DeviceLink& l) { return l.saveToFlash(); })
                           << QByteArray::fromHex("4b00000000530000000000");
        QTest::newRow("C") << Operation([](DeviceLink& l) { return l.clearFlash(); })
                           << QByteArray::fromHex("4b00000000430000000000");
        QTest::newRow("0x08 register 0x12345678")
            << Operation([sink](DeviceLink& l) mutable { return l.readChipRegister(0x12345678, &sink); })
            << QByteArray::fromHex("4b78563412080000000000");
        QTest::newRow("0x88 register 0x101 = 0xdeadbeef")
            << Operation([](DeviceLink& l) { return l.writeChipRegister(0x101, 0xDEADBEEF); })
            << QByteArray::fromHex("4b010100008800efbeadde");
    }

    void requestBytes()
    {
        QFETCH(Operation, operation);
        QFETCH(QByteArray, expected);
        LinkFixture fx;
        QVERIFY(operation(fx.link));
        // Exactly one exchange is expected: the operation neither retries nor sends a second
        // report.
        QCOMPARE(fx.codec().exchangeCount(), 1);
        QCOMPARE(lastRequestBytes(fx.codec()).toHex(), expected.toHex());
    }

    // The status is the 32-bit value the codec puts at reply bytes 7 to 10, little-endian. W, S
    // and C succeed only when it is exactly 0x4F, so any non-zero higher byte fails the call. For
    // example, 0x14F puts 0x01 in byte 8, and 0x0100004F puts it in byte 10.
    void statusRule_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<uint32_t>("status");
        QTest::addColumn<bool>("success");
        const Operation w = [](DeviceLink& l) { return l.writeWord(3, 1); };
        const Operation s = [](DeviceLink& l) { return l.saveToFlash(); };
        const Operation c = [](DeviceLink& l) { return l.clearFlash(); };
        const QVector<QPair<const char*, Operation>> ops { { "W", w }, { "S", s }, { "C", c } };
        for (const auto& op : ops) {
            QTest::addRow("%s status 0x4F", op.first) << op.second << 0x4Fu << true;
            QTest::addRow("%s byte 8 non-zero", op.first) << op.second << 0x14Fu << false;
            QTest::addRow("%s byte 9 non-zero", op.first) << op.second << 0x1004Fu << false;
            QTest::addRow("%s byte 10 non-zero", op.first) << op.second << 0x0100004Fu << false;
            QTest::addRow("%s status 0", op.first) << op.second << 0u << false;
        }
    }

    void statusRule()
    {
        QFETCH(Operation, operation);
        QFETCH(uint32_t, status);
        QFETCH(bool, success);
        LinkFixture fx;
        fx.codec().setStatus(status);
        QCOMPARE(operation(fx.link), success);
    }

    void replyFieldsComeFromTheirOffsets()
    {
        LinkFixture fx;
        // The word and the chip register hold unrelated byte patterns, so a read that took its
        // value from the wrong place, or in the wrong byte order, would not match.
        fx.codec().setWord(9, 0x89ABCDEF);
        fx.codec().setChipRegister(0x300, 0x01020304);
        uint32_t value = 0;
        QVERIFY(fx.link.readWord(9, &value));
        QCOMPARE(value, 0x89ABCDEFu);
        QVERIFY(fx.link.readChipRegister(0x300, &value));
        QCOMPARE(value, 0x01020304u);
    }

    void timeoutLeavesOutUntouched_data()
    {
        QTest::addColumn<bool>("chipRegister");
        QTest::newRow("R") << false;
        QTest::newRow("0x08") << true;
    }

    void timeoutLeavesOutUntouched()
    {
        QFETCH(bool, chipRegister);
        LinkFixture fx;
        // With the codec silent from its first exchange, the read gets no reply and ends by
        // time-out.
        fx.codec().setSilentFrom(0);
        // A sentinel that a failed read must leave as it was.
        uint32_t value = 0x5555AAAA;
        QVERIFY(!(chipRegister ? fx.link.readChipRegister(4, &value) : fx.link.readWord(4, &value)));
        QCOMPARE(value, 0x5555AAAAu);
    }

    // Only a whole 11-byte report with report number 0x4B is the reply; anything else fails
    // the exchange and leaves the caller's value as it was.
    void replyShape_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<uint8_t>("reportNumber");
        QTest::addColumn<bool>("isReply");
        QTest::newRow("11 bytes, 0x4B") << 11 << uint8_t(0x4B) << true;
        QTest::newRow("1 byte, 0x4B") << 1 << uint8_t(0x4B) << false;
        QTest::newRow("7 bytes, 0x4B") << 7 << uint8_t(0x4B) << false;
        QTest::newRow("10 bytes, 0x4B") << 10 << uint8_t(0x4B) << false;
        // Found by fuzzing: a longer report was read as its first 11 bytes and taken.
        QTest::newRow("12 bytes, 0x4B") << 12 << uint8_t(0x4B) << false;
        QTest::newRow("64 bytes, 0x4B") << 64 << uint8_t(0x4B) << false;
        QTest::newRow("11 bytes, report 0") << 11 << uint8_t(0x00) << false;
        QTest::newRow("11 bytes, report 0x4C") << 11 << uint8_t(0x4C) << false;
    }

    void replyShape()
    {
        QFETCH(int, length);
        QFETCH(uint8_t, reportNumber);
        QFETCH(bool, isReply);
        LinkFixture fx;
        fx.codec().setWord(9, 0x4F);
        fx.codec().setChipRegister(0x300, 0x01020304);
        fx.codec().setReplyShape(length, reportNumber);

        uint32_t value = 0x5555AAAA;
        QCOMPARE(fx.link.readWord(9, &value), isReply);
        QCOMPARE(value, isReply ? 0x4Fu : 0x5555AAAAu);
        value = 0x5555AAAA;
        QCOMPARE(fx.link.readChipRegister(0x300, &value), isReply);
        QCOMPARE(value, isReply ? 0x01020304u : 0x5555AAAAu);
        value = 0x5555AAAA;
        QCOMPARE(fx.link.sendCommand(uint8_t(Command::ReadWord), 9, 0, &value), isReply);
        QCOMPARE(value, isReply ? 0x4Fu : 0x5555AAAAu);
        QCOMPARE(fx.link.writeWord(3, 1), isReply);
        QCOMPARE(fx.link.saveToFlash(), isReply);
        // On failure transferRawReport must not touch the caller's buffer, so the nine-character
        // text and its size 9 remain. On success the buffer becomes the 11-byte reply.
        QByteArray reply("untouched");
        QCOMPARE(fx.link.transferRawReport(QByteArray::fromHex("4b09000000520000000000"), &reply), isReply);
        QCOMPARE(reply.size(), isReply ? 11 : 9);

        // The static check gets the layout of a reply: the report number first and the value 0x4F
        // at bytes 7 to 10. It is handed the row's length as the size, so only the length and the
        // report number decide its result.
        const uint8_t bytes[11] = { reportNumber, 4, 3, 2, 1, 0, 0, 0x4F, 0, 0, 0 };
        QCOMPARE(CommandReport::isReply(bytes, length), isReply);
    }

    void writeChipRegisterReadsNoReply()
    {
        LinkFixture fx;
        fx.codec().setSilentFrom(0); // the device never answers 0x88 anyway
        // The write succeeds although nothing answers, so writeChipRegister does not wait for a
        // reply, and the codec still stores the value.
        QVERIFY(fx.link.writeChipRegister(0x200, 7));
        QCOMPARE(fx.codec().chipRegister(0x200), 7u);
    }

    void noDevice()
    {
        // On an unopened fixture every call must fail, leave the out-value alone and leave a
        // message in lastError.
        LinkFixture fx(false);
        uint32_t value = 0x77;
        QVERIFY(!fx.link.writeWord(1, 2));
        QVERIFY(!fx.link.readWord(1, &value));
        QVERIFY(!fx.link.readChipRegister(1, &value));
        QVERIFY(!fx.link.writeChipRegister(0x200, 1));
        QCOMPARE(value, 0x77u);
        QVERIFY(!fx.link.saveToFlash());
        QVERIFY(!fx.link.clearFlash());
        QVERIFY(!fx.link.lastError().isEmpty());
    }

    void staleReportsAreDiscarded_data()
    {
        QTest::addColumn<bool>("late");
        QTest::newRow("unsolicited report") << false;
        QTest::newRow("reply after the time-out") << true;
    }

    void staleReportsAreDiscarded()
    {
        QFETCH(bool, late);
        LinkFixture fx;
        fx.codec().setWord(1, 0x1111);
        fx.codec().setWord(2, 0x2222);
        uint32_t value = 0;
        // In the late case the first read times out and its reply arrives afterwards. In the other
        // case a report nobody asked for is queued. Either way a stale report is waiting when word
        // 2 is read, and taking it would yield 0x1111 or 0xBAD instead of 0x2222.
        if (late) {
            fx.codec().setLateReplies(true);
            QVERIFY(!fx.link.readWord(1, &value)); // its reply arrives after we stopped waiting
            fx.codec().setLateReplies(false);
        } else {
            CommandReport unsolicited;
            unsolicited.value = 0xBAD;
            fx.codec().pushUnsolicitedReport(unsolicited);
        }
        QVERIFY(fx.link.readWord(2, &value));
        QCOMPARE(value, 0x2222u);
        QVERIFY(fx.link.writeWord(2, 5)); // and the exchange after it is in step too
    }

    void chatteringDeviceCannotHoldTheProgram()
    {
        LinkFixture fx;
        CommandReport noise;
        noise.value = 0xBAD;
        // Far more noise than the link drops in one exchange, so it is the bound kMaxStaleReports,
        // not the end of the queue, that stops the discarding.
        for (int i = 0; i < 10 * DeviceLinkLimits::kMaxStaleReports; ++i)
            fx.codec().pushUnsolicitedReport(noise);
        uint32_t value = 0;
        QVERIFY(fx.link.readWord(0, &value)); // returns (with a wrong value) instead of draining forever
        QCOMPARE(value, 0xBADu);
    }

    void unpluggedDeviceFails()
    {
        LinkFixture fx;
        // An unplugged codec still counts as open, but every exchange fails and the out-value
        // keeps its 3. The serial number reads as an empty string, not as the text a closed link
        // gives.
        fx.codec().setUnplugged(true);
        uint32_t value = 3;
        QVERIFY(fx.link.isOpen());
        QVERIFY(!fx.link.writeWord(0, 1));
        QVERIFY(!fx.link.readWord(0, &value));
        QVERIFY(!fx.link.saveToFlash());
        QCOMPARE(value, 3u);
        QCOMPARE(fx.link.serialNumber(), QString());
    }

    void openAndClose()
    {
        LinkFixture fx(false);
        QVERIFY(!fx.link.isOpen());
        QVERIFY(!fx.link.open(QStringLiteral("/dev/nothing-here")));
        QVERIFY(!fx.link.isOpen());
        QCOMPARE(fx.link.serialNumber(), QStringLiteral("HID NOT OPEN"));
        QVERIFY(fx.link.open(QString::fromLatin1(VirtualCodec::kPath)));
        QCOMPARE(fx.link.serialNumber(), QString::fromLatin1(VirtualCodec::kSerial));
        fx.link.close();
        QVERIFY(!fx.link.isOpen());
        QVERIFY(!fx.link.writeWord(0, 0));
    }

    // Entries are "product|path". From these records, enumerate drops the five-character serial,
    // the empty serial and the lower-case kbd path. It keeps the six-character serial, the
    // upper-case KBD path and the empty product. The virtual codec, as the second backend, comes
    // after the listing backend's records.
    void enumerationFilter()
    {
        ListingBackend backend;
        backend.records = {
            record("/dev/hidraw0", QStringLiteral("12345"), QStringLiteral("five-character serial")),
            record("/dev/hidraw1", QStringLiteral("123456"), QStringLiteral("Codec A")),
            record("/dev/input/kbd-hidraw2", QStringLiteral("ABCDEFGH"), QStringLiteral("Keyboard")),
            record("/dev/KBD3", QStringLiteral("ABCDEFGH"), QStringLiteral("Upper-case path")),
            record("/dev/hidraw4", QStringLiteral("ABCDEFGH"), QString()),
            record("/dev/hidraw5", QString(), QStringLiteral("No serial")),
            record("/dev/hidraw6", QStringLiteral("ZYXWVU"), QStringLiteral("Other vendor"), 0x2222),
        };
        VirtualCodec codec;
        const DeviceLink link({ &backend, &codec });
        QCOMPARE(link.enumerate(0),
            QStringList({ QStringLiteral("Codec A|/dev/hidraw1"), QStringLiteral("Upper-case path|/dev/KBD3"),
                QStringLiteral("|/dev/hidraw4"), QStringLiteral("Other vendor|/dev/hidraw6"),
                QString::fromLatin1(VirtualCodec::kProduct) + QLatin1Char('|') + QLatin1String(VirtualCodec::kPath) }));
        // A non-zero vendor id narrows the list, and the virtual codec is not of vendor 0x2222, so
        // it drops out.
        QCOMPARE(link.enumerate(0x2222), QStringList({ QStringLiteral("Other vendor|/dev/hidraw6") }));
        // The link hands the vendor id unchanged to the backend, once per enumerate call.
        QCOMPARE(backend.askedVendorIds, QVector<uint16_t>({ 0, 0x2222 }));
    }

    void furtherOperations()
    {
        LinkFixture fx;
        // "Korvi-7720!" spread over chip registers 0x500, 0x504, 0x508, little-endian.
        fx.codec().setChipRegister(0x500, readLe32(reinterpret_cast<const uint8_t*>("Korv")));
        // Like the first register, each one takes four characters through readLe32, so the codec
        // hands them back in text order.
        fx.codec().setChipRegister(0x504, readLe32(reinterpret_cast<const uint8_t*>("i-77")));
        fx.codec().setChipRegister(0x508, readLe32(reinterpret_cast<const uint8_t*>("20!\0")));
        QString text;
        // Five words from 0x500 cover the three set registers and two beyond them. The text ends
        // before the zero byte that follows "!".
        QVERIFY(fx.link.readChipText(0x500, 5, &text));
        QCOMPARE(text, QStringLiteral("Korvi-7720!"));
        fx.codec().clearReceived();
        QVERIFY(fx.link.readChipText(0x500, 9, &text)); // the 20-byte buffer holds five words at most
        QCOMPARE(fx.codec().exchangeCount(), 5);

        uint32_t out = 0;
        fx.codec().setWord(6, 0x600D);
        QVERIFY(fx.link.sendCommand(uint8_t(Command::ReadWord), 6, 0, &out));
        QCOMPARE(out, 0x600Du);

        fx.codec().clearReceived();
        QVERIFY(fx.link.writeTestReport());
        QCOMPARE(fx.codec().received().size(), 1);
        QCOMPARE(fx.codec().received().first().reportNumber, uint8_t('T'));

        QByteArray reply;
        // The raw request is a read of word 6 in the same form as the requestBytes rows. The reply
        // carries the value at bytes 7 to 10, little-endian.
        QVERIFY(fx.link.transferRawReport(QByteArray::fromHex("4b06000000520000000000"), &reply));
        QCOMPARE(reply.size(), 11);
        QCOMPARE(readLe32(reinterpret_cast<const uint8_t*>(reply.constData()) + 7), 0x600Du);

        QVERIFY(fx.link.openByIds(VirtualCodec::kVendorId, VirtualCodec::kProductId));
        // A failed openByIds also leaves the link that was open before it closed.
        QVERIFY(!fx.link.openByIds(0x0001, 0x0002));
        QVERIFY(!fx.link.isOpen());
        // The virtual codec is the only backend here, so listing with both ids zero finds its one
        // record.
        QCOMPARE(fx.link.listDeviceRecords(0, 0).size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestDeviceLink)
#include "tst_devicelink.moc"

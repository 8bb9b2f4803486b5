// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/virtualcodec.h"

#include <QtTest>

namespace
{

// One exchange with the codec through an open handle; the reply's value bytes 7..10.
uint32_t exchange(HidHandle& handle, Protocol::Command command, uint32_t address, uint32_t value)
{
    // A request that is not fully written or a reply that is not fully read yields 0xFFFFFFFF, so
    // an exchange that did not complete fails the caller's comparison.
    const CommandReport::Bytes request = CommandReport::request(command, address, value).toBytes();
    if (handle.write(request.data(), request.size()) != int(request.size()))
        return 0xFFFFFFFFu;
    CommandReport::Bytes reply {};
    // The read waits at most kReplyTimeoutMs; anything short of a full report gives the same
    // 0xFFFFFFFF.
    if (handle.read(reply.data(), reply.size(), Protocol::kReplyTimeoutMs) != int(reply.size()))
        return 0xFFFFFFFFu;
    return CommandReport::fromBytes(reply).value;
}

} // namespace

class TestVirtualCodecFaults : public QObject
{
    Q_OBJECT

private slots:
    void storedDifferently_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<uint32_t>("faultValue");
        QTest::addColumn<uint32_t>("written");
        QTest::addColumn<uint32_t>("kept");

        // The kept values equal written XOR faultValue: 0x03E80023 with bit 0 flipped is
        // 0x03E80022, and 0x12 ^ 0xFF gives the 0xED of the next row.
        QTest::newRow("bit 0 flipped") << false << 0x00000001u << 0x03E80023u << 0x03E80022u;
        QTest::newRow("top byte flipped") << false << 0xFF000000u << 0x12345678u << 0xED345678u;
        // With setStoredAs the fault value replaces whatever is written, instead of being XORed
        // with it.
        QTest::newRow("read-only word keeps 0x4F") << true << 0x0000004Fu << 0xDEADBEEFu << 0x0000004Fu;
    }

    void storedDifferently()
    {
        QFETCH(bool, fixed);
        QFETCH(uint32_t, faultValue);
        QFETCH(uint32_t, written);
        QFETCH(uint32_t, kept);

        VirtualCodec codec;
        if (fixed)
            codec.setStoredAs(42, faultValue);
        else
            codec.setStoredDifferently(42, faultValue);
        std::unique_ptr<HidHandle> handle = codec.open(VirtualCodec::kPath);
        QVERIFY(handle);

        // The device claims success but keeps another word; its neighbours are honest.
        QCOMPARE(exchange(*handle, Protocol::Command::WriteWord, 42, written), Protocol::kStatusOk);
        QCOMPARE(exchange(*handle, Protocol::Command::ReadWord, 42, 0), kept);
        // Word 43 gets the same write to show that the fault is tied to address 42 only.
        QCOMPARE(exchange(*handle, Protocol::Command::WriteWord, 43, written), Protocol::kStatusOk);
        QCOMPARE(exchange(*handle, Protocol::Command::ReadWord, 43, 0), written);

        // After clearStoreFaults the same open handle stores word 42 faithfully, so no reopen is
        // needed for the fault to go away.
        codec.clearStoreFaults();
        QCOMPARE(exchange(*handle, Protocol::Command::WriteWord, 42, written), Protocol::kStatusOk);
        QCOMPARE(exchange(*handle, Protocol::Command::ReadWord, 42, 0), written);
    }

    void openRefused_data()
    {
        QTest::addColumn<OpenFailure>("failure");
        QTest::newRow("permission denied")
            << OpenFailure { OpenFailureKind::PermissionDenied, QStringLiteral("Permission denied") };
        QTest::newRow("busy") << OpenFailure { OpenFailureKind::Busy, QStringLiteral("Device or resource busy") };
    }

    void openRefused()
    {
        QFETCH(OpenFailure, failure);
        VirtualCodec codec;
        // The configured failure makes open return null and is reported back unchanged by
        // lastOpenFailure.
        codec.setOpenFailure(failure);
        QVERIFY(!codec.open(VirtualCodec::kPath));
        QCOMPARE(codec.lastOpenFailure(), failure);

        // A default OpenFailure lifts the refusal, and the successful open resets lastOpenFailure
        // to kind None.
        codec.setOpenFailure({});
        QVERIFY(codec.open(VirtualCodec::kPath));
        QCOMPARE(codec.lastOpenFailure().kind, OpenFailureKind::None);
    }

    void openOfUnpluggedOrUnknownPathIsGone()
    {
        VirtualCodec codec;
        // An unknown path and an unplugged device are both reported as Gone rather than as a
        // refusal.
        QVERIFY(!codec.open("virtual:nothing-here"));
        QCOMPARE(codec.lastOpenFailure().kind, OpenFailureKind::Gone);
        codec.setUnplugged(true);
        QVERIFY(!codec.open(VirtualCodec::kPath));
        QCOMPARE(codec.lastOpenFailure().kind, OpenFailureKind::Gone);
    }
};

QTEST_GUILESS_MAIN(TestVirtualCodecFaults)
#include "tst_virtualcodecfaults.moc"

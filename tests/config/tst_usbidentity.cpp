// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/usb/usbidentity.h"

#include <QtTest>

using namespace UsbIdentity;

namespace
{
// Turns a hex string into raw bytes so that rows can spell bytes outside printable ASCII, such as
// 0xE9 or the parts of a UTF-8 sequence.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The 28 bytes of words 0-6 of an area, least significant byte of each word first.
QByteArray areaBytes(const std::array<uint32_t, kStoredWords>& words)
{
    // Lays the words out as they sit in memory on a little-endian device, so a row can state the
    // area as plain bytes; "ACME" in word 0 is the word 0x454D4341, which comes out here as 'A',
    // 'C', 'M', 'E'.
    QByteArray bytes;
    for (uint32_t w : words)
        for (int k = 0; k < 4; ++k)
            bytes.append(static_cast<char>(w >> (8 * k)));
    return bytes;
}
} // namespace

class TestUsbIdentity : public QObject
{
    Q_OBJECT

private slots:
    void vidPid();
    void encodeText_data();
    void encodeText();
    void packText_data();
    void packText();
    void decodeText_data();
    void decodeText();
    void everyOneByteCharacterRoundTrips();
    void bytesToStore_data();
    void bytesToStore();
};

void TestUsbIdentity::vidPid()
{
    // The expected word shows the PID in the high half and the VID in the low half.
    QCOMPARE(packVidPid(0x1234, 0xABCD), 0xABCD1234u);
    // Covers all 65536 VIDs, each paired with its complement as PID so that both halves vary;
    // vidOf and pidOf must undo packVidPid for every one.
    for (uint32_t v = 0; v <= 0xFFFF; ++v) {
        const uint32_t word = packVidPid(uint16_t(v), uint16_t(0xFFFF - v));
        QCOMPARE(uint32_t(vidOf(word)), v);
        QCOMPARE(uint32_t(pidOf(word)), 0xFFFF - v);
    }
}

// The rows set the rule: a text whose characters are all at or below U+00FF is stored one byte per
// character, and one wider character switches the whole text to UTF-8. Either form is capped at
// kMaxTextBytes (26) bytes and is only cut at a whole character.
void TestUsbIdentity::encodeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    const QString omega = QString(QChar(0x03A9));
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("ASCII") << "ACME" << QByteArray("ACME");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("e acute is one byte 0xE9") << QString(QChar(0xE9)) << hex("e9");
    QTest::newRow("y diaeresis U+00FF is one byte") << QString(QChar(0xFF)) << hex("ff");
    QTest::newRow("30 characters keep the first 26") << QString(30, QLatin1Char('x')) << QByteArray(26, 'x');
    QTest::newRow("wider character goes back as UTF-8") << QStringLiteral("A") + omega << hex("41cea9");
    // "a" plus 13 omegas is 1 + 26 = 27 bytes in UTF-8; the 13th omega would straddle byte 26, so
    // only 12 are kept, leaving 25 bytes.
    QTest::newRow("UTF-8 form cut at a whole character")
        << QStringLiteral("a") + omega.repeated(13) << QByteArray("a") + hex("cea9").repeated(12);
    // The 4-byte UTF-8 form of the emoji (a surrogate pair in QString) plus "abc" is 7 bytes, well
    // under the cap, so nothing is cut.
    QTest::newRow("surrogate pair kept whole") << QStringLiteral("abc") + smile << hex("616263f09f9880");
}

void TestUsbIdentity::encodeText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(UsbIdentity::encodeText(text), bytes);
    // Checked on every row, not only the long ones, so no input can produce more than
    // kMaxTextBytes bytes.
    QVERIFY(UsbIdentity::encodeText(text).size() <= kMaxTextBytes);
}

void TestUsbIdentity::packText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("area");

    // The area is the 28 bytes of words 0 to 6, and bytes 26 and 27 always come out zero, so a
    // packed text always has a zero byte after it.
    QTest::newRow("ACME in word 0, word 1 zero") << QByteArray("ACME") << QByteArray("ACME") + QByteArray(24, '\0');
    QTest::newRow("empty zeroes bytes 0 to 27") << QByteArray() << QByteArray(28, '\0');
    const QByteArray full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QTest::newRow("26 bytes, bytes 26 and 27 zero") << full << full + QByteArray(2, '\0');
    // Four bytes past the 26th are dropped rather than spilling into bytes 26 and 27.
    QTest::newRow("longer input never reaches byte 26") << full + "0123" << full + QByteArray(2, '\0');
    // Bytes of 0x80 and above must go in as they are; sign extension would set bits in the
    // neighbouring bytes of the same word.
    QTest::newRow("high bytes unsigned") << hex("e9ff80") << hex("e9ff80") + QByteArray(25, '\0');
}

void TestUsbIdentity::packText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, area);
    QCOMPARE(areaBytes(UsbIdentity::packText(bytes)), area);
}

// Reading stops at the first zero byte or after 32 bytes. Bytes that form strictly valid UTF-8
// decode as UTF-8, and any other run falls back to Latin-1, one character per byte.
void TestUsbIdentity::decodeText_data()
{
    QTest::addColumn<QByteArray>("area");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII up to the zero byte") << QByteArray("ACME\0junk", 9) << "ACME";
    QTest::newRow("empty area") << QByteArray(32, '\0') << "";
    QTest::newRow("lone 0xE9 is Latin-1 e acute") << hex("e900") << QString(QChar(0xE9));
    QTest::newRow("valid UTF-8 e acute") << hex("c3a900") << QString(QChar(0xE9));
    QTest::newRow("valid UTF-8 omega") << hex("cea96d65676100") << QString(QChar(0x03A9)) + "mega";
    QTest::newRow("4-byte UTF-8") << hex("f09f988000") << QString::fromUtf8("\xF0\x9F\x98\x80");
    // 36 bytes with no zero among them: only the first 32 bytes are text.
    QTest::newRow("no zero byte: the 32 bytes of the area only")
        << QByteArray(32, 'a') + QByteArray("bbbb") << QString(32, QLatin1Char('a'));
    // Each of the next rows is malformed UTF-8 (overlong, surrogate, out of range), so each byte
    // is read as Latin-1 instead of being rejected or replaced.
    QTest::newRow("overlong form is Latin-1") << hex("c0af00") << QString(QChar(0xC0)) + QChar(0xAF);
    QTest::newRow("encoded surrogate is Latin-1")
        << hex("eda08000") << QString(QChar(0xED)) + QChar(0xA0) + QChar(0x80);
    QTest::newRow("above U+10FFFF is Latin-1")
        << hex("f490808000") << QString(QChar(0xF4)) + QChar(0x90) + QChar(0x80) + QChar(0x80);
    QTest::newRow("sequence cut by the zero byte is Latin-1")
        << hex("41e28200") << QString("A") + QChar(0xE2) + QChar(0x82);
    QTest::newRow("lone continuation byte is Latin-1") << hex("8000") << QString(QChar(0x80));
}

void TestUsbIdentity::decodeText()
{
    QFETCH(QByteArray, area);
    QFETCH(QString, text);
    QCOMPARE(UsbIdentity::decodeText(area), text);
}

// What the page writes for a text it accepts reads back unchanged: every character from
// U+0001 to U+00FF alone, and in 26-character runs starting at each of them.
void TestUsbIdentity::everyOneByteCharacterRoundTrips()
{
    // Chains the same steps a write and a later read take: encode, pack into words, lay the words
    // out as bytes, decode.
    auto roundTrip = [](const QString& text) {
        return UsbIdentity::decodeText(areaBytes(UsbIdentity::packText(UsbIdentity::encodeText(text))));
    };
    // Starts at 1 because a zero byte would end the text on reading.
    for (int c = 1; c <= 0xFF; ++c) {
        const QString one(QChar(static_cast<ushort>(c)));
        QCOMPARE(roundTrip(one), one);
        QString run;
        for (int k = 0; k < kMaxTextBytes; ++k)
            run += QChar(static_cast<ushort>(1 + (c - 1 + k) % 0xFF));
        QCOMPARE(roundTrip(run), run);
    }
}

// When the text still equals what the loaded bytes decode to, the loaded bytes are stored as they
// were, without their zero fill and capped at 26. Any other text is encoded afresh, so an edit
// turns UTF-8 into Latin-1 when every character fits in one byte.
void TestUsbIdentity::bytesToStore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("loaded"); // the area as loaded (32 bytes or fewer)
    QTest::addColumn<QByteArray>("stored");

    const QByteArray utf8Ete = hex("c3a974c3a9");
    QTest::newRow("untouched UTF-8 \"été\" keeps its bytes") << QStringLiteral("\u00e9t\u00e9") << utf8Ete << utf8Ete;
    QTest::newRow("untouched UTF-8 with zero fill")
        << QStringLiteral("\u00e9t\u00e9") << utf8Ete.leftJustified(32, '\0') << utf8Ete;
    QTest::newRow("untouched Latin-1 \"été\" keeps its bytes")
        << QStringLiteral("\u00e9t\u00e9") << hex("e974e9") << hex("e974e9");
    QTest::newRow("edited text: Latin-1 as typed") << QStringLiteral("\u00e9t\u00e9!") << utf8Ete << hex("e974e921");
    QTest::newRow("nothing loaded: Latin-1") << QStringLiteral("\u00e9t\u00e9") << QByteArray() << hex("e974e9");
    QTest::newRow("untouched but longer than 26 bytes: first 26 characters")
        << QString(30, QLatin1Char('p')) << QByteArray(30, 'p') << QByteArray(26, 'p');
    // The text is 26 p's, but 30 loaded p's decode to 30, so it counts as edited; encoding it
    // gives the same 26 bytes as the untouched row above.
    QTest::newRow("cut by the box: first 26 characters")
        << QString(26, QLatin1Char('p')) << QByteArray(30, 'p') << QByteArray(26, 'p');
    QTest::newRow("empty area, empty text") << QString() << QByteArray(32, '\0') << QByteArray();
    // Found by fuzzing: the decoder drops a leading byte-order mark, the store keeps it.
    QTest::newRow("untouched UTF-8 with a byte-order mark keeps it")
        << UsbIdentity::decodeText(hex("efbbbf05")) << hex("efbbbf05") << hex("efbbbf05");
    QTest::newRow("untouched UTF-8 with two byte-order marks keeps both")
        << UsbIdentity::decodeText(hex("efbbbfefbbbf3f")) << hex("efbbbfefbbbf3f") << hex("efbbbfefbbbf3f");
}

void TestUsbIdentity::bytesToStore()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, stored);
    // Comparing hex strings makes a failure print readable bytes instead of raw characters.
    QCOMPARE(UsbIdentity::bytesToStore(text, loaded).toHex(), stored.toHex());
}

QTEST_GUILESS_MAIN(TestUsbIdentity)
#include "tst_usbidentity.moc"

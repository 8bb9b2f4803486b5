// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reg/regfields.h"

#include <QtTest>
#include <limits>

using namespace RegFields;

class TestRegFields : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a text with the value parseHex must give; every text that is empty, not
    // hexadecimal, signed or longer than eight digits is expected to give 0, so 0 is also the
    // failure result.
    void parseHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("expected");
        QTest::newRow("empty") << QString() << 0u;
        QTest::newRow("zero") << QStringLiteral("0") << 0u;
        // Digits are read in base 16: "100" is 1 × 16² = 256, not one hundred.
        QTest::newRow("100 is 256") << QStringLiteral("100") << 256u;
        QTest::newRow("mixed case") << QStringLiteral("aBcD") << 0xABCDu;
        QTest::newRow("eight digits, all ones") << QStringLiteral("ffffffff") << 0xFFFFFFFFu;
        // Nine digits give 0x100000000, which needs 33 bits, so the result is 0 rather than a
        // truncated value.
        QTest::newRow("nine digits do not fit") << QStringLiteral("100000000") << 0u;
        QTest::newRow("not a number") << QStringLiteral("error") << 0u;
        QTest::newRow("minus sign") << QStringLiteral("-1") << 0u;
    }

    void parseHex()
    {
        QFETCH(QString, text);
        QFETCH(uint, expected);
        QCOMPARE(RegFields::parseHex(text), uint32_t(expected));
    }

    // Output is always eight lowercase digits, zero-filled on the left.
    void formatValue_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0u << QStringLiteral("00000000");
        QTest::newRow("0xABCD zero-filled, lowercase") << 0xABCDu << QStringLiteral("0000abcd");
        QTest::newRow("all bits") << 0xFFFFFFFFu << QStringLiteral("ffffffff");
    }

    void formatValue()
    {
        QFETCH(uint, value);
        QFETCH(QString, expected);
        QCOMPARE(RegFields::formatValue(value), expected);
    }

    // Addresses 0 through 0x100 count as word addresses and anything above does not; 0x100 is on
    // the word side although it is word 256, one past 0xFF.
    void splitAtWordAddress()
    {
        QVERIFY(isWordAddress(0));
        QVERIFY(isWordAddress(0xFF));
        QVERIFY(isWordAddress(0x100));
        QVERIFY(!isWordAddress(0x101));
        QVERIFY(!isWordAddress(0xFFFFFFFF));
    }

    // Texts end at their first zero byte, at the end of their area, or at the end of the
    // image, whichever comes first.
    void areaText_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("firstWord");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("expected");

        // The byte offset is 4 × firstWord, so word 4 starts at byte 16, and a 16-byte limit
        // returns 16 'A's.
        QByteArray filled(1024, 'A');
        QTest::newRow("stops at the area's end") << filled << 4 << 16 << QString(16, QLatin1Char('A'));
        // Word 254 starts at byte 1016, leaving 8 bytes of the 1024-byte image, so only 8
        // characters come back although 32 were allowed.
        QTest::newRow("stops at the image's end") << filled << 254 << 32 << QString(8, QLatin1Char('A'));
        // Word 256 starts at byte 1024, exactly the image's end, which gives an empty text.
        QTest::newRow("area starts past the image") << filled << 256 << 16 << QString();
        // 0x40000000 × 4 is 2³², past int's range; the empty result means the offset must not wrap
        // back into the image.
        QTest::newRow("word index whose byte offset passes int") << filled << 0x40000000 << 16 << QString();
        QTest::newRow("largest word index") << filled << std::numeric_limits<int>::max() << 16 << QString();
        QTest::newRow("most negative word index") << filled << std::numeric_limits<int>::min() << 16 << QString();
        QTest::newRow("negative word index") << filled << -1 << 16 << QString();
        // Word 255 starts at byte 1020, so even an int-max limit yields only the last 4 bytes.
        QTest::newRow("largest length") << filled << 255 << std::numeric_limits<int>::max()
                                        << QString(4, QLatin1Char('A'));

        QByteArray texts(1024, '\0');
        texts.replace(16, 4, "V1.3");
        texts.replace(32, 3, "Dec");
        // "V1.3" fills bytes 16 to 19 and byte 20 is zero, so the text ends there.
        QTest::newRow("stops at the zero byte") << texts << 4 << 16 << QStringLiteral("V1.3");
        // Word 12 is byte 48, which is zero in this image.
        QTest::newRow("first byte zero") << texts << 12 << 16 << QString();

        QByteArray utf8(1024, '\0');
        const QByteArray version = QStringLiteral("版本2").toUtf8();
        utf8.replace(16, version.size(), version);
        // The first two characters take three bytes each in UTF-8, so any other decoding would
        // give different characters.
        QTest::newRow("decoded as UTF-8") << utf8 << 4 << 16 << QStringLiteral("版本2");
    }

    void areaText()
    {
        QFETCH(QByteArray, image);
        QFETCH(int, firstWord);
        QFETCH(int, maxBytes);
        QFETCH(QString, expected);
        QCOMPARE(RegFields::areaText(image, { firstWord, maxBytes }), expected);
    }
};

QTEST_GUILESS_MAIN(TestRegFields)
#include "tst_regfields.moc"

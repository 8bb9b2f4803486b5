// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes and zero-terminated text in little-endian words.
#include "core/textpacking.h"

#include <QtTest>

using namespace TextPacking;

class TestTextPacking : public QObject
{
    Q_OBJECT

private slots:
    void packWords_data();
    void packWords();
    void unpackIsTheInverseOfPack();
    void zeroTerminated_data();
    void zeroTerminated();
};

void TestTextPacking::packWords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("wordCount");
    QTest::addColumn<QVector<uint32_t>>("words");

    QTest::newRow("empty text gives zero words") << QByteArray() << 2 << QVector<uint32_t> { 0, 0 };
    // 'V' is 0x56 and sits in bits 0-7, while '3' (0x33) sits in bits 24-31, so the hex constant
    // reads the text backwards; the second word gets no bytes and stays 0.
    QTest::newRow("first character in the low byte") << QByteArray("V1.3") << 2 << QVector<uint32_t> { 0x332E3156, 0 };
    // Five bytes fill one word and leave 'e' (0x65) alone in the low byte of the second word, with
    // the three bytes above it zero.
    QTest::newRow("partial last word is zero-filled")
        << QByteArray("abcde") << 2 << QVector<uint32_t> { 0x64636261, 0x00000065 };
    // Only wordCount * 4 = 8 bytes are taken, so 'i' is lost instead of adding a third word.
    QTest::newRow("bytes beyond the words are dropped")
        << QByteArray("abcdefghi") << 2 << QVector<uint32_t> { 0x64636261, 0x68676665 };
    // Bytes 0x80 and above are negative when char is signed; the expected 0x01FE80FF shows each
    // byte is kept to 8 bits rather than sign-extended over its neighbours.
    QTest::newRow("high bytes stay unsigned")
        << QByteArray::fromHex("ff80fe01") << 1 << QVector<uint32_t> { 0x01FE80FF };
    QTest::newRow("no words") << QByteArray("abc") << 0 << QVector<uint32_t> {};
}

void TestTextPacking::packWords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, wordCount);
    QFETCH(QVector<uint32_t>, words);
    QCOMPARE(TextPacking::packWords(bytes, wordCount), words);
}

void TestTextPacking::unpackIsTheInverseOfPack()
{
    // Every byte value in every position of a word.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    // 256 bytes fill exactly 64 words, so nothing is padded or dropped, and the round trip must
    // return every byte value from every byte position.
    const QVector<uint32_t> words = TextPacking::packWords(bytes, 64);
    QCOMPARE(words.at(0), 0x03020100u);
    QCOMPARE(words.at(63), 0xFFFEFDFCu);
    QCOMPARE(unpackWords(words), bytes);
    // The pointer-and-count form reads only the first word, which gives the first four bytes.
    QCOMPARE(unpackWords(words.constData(), 1), bytes.left(4));
}

void TestTextPacking::zeroTerminated_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QByteArray>("text");

    // The (const char*, int) constructor keeps the embedded zero; the plain C-string constructor
    // would stop at it.
    QTest::newRow("ends at the first zero") << QByteArray("ab\0cd", 5) << 32 << QByteArray("ab");
    QTest::newRow("no zero: the whole area") << QByteArray("abcdef") << 4 << QByteArray("abcd");
    QTest::newRow("no zero, shorter than the area") << QByteArray("abc") << 32 << QByteArray("abc");
    QTest::newRow("zero first: empty") << QByteArray("\0abc", 4) << 32 << QByteArray();
    // maxBytes bounds the search as well as the length: the zero at index 4 is never reached, so
    // the first three bytes come back.
    QTest::newRow("zero past the area is not looked at") << QByteArray("abcd\0", 5) << 3 << QByteArray("abc");
    QTest::newRow("no area") << QByteArray("abc") << 0 << QByteArray();
}

void TestTextPacking::zeroTerminated()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxBytes);
    QFETCH(QByteArray, text);
    QCOMPARE(TextPacking::zeroTerminated(bytes, maxBytes), text);
}

QTEST_GUILESS_MAIN(TestTextPacking)
#include "tst_textpacking.moc"

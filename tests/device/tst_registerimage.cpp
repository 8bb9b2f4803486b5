// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/registerimage.h"

#include <QtTest>

class TestRegisterImage : public QObject
{
    Q_OBJECT

private slots:
    void startsAtZero()
    {
        const RegisterImage image;
        for (int i = 0; i < RegisterImage::kWordCount; ++i)
            QCOMPARE(image.word(i), 0u);
    }

    void byteViewIsLittleEndian()
    {
        RegisterImage image;
        image.setWord(0, 0x04030201);
        image.setWord(255, 0xA1B2C3D4);
        const QByteArray bytes = image.bytes();
        // Each word takes four bytes, with word i at bytes 4i to 4i+3, least significant byte
        // first. So 1024 bytes hold the words, and word 255 fills the last four.
        QCOMPARE(bytes.size(), 1024);
        QCOMPARE(bytes.left(4), QByteArray::fromHex("01020304"));
        QCOMPARE(bytes.mid(1020), QByteArray::fromHex("d4c3b2a1"));
        QCOMPARE(bytes.mid(4, 1016), QByteArray(1016, '\0'));
    }

    void copyInReplacesEveryWord()
    {
        QByteArray bytes(1024, '\0');
        // i*7+3 cut to a byte gives a varied pattern, so a word read from the wrong offset would
        // not match.
        for (int i = 0; i < 1024; ++i)
            bytes[i] = char(i * 7 + 3);
        RegisterImage image;
        image.setBytes(bytes);
        QCOMPARE(image.bytes(), bytes);
        QCOMPARE(image.word(1), readLe32(reinterpret_cast<const uint8_t*>(bytes.constData()) + 4));
    }

    void shortCopyInLeavesTheRest()
    {
        RegisterImage image;
        image.setWord(1, 0x55);
        // Only four bytes are given, so only word 0 is replaced and every other word keeps its
        // value.
        image.setBytes(QByteArray::fromHex("aabbccdd"));
        QCOMPARE(image.word(0), 0xDDCCBBAAu);
        QCOMPARE(image.word(1), 0x55u);
    }
};

QTEST_GUILESS_MAIN(TestRegisterImage)
#include "tst_registerimage.moc"

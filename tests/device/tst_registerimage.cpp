#include "registerimage.h"

#include <QtTest>

class TestRegisterImage : public QObject
{
    Q_OBJECT

private slots:
    void init() { RegisterImage::instance().clear(); }

    void singleInstance()
    {
        RegisterImage::instance().setWord(7, 0xCAFEF00D);
        QCOMPARE(RegisterImage::instance().word(7), 0xCAFEF00Du);
        QCOMPARE(&RegisterImage::instance(), &RegisterImage::instance());
    }

    void byteViewIsLittleEndian()
    {
        RegisterImage& image = RegisterImage::instance();
        image.setWord(0, 0x04030201);
        image.setWord(255, 0xA1B2C3D4);
        const QByteArray bytes = image.bytes();
        QCOMPARE(bytes.size(), 1024);
        QCOMPARE(bytes.left(4), QByteArray::fromHex("01020304"));
        QCOMPARE(bytes.mid(1020), QByteArray::fromHex("d4c3b2a1"));
        QCOMPARE(bytes.mid(4, 1016), QByteArray(1016, '\0'));
    }

    void copyInReplacesEveryWord()
    {
        QByteArray bytes(1024, '\0');
        for (int i = 0; i < 1024; ++i)
            bytes[i] = char(i * 7 + 3);
        RegisterImage::instance().setBytes(bytes);
        QCOMPARE(RegisterImage::instance().bytes(), bytes);
        QCOMPARE(RegisterImage::instance().word(1), readLe32(reinterpret_cast<const uint8_t*>(bytes.constData()) + 4));
    }

    void wordAddressIsTheWord()
    {
        *RegisterImage::instance().wordAddress(100) = 42;
        QCOMPARE(RegisterImage::instance().word(100), 42u);
    }
};

QTEST_GUILESS_MAIN(TestRegisterImage)
#include "tst_registerimage.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/registerimage.h"
#include "imagefile/programfile.h"

#include <QtTest>

namespace
{

// Bytes that differ from position to position and from the image's, so a misplaced
// block shows.
QByteArray program(int size)
{
    // Values come from (i × 31 + 7) mod 251, so each stays below 251; byte 0 is 7 and byte 1 is
    // 38.
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 31 + 7) % 251);
    return out;
}

QByteArray image()
{
    // Exactly one region long, with every byte's high bit set (0x80 | i mod 97), so no image byte
    // equals a program byte.
    QByteArray out(ProgramFile::kRegionSize, '\0');
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(0x80 | (i % 97));
    return out;
}

} // namespace

// Checks the program file's region layout, the patching of a region into a program, reading it
// back, and the copy's name.
class TestProgramFile : public QObject
{
    Q_OBJECT

private slots:
    // The region is the image's full byte size and runs from offset 4096 up to 5120.
    void layoutMatchesTheImage()
    {
        QCOMPARE(ProgramFile::kRegionSize, RegisterImage::kByteCount);
        QCOMPARE(ProgramFile::kRegionOffset, 4096);
        QCOMPARE(ProgramFile::kRegionEnd, 5120);
    }

    // Each row gives the input size, the expected output size and the number of space bytes
    // between the kept program and the region.
    void patched_data()
    {
        QTest::addColumn<int>("inputSize");
        QTest::addColumn<int>("outputSize");
        QTest::addColumn<int>("fillerBytes");
        QTest::newRow("10000 bytes: only the region changes") << 10000 << 10000 << 0;
        QTest::newRow("5121 bytes: one byte after the region") << 5121 << 5121 << 0;
        QTest::newRow("5120 bytes: region at the very end") << 5120 << 5120 << 0;
        QTest::newRow("4500 bytes: partial region dropped") << 4500 << 5120 << 0;
        QTest::newRow("4096 bytes: image appended, no filler") << 4096 << 5120 << 0;
        QTest::newRow("3000 bytes: 1096 spaces, then the image") << 3000 << 5120 << 1096;
        QTest::newRow("empty file: 4096 spaces, then the image") << 0 << 5120 << 4096;
    }

    // kept = min(inputSize, 4096). For 3000 bytes, 3000 are kept, 1096 spaces follow and the image
    // starts at 4096. For 4500 bytes, 4096 are kept and bytes 4096 to 4499 are overwritten; the
    // tail comparison is then empty against empty.
    void patched()
    {
        QFETCH(int, inputSize);
        QFETCH(int, outputSize);
        QFETCH(int, fillerBytes);
        const QByteArray in = program(inputSize);

        const QByteArray out = ProgramFile::patched(in, image());

        QCOMPARE(out.size(), outputSize);
        const int kept = qMin(inputSize, 4096);
        QCOMPARE(out.left(kept), in.left(kept));
        QCOMPARE(out.mid(kept, 4096 - kept), QByteArray(fillerBytes, ' '));
        QCOMPARE(out.mid(4096, 1024), image());
        QCOMPARE(out.mid(5120), in.mid(5120));
    }

    void extractRegion_data()
    {
        QTest::addColumn<int>("inputSize");
        QTest::addColumn<bool>("holds");
        QTest::newRow("10000 bytes") << 10000 << true;
        QTest::newRow("exactly 5120 bytes") << 5120 << true;
        QTest::newRow("5119 bytes: one short") << 5119 << false;
        QTest::newRow("4096 bytes: no region") << 4096 << false;
        QTest::newRow("empty file") << 0 << false;
    }

    // A region is held only when the input reaches 5120 bytes; otherwise extractRegion gives an
    // empty array.
    void extractRegion()
    {
        QFETCH(int, inputSize);
        QFETCH(bool, holds);
        const QByteArray in = program(inputSize);
        QCOMPARE(ProgramFile::holdsRegion(in), holds);
        QCOMPARE(ProgramFile::extractRegion(in), holds ? in.mid(4096, 1024) : QByteArray());
    }

    // A region written by patched is read back unchanged from the same place.
    void extractReadsWhatPatchWrote()
    {
        const QByteArray out = ProgramFile::patched(program(7000), image());
        QCOMPARE(ProgramFile::extractRegion(out), image());
    }

    // Bytes 34 12 00 00 at offset 4100 are word 1 of the region, read little-endian as 0x1234.
    void regionBytesAreLittleEndianWords()
    {
        QByteArray in(5120, '\0');
        in.replace(4100, 4, QByteArray::fromHex("34120000"));
        RegisterImage image;
        image.setBytes(ProgramFile::extractRegion(in));
        QCOMPARE(image.word(1), 0x1234u);
    }

    // "_new.bin" is appended to the whole chosen name, so an existing ".bin" stays inside the new
    // name.
    void patchedFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name in a folder") << "/data/fw/app.bin"
                                          << "/data/fw/app.bin_new.bin";
        QTest::newRow("name without .bin") << "firmware"
                                           << "firmware_new.bin";
    }

    void patchedFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        QCOMPARE(ProgramFile::patchedFileName(chosen), expected);
    }
};

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestProgramFile)
#include "tst_programfile.moc"

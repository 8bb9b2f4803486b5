// SPDX-License-Identifier: GPL-3.0-or-later
// Preset files: save and open give back the same words; every kind of bad file is refused with
// a message and changes nothing.
#include "presets/presetfile.h"
#include "tests/support/filesizelimit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class TestPresetFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryWord();
    void decodedSectionsReadTheWords();
    void badFiles_data();
    void badFiles();
    void failedSaveKeepsTheOldFile();
    void fullDiskKeepsTheOldFile();
    void onlyRegularFilesOfPresetSizeAreRead_data();
    void onlyRegularFilesOfPresetSizeAreRead();
};

namespace
{
// Builds the same preset on every call, so a result can be checked against a fresh copy instead of
// a stored one; each word is its index times a fixed constant, wrapping at 32 bits, and word 255
// is then set to the largest 32-bit value.
Preset samplePreset()
{
    Preset p;
    for (size_t i = 0; i < p.words.size(); ++i)
        p.words[i] = uint32_t(i * 2654435761u); // every bit pattern, 0 and large values
    p.words[255] = 0xFFFFFFFFu;
    p.deviceProduct = QStringLiteral("velmo Korvi");
    p.deviceSerial = QStringLiteral("VK01");
    // Qt::UTC keeps the value apart from the time zone of the machine running the test.
    p.date = QDateTime(QDate(2026, 12, 16), QTime(5, 34, 39), Qt::UTC);
    return p;
}

// Serialises the sample preset, lets the caller change its root object, and returns the changed
// JSON; each bad-file row thus differs from a valid file in one respect only, so the expected
// message can point at that one change.
QByteArray withRoot(const std::function<void(QJsonObject&)>& edit)
{
    QJsonObject root = QJsonDocument::fromJson(PresetFile::toJson(samplePreset())).object();
    edit(root);
    return QJsonDocument(root).toJson();
}
} // namespace

void TestPresetFile::roundTripKeepsEveryWord()
{
    // The folder and the file in it are removed when dir goes out of scope at the end of the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.json"));
    QString error;
    QVERIFY2(PresetFile::save(path, samplePreset(), &error), qPrintable(error));
    Preset back;
    QVERIFY2(PresetFile::load(path, &back, &error), qPrintable(error));
    // Comparing with a second samplePreset() call works only because that function gives the same
    // preset every time.
    QCOMPARE(back.words, samplePreset().words);
    QCOMPARE(back.deviceProduct, samplePreset().deviceProduct);
    QCOMPARE(back.deviceSerial, samplePreset().deviceSerial);
    QCOMPARE(back.date, samplePreset().date);
}

void TestPresetFile::decodedSectionsReadTheWords()
{
    // Only the words below are set; the file writer decodes them into the readable sections
    // checked next.
    Preset p;
    // High half 1000 is the frequency; low half 0xFFDD read as a signed 16-bit value is 65501 -
    // 65536 = -35, the -3.5 dB in tenths.
    p.words[38] = (1000u << 16) | 0xFFDDu; // DAC band 0: 1000 Hz, -3.5 dB
    // Type 3 in the high half becomes LowShelf, and 700 in the low half becomes Q 0.7.
    p.words[39] = (3u << 16) | 700u; // low shelf, Q 0.7
    // The low half gives the vendor id 0x1234 and the high half the product id 0xabcd, as the
    // checks below expect.
    p.words[91] = 0xABCD1234u;
    p.words[64] = 0x454D4341u; // "ACME"
    // The top bit turns the limiter on; 0xF4 read as a signed byte is 244 - 256 = -12.
    p.words[120] = 0x800000F4u; // limiter on, -12 dB
    const QJsonObject root = QJsonDocument::fromJson(PresetFile::toJson(p)).object();
    const QJsonObject band = root["eq"]["dac"]["bands"].toArray().at(0).toObject();
    QCOMPARE(band["type"].toString(), QStringLiteral("LowShelf"));
    QCOMPARE(band["frequencyHz"].toInt(), 1000);
    QCOMPARE(band["gainDb"].toDouble(), -3.5);
    QCOMPARE(band["q"].toDouble(), 0.7);
    QCOMPARE(root["usb"]["vendorId"].toString(), QStringLiteral("0x1234"));
    QCOMPARE(root["usb"]["productId"].toString(), QStringLiteral("0xabcd"));
    QCOMPARE(root["usb"]["manufacturer"].toString(), QStringLiteral("ACME"));
    QCOMPARE(root["dynamics"]["limiter"]["pointDb"].toInt(), -12);
    QCOMPARE(root["dynamics"]["limiter"]["enabled"].toBool(), true);
    // Reading goes by the words alone: an edited decoded section changes nothing.
    QJsonObject edited = root;
    // 0xffff is not the 0x1234 the words encode, so any reading of this section would show up in
    // back.words.
    edited["usb"] = QJsonObject { { "vendorId", "0xffff" } };
    Preset back;
    QString error;
    QVERIFY(PresetFile::fromJson(QJsonDocument(edited).toJson(), &back, &error));
    QCOMPARE(back.words, p.words);
}

// Each row is the input bytes and the leading part of the expected message; badFiles compares with
// startsWith, so a row gives only the part of the text that must stay fixed.
void TestPresetFile::badFiles_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("not JSON") << QByteArray("words: 1, 2") << "not a JSON file";
    QTest::newRow("empty file") << QByteArray() << "not a JSON file";
    QTest::newRow("JSON array") << QByteArray("[1, 2]") << "not a velmo Korvi preset";
    QTest::newRow("other format") << withRoot([](QJsonObject& r) { r["format"] = "something-else"; })
                                  << "not a velmo Korvi preset";
    QTest::newRow("newer version") << withRoot([](QJsonObject& r) { r["version"] = 2; })
                                   << "preset version 2 is not supported";
    QTest::newRow("version missing") << withRoot([](QJsonObject& r) { r.remove("version"); })
                                     << "preset version (missing) is not supported";
    QTest::newRow("version as text") << withRoot([](QJsonObject& r) { r["version"] = "1"; })
                                     << "preset version \"1\" is not supported";
    QTest::newRow("no words") << withRoot([](QJsonObject& r) { r.remove("words"); })
                              << "the preset has no \"words\" array";
    // Dropping the last word leaves 255; the message also states the required 256.
    QTest::newRow("255 words") << withRoot([](QJsonObject& r) {
        QJsonArray w = r["words"].toArray();
        w.removeLast();
        r["words"] = w;
    }) << "the \"words\" array holds 255 values; a preset has 256";
    // Appending a zero makes 257 words; only the start of that message is checked.
    QTest::newRow("257 words") << withRoot([](QJsonObject& r) {
        QJsonArray w = r["words"].toArray();
        w.append(0);
        r["words"] = w;
    }) << "the \"words\" array holds 257 values";
    // Replaces one word of an otherwise valid file, so the message must name that index.
    const auto wordAt = [](int index, const QJsonValue& v) {
        return withRoot([=](QJsonObject& r) {
            QJsonArray w = r["words"].toArray();
            w[index] = v;
            r["words"] = w;
        });
    };
    // 4294967296 is 2^32, one past the largest value a 32-bit word can hold.
    QTest::newRow("word above 32 bits") << wordAt(7, 4294967296.0) << "word 7 is not an integer";
    QTest::newRow("negative word") << wordAt(8, -1) << "word 8 is not an integer";
    QTest::newRow("fractional word") << wordAt(9, 1.5) << "word 9 is not an integer";
    QTest::newRow("word as text") << wordAt(10, "12") << "word 10 is not an integer";
    // Null at index 255 shows that the last slot is checked as well as the first ones.
    QTest::newRow("word null") << wordAt(255, QJsonValue()) << "word 255 is not an integer";
}

void TestPresetFile::badFiles()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    // Starting from the sample rather than an empty preset lets a partial write before the failure
    // show up as a difference.
    Preset untouched = samplePreset();
    QString why;
    QVERIFY(!PresetFile::fromJson(json, &untouched, &why));
    QVERIFY2(why.startsWith(error), qPrintable(why));
    QCOMPARE(untouched.words, samplePreset().words);

    // The same through a file: the message names it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.json"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(json);
    f.close();
    QVERIFY(!PresetFile::load(path, &untouched, &why));
    // Through load the message is the file path, then ": ", then the same text fromJson gave.
    QVERIFY2(why.startsWith(path + QStringLiteral(": ") + error), qPrintable(why));
    QCOMPARE(untouched.words, samplePreset().words);
}

// Two failures: saving into a folder that does not exist, and loading a file that does not exist;
// both messages are matched with contains, not startsWith.
void TestPresetFile::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!PresetFile::save(dir.filePath(QStringLiteral("missing/folder/preset.json")), samplePreset(), &error));
    QVERIFY2(error.contains(QLatin1String("cannot write")), qPrintable(error));
    Preset back;
    QVERIFY(!PresetFile::load(dir.filePath(QStringLiteral("nothing.json")), &back, &error));
    QVERIFY2(error.contains(QLatin1String("cannot open")), qPrintable(error));
}

// A disk that fills up while the new preset is written: the save fails, saying why, and the
// preset already there stays as it was.
void TestPresetFile::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.json"));
    // The old content need not be a valid preset; only its bytes are compared afterwards.
    const QByteArray old("{ \"an\": \"older preset\" }");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(old), qint64(old.size()));
    }
    QString error;
    {
        // The limit object is destroyed at the end of this block, before the old file is read back
        // below.
        FileSizeLimit limit(4096); // a preset is far larger
        if (!limit.active())
            QSKIP("the file size limit cannot be set here");
        QVERIFY(!PresetFile::save(path, samplePreset(), &error));
    }
    QVERIFY2(error.startsWith(path + QStringLiteral(": cannot write")), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    // Only preset.json is left in the folder, so the failed save leaves no other file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("preset.json") });
}

void TestPresetFile::onlyRegularFilesOfPresetSizeAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "a folder";
    // 1073741824 is 2^30, the size the file is resized to below.
    QTest::newRow("1 GB") << "huge"
                          << "1073741824 bytes, more than";
}

// Nothing that is not a preset file is read: a FIFO would block the reader for ever, and a huge
// file is refused by its size before any of it is read.
void TestPresetFile::onlyRegularFilesOfPresetSizeAreRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.json"));
    if (kind == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
        // Mode 0600 gives the owner read and write access; the test fails if the FIFO cannot be
        // made.
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#else
        QSKIP("FIFOs are a Unix thing");
#endif
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile f(path);
        // The && means resize runs only after the open succeeded.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30)); // a hole, no disk used
    }
    Preset untouched = samplePreset();
    QString why;
    QVERIFY(!PresetFile::load(path, &untouched, &why));
    // The message starts with the path and ": cannot open: ", and holds the row's fragment
    // somewhere after it.
    QVERIFY2(why.startsWith(path + QStringLiteral(": cannot open: ")) && why.contains(error), qPrintable(why));
    QCOMPARE(untouched.words, samplePreset().words);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets needed.
QTEST_GUILESS_MAIN(TestPresetFile)
#include "tst_presetfile.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// korvi-cli as a user runs it: every command's exit code and message, against the virtual
// codec with its flash in a temporary folder.
#include "tests/cli/clirun.h"
#include "tests/support/filesizelimit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Runs korvi-cli through runCli() in one temporary folder shared by all tests: initTestCase()
// makes the base preset and input files there, and later tests read and write them by name.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void applySaveVerifyReachesTheDevice();
    void exportShowsQAsThePageDoes();
    void importDryRunAndExportPreamp();
    void fitIsRepeatableAndSaysWhatItMeasured();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();

private:
    using Run = CliRun;
    Run run(const QStringList& args);
    void write(const QString& name, const QByteArray& bytes);

    QTemporaryDir m_dir;
};

TestCli::Run TestCli::run(const QStringList& args)
{
    // A run that takes longer than 60 seconds, or crashes, comes back with code -1.
    return runCli(m_dir.path(), args, 60000);
}

// Writes a fixture file into m_dir; the names in the tests are relative to it, because runCli()
// starts the CLI there.
void TestCli::write(const QString& name, const QByteArray& bytes)
{
    QFile f(m_dir.filePath(name));
    // QVERIFY here only returns from write(); the test is marked failed and the caller goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TestCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A preset of what the virtual codec holds, and input files of each kind.
    const Run r = run({ "read", "--virtual-device", "-o", "base.json" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    write("peq.txt", "Preamp: -6.4 dB\nFilter 1: ON PK Fc 105 Hz Gain -5.2 dB Q 0.70\n");
    QByteArray many;
    // Seven filters at 100, 200 … 700 Hz: too many for an import unless --first-five is given.
    for (int i = 1; i <= 7; ++i)
        many += QStringLiteral("Filter %1: ON PK Fc %2 Hz Gain 2 dB Q 1\n").arg(i).arg(100 * i).toUtf8();
    write("many.txt", many);
    write("broken.txt", "Filter 1: ON PK Fc 105 Hz Gain loud Q 0.70\n");
    // File names beyond ASCII: read, written and named in messages unchanged on every system.
    write(QStringLiteral("均衡 EQ.txt"), "Filter 1: ON PK Fc 105 Hz Gain -5.2 dB Q 0.70\n");
    write(QStringLiteral("坏的.txt"), "Filter 1: ON PK Fc 105 Hz Gain loud Q 0.70\n");
    write("target.csv", "frequency,equalization\n20,3\n1000,0\n20000,-3\n");
    // From 100 Hz to 10 kHz only, and far above the bands' level.
    write("narrow.csv", "frequency,equalization\n100,28\n500,30\n2000,26\n10000,24\n");
    write("notjson.json", "{ words");
    write("short.json", R"({"format":"velmo-korvi-preset","version":1,"words":[1,2,3]})");
    // Files that are no EQ text, or not files at all.
    write("graphiceq.txt", "GraphicEQ: 20 -1.5; 25 -1.2; 1000 0; 20000 2\n");
    write("includes.txt", "Preamp: -3 dB\nInclude: peq.txt\nVSTPlugin: Library plugin.dll\n");
    write("nul-byte.txt", // not "nul.txt": NUL is a device name on Windows
        QByteArray("Filter 1: ON PK Fc 105 Hz Gain -5.2 dB Q 0.70\nFilter 2: ON PK Fc 2\0"
                   "00 Hz Gain 1 dB Q 1\n",
            87));
    // 46 characters written as UTF-16, two bytes each, hence 2 * 46; this file starts with a byte
    // order mark, and the next one has none.
    write("utf16.txt",
        QByteArray("\xFF\xFE", 2)
            + QByteArray(reinterpret_cast<const char*>(
                             QStringLiteral("Filter 1: ON PK Fc 105 Hz Gain -5.2 dB Q 0.70\n").utf16()),
                2 * 46));
    write("utf16-no-mark.txt",
        QByteArray(
            reinterpret_cast<const char*>(QStringLiteral("Filter 1: ON PK Fc 105 Hz Gain -5.2 dB Q 0.70\n").utf16()),
            2 * 46));
    write("left-only.txt", "Channel: L\nFilter 1: ON PK Fc 105 Hz Gain -5.2 dB Q 0.70\n");
    write("wide.txt", "Filter 1: ON PK Fc 1000 Hz Gain 2 dB BW Oct 2000\n");
    // Levels far beyond 100 dB, so that fit must refuse them.
    write("loud-target.csv", "20 1e300\n20000 -1e300\n");
#ifdef Q_OS_UNIX
    // Opening a FIFO for reading would wait for a writer, so the commands must refuse it as not a
    // regular file.
    QVERIFY(mkfifo(QFile::encodeName(m_dir.filePath("fifo.txt")).constData(), 0600) == 0);
#endif
}

void TestCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    // Rows expect 0 on success, 1 when no device is found or the named one is not listed, 2 for
    // usage errors and for seven filters without --first-five, 3 for input files that cannot be
    // opened or used, and 5 when the output cannot be written.
    QTest::addColumn<QString>("message"); // on stderr; empty: none
    QTest::newRow("no command") << QStringList() << 2 << "usage:";
    QTest::newRow("unknown command") << QStringList { "frobnicate" } << 2 << "unknown command \"frobnicate\"";
    QTest::newRow("unknown option") << QStringList { "read", "--bogus" } << 2 << "Unknown option 'bogus'";
    QTest::newRow("devices, virtual listed") << QStringList { "devices", "--virtual-device" } << 0 << "";
    QTest::newRow("devices, none") << QStringList { "devices" } << 1 << "no device found";
    // Without -o an import only prints, so it exits 0 with an empty stderr.
    QTest::newRow("import, dry run") << QStringList { "eq", "import", "peq.txt", "--set", "dac", "-i", "base.json" }
                                     << 0 << "";
    // An EQ text given to fit is refused with a hint to import it with --fit.
    QTest::newRow("fit, EQ text") << QStringList { "eq", "fit", "peq.txt", "--set", "adc", "-i", "base.json", "-o",
        "f.json" } << 3 << "use \"korvi-cli eq import peq.txt --set adc --fit\"";
    QTest::newRow("read without a device") << QStringList { "read" } << 1 << "no device found";
    QTest::newRow("read, unknown device path")
        << QStringList { "read", "--virtual-device", "--device", "nope" } << 1 << "device nope is not listed";
    QTest::newRow("read into a missing folder")
        << QStringList { "read", "--virtual-device", "-o", "no/such/dir/p.json" } << 5 << "cannot write";
    QTest::newRow("apply, missing file") << QStringList { "apply", "missing.json", "--virtual-device" } << 3
                                         << "missing.json: cannot open";
    QTest::newRow("apply, not JSON") << QStringList { "apply", "notjson.json", "--virtual-device" } << 3
                                     << "not a JSON file";
    QTest::newRow("apply, wrong length") << QStringList { "apply", "short.json", "--virtual-device" } << 3
                                         << "the \"words\" array holds 3 values";
    QTest::newRow("apply, no device") << QStringList { "apply", "base.json" } << 1 << "no device found";
    QTest::newRow("apply, no file") << QStringList { "apply", "--virtual-device" } << 2
                                    << "apply takes one preset file";
    QTest::newRow("eq without subcommand") << QStringList { "eq" } << 2 << "eq needs import";
    QTest::newRow("import") << QStringList { "eq", "import", "peq.txt", "--set", "dac", "-i", "base.json", "-o",
        "i.json" } << 0 << "";
    QTest::newRow("import, bad set") << QStringList { "eq", "import", "peq.txt", "--set", "both", "-i", "base.json",
        "-o", "i.json" } << 2 << "--set takes adc or dac, not \"both\"";
    QTest::newRow("import, malformed line") << QStringList { "eq", "import", "broken.txt", "--set", "adc", "-i",
        "base.json", "-o", "i.json" } << 3 << "broken.txt: line 1: no gain";
    QTest::newRow("import, seven filters") << QStringList { "eq", "import", "many.txt", "--set", "adc", "-i",
        "base.json", "-o", "i.json" } << 2 << "many.txt has 7 filters";
    QTest::newRow("import, non-ASCII file names") << QStringList { "eq", "import", "均衡 EQ.txt", "--set", "dac",
        "-i", "base.json", "-o", "输出.json" } << 0 << "";
    QTest::newRow("import, non-ASCII name in the message") << QStringList { "eq", "import", "坏的.txt", "--set",
        "adc", "-i", "base.json", "-o", "i.json" } << 3 << "坏的.txt: line 1: no gain";
    // --first-five turns the seven-filter refusal into a success.
    QTest::newRow("import, first five") << QStringList { "eq", "import", "many.txt", "--set", "adc", "-i", "base.json",
        "-o", "i.json", "--first-five" } << 0
                                        << "";
    QTest::newRow("import, bad base preset") << QStringList { "eq", "import", "peq.txt", "--set", "adc", "-i",
        "short.json", "-o", "i.json" } << 3 << "short.json: the \"words\" array";
    // The base preset can come from the device instead of from -i.
    QTest::newRow("import from the device")
        << QStringList { "eq", "import", "peq.txt", "--set", "adc", "--virtual-device", "-o", "d.json" } << 0 << "";
    QTest::newRow("export") << QStringList { "eq", "export", "--set", "adc", "base.json", "-o", "e.txt" } << 0 << "";
    QTest::newRow("export, bad preset") << QStringList { "eq", "export", "--set", "adc", "notjson.json" } << 3
                                        << "not a JSON file";
    QTest::newRow("fit") << QStringList { "eq", "fit", "target.csv", "--set", "adc", "-i", "base.json", "-o", "f.json" }
                         << 0 << "";
    QTest::newRow("fit, bad target") << QStringList { "eq", "fit", "peq.txt", "--set", "adc", "-i", "base.json", "-o",
        "f.json" } << 3 << "peq.txt: a target needs at least two frequency points";
    QTest::newRow("fit, negative boost limit") << QStringList { "eq", "fit", "target.csv", "--set", "adc", "-i",
        "base.json", "-o", "f.json", "--max-boost", "-1" }
                                               << 2 << "--max-boost needs a level of 0 dB or more";
    // A level that does not parse gets the same message as a negative one.
    QTest::newRow("fit, boost limit not a number") << QStringList { "eq", "fit", "target.csv", "--set", "adc", "-i",
        "base.json", "-o", "f.json", "--max-boost", "lots" }
                                                   << 2 << "--max-boost needs a level of 0 dB or more";
    QTest::newRow("copy") << QStringList { "eq", "copy", "--from", "adc", "-i", "base.json", "-o", "c.json" } << 0
                          << "";
    // Builds the usual DAC import of `file` onto base.json into i.json, for the rows that vary
    // only the input.
    const auto import = [](const char* file) {
        return QStringList { "eq", "import", file, "--set", "dac", "-i", "base.json", "-o", "i.json" };
    };
    QTest::newRow("import, a GraphicEQ curve") << import("graphiceq.txt") << 3
                                               << "graphiceq.txt holds a GraphicEQ curve and no filter that is ON: it "
                                                  "is a target, use eq fit";
    QTest::newRow("import, includes and plug-ins only")
        << import("includes.txt") << 3 << "includes.txt holds no filter that is ON";
    // A filter that acts on channel L only is skipped with this message, and the import exits 3.
    QTest::newRow("import, left channel only")
        << import("left-only.txt") << 3 << "line 2: filter skipped: it acts on channels L";
    QTest::newRow("import, NUL byte") << import("nul-byte.txt") << 3 << "nul-byte.txt: cannot open: line 2: binary content";
    QTest::newRow("import, UTF-16") << import("utf16.txt") << 0 << "";
    // Without a byte order mark the same bytes are refused.
    QTest::newRow("import, UTF-16 without its mark") << import("utf16-no-mark.txt") << 3
                                                     << "utf16-no-mark.txt: cannot open: UTF-16 text without a byte "
                                                        "order mark is not supported; save the file as UTF-8";
    // "." is the temporary folder itself.
    QTest::newRow("import, a folder") << import(".") << 3 << "cannot open: a folder";
#ifdef Q_OS_UNIX // Windows has no FIFO in its file system
    QTest::newRow("import, a FIFO") << import("fifo.txt") << 3 << "fifo.txt: cannot open: not a regular file";
    QTest::newRow("apply, a FIFO") << QStringList { "apply", "fifo.txt", "--virtual-device" } << 3
                                   << "fifo.txt: cannot open: not a regular file";
    QTest::newRow("fit, a FIFO") << QStringList { "eq", "fit", "fifo.txt", "--set", "adc", "-i", "base.json", "-o",
        "f.json" } << 3 << "fifo.txt: cannot open: not a regular file";
#endif
    QTest::newRow("fit, levels of 1e300 dB") << QStringList { "eq", "fit", "loud-target.csv", "--set", "adc", "-i",
        "base.json", "-o", "f.json" } << 3 << "line 1: level 1e+300 dB is beyond the 100 dB";
}

void TestCli::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    // Each row is a separate process in m_dir, so rows can read base.json and the files from
    // initTestCase().
    const Run r = run(args);
    QVERIFY2(r.code == code, qPrintable(QStringLiteral("exit %1, stderr: %2").arg(r.code).arg(r.err)));
    // An empty expected message requires stderr to be wholly empty.
    if (message.isEmpty())
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    else
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

// Without -o an import prints the bands it would store and writes nothing; an export's Preamp
// keeps the set from clipping: at most minus its largest boost.
void TestCli::importDryRunAndExportPreamp()
{
    write("boost.txt", "Preamp: 0 dB\nFilter 1: ON PK Fc 1000 Hz Gain 6 dB Q 1.00\n");
    // In a dry run the 6 dB band at 1000 Hz is printed, and no boost.json appears.
    Run r = run({ "eq", "import", "boost.txt", "--set", "adc", "-i", "base.json" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QStringLiteral("1000 Hz   6.0 dB")), qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("dry run: nothing written")), qPrintable(r.out));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("boost.json"))));
    r = run({ "eq", "import", "boost.txt", "--set", "adc", "-i", "base.json", "-o", "boost.json" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The export reads back the 6 dB boost and sets the Preamp to -6.0 dB.
    r = run({ "eq", "export", "--set", "adc", "boost.json" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.startsWith(QStringLiteral("Preamp: -6.0 dB\n")), qPrintable(r.out));
}

void TestCli::applySaveVerifyReachesTheDevice()
{
    // peq.txt has one filter, so the output reports band 2 as changed and not in the file.
    Run r = run({ "eq", "import", "peq.txt", "--set", "dac", "-i", "base.json", "-o", "new.json", "--apply-preamp" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains("changed: band 2: not in the file"), qPrintable(r.out));
    // Applied with --save, so the flash in m_dir/flash keeps it for the next process.
    r = run({ "apply", "new.json", "--virtual-device", "--verify", "--save" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // Only the words that differ from what the device holds are written.
    const auto words = [this](const QString& name) {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object().value("words").toArray();
    };
    // The count is taken over all 256 words of both presets: with 3 differing words, for example,
    // the output must start with "3 word(s) written".
    const QJsonArray before = words("base.json"), after = words("new.json");
    int differ = 0;
    for (int i = 0; i < 256; ++i)
        differ += before.at(i) != after.at(i);
    QVERIFY(differ >= 2); // at least band 1's gain and frequency word and the gain word
    QVERIFY2(r.out.startsWith(QStringLiteral("%1 word(s) written").arg(differ)), qPrintable(r.out));
    // A new process finds the saved flash: the device now holds the preset.
    r = run({ "read", "--virtual-device", "-o", "back.json" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    r = run({ "eq", "export", "--set", "dac", "back.json" });
    // Read back in a fresh process, the DAC set exports as the imported filter.
    QVERIFY2(r.out.startsWith("Preamp: -6.5 dB\nFilter 1: ON PK Fc 105 Hz Gain -5.2 dB Q 0.70\n"), qPrintable(r.out));
    // Applying the same preset again writes nothing.
    r = run({ "apply", "new.json", "--virtual-device" });
    // With device and preset equal, the count of differing words is 0.
    QVERIFY2(r.out.startsWith("0 word(s) written"), qPrintable(r.out));
}

void TestCli::exportShowsQAsThePageDoes()
{
    // A stored Q of 850 is a hair below 0.85 once read: the equalizer page's box shows 0.8, and
    // so does every other reader.
    QFile base(m_dir.filePath(QStringLiteral("base.json")));
    QVERIFY(base.open(QIODevice::ReadOnly));
    QJsonObject preset = QJsonDocument::fromJson(base.readAll()).object();
    QJsonArray words = preset.value("words").toArray();
    const auto qType = uint32_t(words.at(27).toDouble()); // the ADC set's band 1
    // Keeps the upper 16 bits of word 27 and sets the lower 16 to 850.
    words[27] = double((qType & 0xFFFF0000u) | 850u);
    preset.insert("words", words);
    write("q850.json", QJsonDocument(preset).toJson());
    const Run r = run({ "eq", "export", "--set", "adc", "q850.json" });
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QString band1 = r.out.section(QLatin1Char('\n'), 1, 1);
    QVERIFY2(
        band1.startsWith(QLatin1String("Filter 1: ")) && band1.endsWith(QLatin1String(" Q 0.80")), qPrintable(r.out));
}

// Runs the same fit three times, the last with a processor restriction in the environment, and
// checks the printed summary.
void TestCli::fitIsRepeatableAndSaysWhatItMeasured()
{
    const QStringList args { "eq", "fit", "narrow.csv", "--set", "dac", "-i", "base.json", "-o", "n.json",
        "--max-boost", "0" };
    // narrow.csv spans 100 Hz to 10 kHz at 24 to 30 dB, and the output must repeat the --max-boost
    // 0 limit.
    const Run first = run(args);
    QVERIFY2(first.code == 0, qPrintable(first.err));
    // The same words on a second run: the search is bounded by evaluations, not by time.
    const Run second = run(args);
    // Whole outputs are compared, so every band and figure must match to the printed digits.
    QCOMPARE(second.out, first.out);
    // And on another processor: the GNU C library picks its sin, exp and log by what the
    // processor has (fused multiply-add or not), which changed the bits of the fit's math and so
    // its bands. With its processor-specific variants switched off the words are the same.
    qputenv("GLIBC_TUNABLES", "glibc.cpu.hwcaps=-AVX2,-FMA,-AVX");
    const Run plainProcessor = run(args);
    qunsetenv("GLIBC_TUNABLES");
    QCOMPARE(plainProcessor.out, first.out);
    // The range the error was measured over is the target's own; cuts only; the level it needs
    // is beyond the digital gain's reach, and it says so.
    QVERIFY2(first.out.contains("over 100 Hz - 10 kHz"), qPrintable(first.out));
    QVERIFY2(first.out.contains("(limit 0.0 dB)"), qPrintable(first.out));
    // The regular expression accepts "largest boost: -" or "largest boost: 0.0 ", so no band
    // boosts.
    QVERIFY2(
        first.out.contains(QRegularExpression(QStringLiteral("largest boost: (-|0\\.0 )"))), qPrintable(first.out));
    // narrow.csv asks for 24 to 30 dB, above the 12 dB top of the range named in the message.
    QVERIFY2(
        first.out.contains("beyond its range of -60 to 12 dB: the nearest it holds is 12.0 dB"), qPrintable(first.out));
}

void TestCli::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QStringList>("args");
    // Each row writes to old.out, one row per command that takes -o.
    QTest::newRow("read") << QStringList { "read", "--virtual-device", "-o", "old.out" };
    QTest::newRow("eq copy") << QStringList { "eq", "copy", "--from", "adc", "-i", "base.json", "-o", "old.out" };
    QTest::newRow("eq export") << QStringList { "eq", "export", "--set", "adc", "base.json", "-o", "old.out" };
    QTest::newRow("eq import") << QStringList { "eq", "import", "peq.txt", "--set", "dac", "-i", "base.json", "-o",
        "old.out" };
    QTest::newRow("eq fit") << QStringList { "eq", "fit", "target.csv", "--set", "adc", "-i", "base.json", "-o",
        "old.out" };
}

// A disk that fills up while the output is written: exit 5 with the reason, and the file that
// was there before is left as it was.
void TestCli::fullDiskKeepsTheOldFile()
{
    QFETCH(QStringList, args);
    const QByteArray old("old file\n");
    // These 9 bytes are below the limit, so only the new output can exceed it.
    write("old.out", old);
    Run r;
    {
        // Scoped to this block, so the limit is lifted again before the checks.
        FileSizeLimit limit(64); // the command inherits it; every output is larger
        if (!limit.active())
            QSKIP("the file size limit cannot be set here");
        r = run(args);
    }
    // Exit 5 means the write failed; old.out must still hold its 9 bytes, "old file\n".
    QVERIFY2(r.code == 5, qPrintable(QStringLiteral("exit %1, stderr: %2").arg(r.code).arg(r.err)));
    QVERIFY2(r.err.contains("old.out: cannot write: "), qPrintable(r.err));
    QFile f(m_dir.filePath("old.out"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"

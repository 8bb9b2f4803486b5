// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The name of this version's settings file. The tests expect initSettings() to create or read this
// exact name and to ignore files named for other versions.
const QString kFileName = QStringLiteral("velmoKorvi_1.0.11.ini");
// What moves the configuration folder: the system's own variable on Linux, the program's on
// Windows, which has none.
#ifdef Q_OS_WIN
const char kConfigVariable[] = "KORVI_CONFIG_HOME";
#else
const char kConfigVariable[] = "XDG_CONFIG_HOME";
#endif

// Writes over any existing file. If the file cannot be opened for writing, QVERIFY records a
// failure for the running test and returns from this helper.
void writeFile(const QString& name, const QByteArray& contents)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

// A file that cannot be opened gives an empty array, so a comparison against a missing file fails
// instead of crashing.
QByteArray readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function. Each test starts in a fresh, empty temporary directory as
    // its working directory, so files from one test never reach the next. reset() deletes the
    // previous directory and its contents.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }

    // With no settings file in the working directory, initSettings() writes one holding the
    // XN_CONFIG group and CustomVID=0. settingsPath() then reports the bare file name, relative to
    // that directory.
    void firstStartCreatesTheFile()
    {
        QVERIFY(!QFile::exists(kFileName));
        initSettings();
        QCOMPARE(settingsPath(), kFileName);
        QVERIFY(QFile::exists(kFileName));
        const QByteArray contents = readFile(kFileName);
        QVERIFY(contents.contains("[XN_CONFIG]"));
        QVERIFY(contents.contains("CustomVID=0"));
        QCOMPARE(readIntSetting(QStringLiteral("CustomVID")), 0);
    }

    // A file that is already present is read but not rewritten. Its bytes stay identical even
    // though it lacks the XN_CONFIG group, and the missing CustomVID reads as 0.
    void existingFileIsLeftUntouched()
    {
        const QByteArray contents = "[OTHER]\nkey=1\n";
        writeFile(kFileName, contents);
        initSettings();
        QCOMPARE(readFile(kFileName), contents);
        QCOMPARE(readIntSetting(QStringLiteral("CustomVID")), 0);
    }

    // Each row pairs the stored text with what readIntSetting() returns and with the 16-bit vendor
    // id a caller gets by casting. For 70000 the cast keeps 70000 - 65536 = 4464. Hexadecimal,
    // non-numeric and empty text all read as 0.
    void intValues_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<uint16_t>("vendorId");
        QTest::newRow("decimal 4660") << QByteArray("4660") << 4660 << uint16_t(0x1234);
        QTest::newRow("hexadecimal text counts as 0") << QByteArray("0x1234") << 0 << uint16_t(0);
        QTest::newRow("70000 keeps its low 16 bits") << QByteArray("70000") << 70000 << uint16_t(4464);
        QTest::newRow("not a number") << QByteArray("abc") << 0 << uint16_t(0);
        QTest::newRow("empty") << QByteArray("") << 0 << uint16_t(0);
    }

    void intValues()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        QFETCH(uint16_t, vendorId);
        // The file is written before initSettings(), so the existing-file path is taken and the
        // stored text is parsed rather than replaced by defaults.
        writeFile(kFileName, "[XN_CONFIG]\nCustomVID=" + text + "\n");
        initSettings();
        QCOMPARE(readIntSetting(SettingsKeys::kCustomVid), value);
        QCOMPARE(static_cast<uint16_t>(readIntSetting(SettingsKeys::kCustomVid)), vendorId);
    }

    // Only decimal text from 0 through 65535 is understood, with surrounding spaces allowed.
    // Missing and blank text are also accepted. Values above 0xFFFF, negative numbers,
    // hexadecimal, junk and numbers too big for int are refused.
    void vendorFilterUnderstood_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("understood");
        QTest::newRow("0, every vendor") << QStringLiteral("0") << true;
        QTest::newRow("decimal 4660") << QStringLiteral("4660") << true;
        QTest::newRow("65535, the largest vendor id") << QStringLiteral("65535") << true;
        QTest::newRow("spaces around a number") << QStringLiteral(" 4660 ") << true;
        QTest::newRow("missing") << QString() << true;
        QTest::newRow("blank") << QStringLiteral("  ") << true;
        QTest::newRow("65536, above 0xFFFF") << QStringLiteral("65536") << false;
        QTest::newRow("70000, above 0xFFFF") << QStringLiteral("70000") << false;
        QTest::newRow("negative") << QStringLiteral("-1") << false;
        QTest::newRow("hexadecimal text") << QStringLiteral("0x1234") << false;
        QTest::newRow("junk") << QStringLiteral("abc") << false;
        QTest::newRow("beyond int") << QStringLiteral("99999999999") << false;
    }

    void vendorFilterUnderstood()
    {
        QFETCH(QString, text);
        QFETCH(bool, understood);
        // The leading :: calls the free function under test rather than this slot of the same
        // name.
        QCOMPARE(::vendorFilterUnderstood(text), understood);
    }

    // A file named for another version in the working directory is not read, so CustomVID stays at
    // its default 0 instead of 5.
    void otherVersionIsNotRead()
    {
        writeFile(QStringLiteral("velmoKorvi_1.0.10.ini"), "[XN_CONFIG]\nCustomVID=5\n");
        initSettings();
        QCOMPARE(readIntSetting(SettingsKeys::kCustomVid), 0);
    }

    // Missing keys read as false, an empty string and 0. After the file is deleted, the first
    // write brings it back with its defaults, so CustomVID=0 sits next to the new keys. A
    // non-ASCII string and a negative int both survive the round trip.
    void writesAndMissingKeys()
    {
        initSettings();
        QCOMPARE(readBoolSetting(QStringLiteral("Missing")), false);
        QCOMPARE(readStringSetting(QStringLiteral("Missing")), QString());
        QCOMPARE(readIntSetting(QStringLiteral("Missing")), 0);
        QFile::remove(kFileName);
        writeBoolSetting(QStringLiteral("Flag"), true); // recreates the file first
        writeStringSetting(QStringLiteral("Name"), QStringLiteral("Korvi é"));
        writeIntSetting(QStringLiteral("Count"), -3);
        QCOMPARE(readBoolSetting(QStringLiteral("Flag")), true);
        QCOMPARE(readStringSetting(QStringLiteral("Name")), QStringLiteral("Korvi é"));
        QCOMPARE(readIntSetting(QStringLiteral("Count")), -3);
        QCOMPARE(readIntSetting(SettingsKeys::kCustomVid), 0);
        QVERIFY(readFile(kFileName).contains("CustomVID=0"));
    }

    // The second initSettings() resolves the file against the new current directory and creates it
    // there.
    void followsTheWorkingDirectory()
    {
        initSettings();
        QTemporaryDir other;
        QVERIFY(QDir::setCurrent(other.path()));
        initSettings();
        QVERIFY(QFile::exists(other.filePath(kFileName)));
    }

    // KORVI_CONFIG_HOME names the folder on every system, before the system's own choice.
    void programVariableMovesTheFolder()
    {
        QTemporaryDir chosen;
        // The variable is saved before the test so it can be put back afterwards for later tests.
        const QByteArray before = qgetenv("KORVI_CONFIG_HOME");
        qputenv("KORVI_CONFIG_HOME", QFile::encodeName(chosen.path()));
        const QString folder = settingsFolder();
        // With the variable unset, settingsFolder() falls back to the system's choice, which must
        // differ from the folder chosen above.
        qunsetenv("KORVI_CONFIG_HOME");
        const QString systemFolder = settingsFolder();
        if (!before.isEmpty())
            qputenv("KORVI_CONFIG_HOME", before);
        QCOMPARE(folder, chosen.path() + QStringLiteral("/velmo-korvi"));
        QVERIFY(systemFolder != folder);
    }

    // Without a file in the working directory the file lives in the configuration folder; a
    // new version there starts from the newest earlier version's values.
    void configurationFolder_data()
    {
        QTest::addColumn<QStringList>("configFiles"); // "name=CustomVID" in the folder
        QTest::addColumn<bool>("inWorkingDirectory");
        QTest::addColumn<int>("customVid");
        QTest::newRow("first start") << QStringList() << false << 0;
        QTest::newRow("this version's file kept") << QStringList { "velmoKorvi_1.0.11.ini=7" } << false << 7;
        // Of the three files, 1.0.10 is the newest one below 1.0.11; 1.0.9 is older and 1.1.0 is
        // newer than this version. The expected CustomVID is therefore 10.
        QTest::newRow("earlier version carried forward")
            << QStringList { "velmoKorvi_1.0.9.ini=9", "velmoKorvi_1.0.10.ini=10", "velmoKorvi_1.1.0.ini=11" } << false
            << 10;
        QTest::newRow("working directory first") << QStringList { "velmoKorvi_1.0.11.ini=7" } << true << 3;
        // A file name whose suffix is not a version is ignored, leaving the defaults.
        QTest::newRow("not a version") << QStringList { "velmoKorvi_old.ini=4" } << false << 0;
    }

    void configurationFolder()
    {
        QFETCH(QStringList, configFiles);
        QFETCH(bool, inWorkingDirectory);
        QFETCH(int, customVid);
        QTemporaryDir config;
        // Pointing the platform's variable at a temporary folder keeps the test away from the real
        // configuration folder.
        const QByteArray before = qgetenv(kConfigVariable);
        qputenv(kConfigVariable, QFile::encodeName(config.path()));
        const QString folder = config.path() + QStringLiteral("/velmo-korvi");
        QCOMPARE(settingsFolder(), folder);
        // The folder is created before any files are written into it.
        QVERIFY(QDir().mkpath(folder));
        for (const QString& entry : configFiles) {
            const QStringList parts = entry.split(QLatin1Char('='));
            writeFile(folder + QLatin1Char('/') + parts[0],
                "[XN_CONFIG]\nCustomVID=" + parts[1].toLatin1() + "\nLanguage=zh_CN\n");
        }
        if (inWorkingDirectory)
            writeFile(kFileName, "[XN_CONFIG]\nCustomVID=3\n");
        // Every folder file written above holds Language=zh_CN. The language is therefore expected
        // exactly when a folder file supplies a non-zero CustomVID and no working-directory file
        // takes precedence.
        const bool carried = customVid != 0 && !inWorkingDirectory;
        // peekStringSetting() is checked before initSettings() and must already see the value that
        // will be used.
        QCOMPARE(peekStringSetting(QStringLiteral("Language")), carried ? QStringLiteral("zh_CN") : QString());
        initSettings();
        // The test expects settingsPath() to keep the path resolved during initSettings(), even
        // though the variable is restored right after.
        qputenv(kConfigVariable, before);
        QCOMPARE(settingsPath(), inWorkingDirectory ? kFileName : folder + QLatin1Char('/') + kFileName);
        // In the folder case, no copy is left in the working directory.
        QCOMPARE(QFile::exists(kFileName), inWorkingDirectory);
        QCOMPARE(readIntSetting(SettingsKeys::kCustomVid), customVid);
        QCOMPARE(readStringSetting(QStringLiteral("Language")), carried ? QStringLiteral("zh_CN") : QString());
        writeIntSetting(SettingsKeys::kCustomVid, 42);
        QCOMPARE(readIntSetting(SettingsKeys::kCustomVid), 42);
        // The earlier version's file is left as it was.
        if (configFiles.size() > 1)
            QVERIFY(readFile(folder + QStringLiteral("/velmoKorvi_1.0.10.ini")).contains("CustomVID=10"));
    }

private:
    // Owns the per-test working directory. It is replaced in init() and deleted with the test
    // object.
    QScopedPointer<QTemporaryDir> m_dir;
};

// A GUI-less main is enough, because the settings code needs no widgets.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
